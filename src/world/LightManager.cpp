#include "world/LightManager.h"

#include <algorithm>

void LightManager::init() {}

void LightManager::closeDarekEft() { isCloseEft = true; }

void LightManager::resumeDarkEft() { isCloseEft = false; }

void LightManager::addLightPoing(engine::GameObject* target, int radius) {
    if (isCloseEft || !target) return;
    removeLightPoing(target);
    s_holes.push_back({engine::Ref<engine::GameObject>(target), radius});
}

void LightManager::removeLightPoing(engine::GameObject* target) {
    std::erase_if(s_holes, [target](const LightHole& h) { return !h.target || h.target.get() == target; });
}

void LightManager::removeLighPoingById(std::string_view name) {
    std::erase_if(s_holes, [name](const LightHole& h) { return !h.target || h.target->name() == name; });
}

void LightManager::clearLightItem() { s_holes.clear(); }

std::vector<LightManager::LightHole> LightManager::lightHoles() {
    std::erase_if(s_holes, [](const LightHole& h) { return !h.target; });
    return s_holes;
}
