/*
 * Passes darkness and light-hole requests on to the DarkEffect, which is looked up anew for every
 * call; without one, changes are dropped and queries return false, an empty list or the clear
 * colour. isCloseEft gates setDarkColor and addLightPoing only, and it is kept even when there is
 * no effect.
 */
#include "world/LightManager.h"

#include "framework/TimeUnit.h"

void LightManager::setDarkColor(engine::Color color) {
    if (!isCloseEft) setDarkColorByteach(color);
}

void LightManager::setDarkEftByTime() {
    // Hour 17 still gives alpha 0; hour 18 gives 190 / 255, about 0.75, with the starting
    // mDarkAlpha.
    const int32_t hour = TimeUnit::getHour();
    const bool day = hour >= 6 && hour <= 17;
    setDarkColor({0, 0, 0, day ? 0.f : mDarkAlpha / 255.f});
}

void LightManager::closeDarekEft() {
    if (isCloseEft) return;
    // The colour must go first: once the flag is set, setDarkColor ignores it.
    setDarkColor({0, 0, 0, 0});
    isCloseEft = true;
}

void LightManager::resumeDarkEft() {
    // Cleared first, or setDarkColor would drop the hour's colour.
    isCloseEft = false;
    setDarkEftByTime();
}

void LightManager::addLightPoing(engine::GameObject* target, int radius) {
    if (auto* e = effect(); e && !isCloseEft) e->addLightItem(target, radius);
}

void LightManager::removeLightPoing(engine::GameObject* target) { removeLightPoingByteach(target); }

void LightManager::removeLighPoingById(std::string_view name) {
    if (auto* e = effect()) e->removeLightItemById(name);
}

bool LightManager::haseContain(const engine::GameObject* target) {
    auto* e = effect();
    return e && e->continuesLightItem(target);
}

void LightManager::clearLightItem() {
    if (auto* e = effect()) e->removeAllLightItems();
}

void LightManager::clearByteach() {
    // Unlike LightManager::clearLightItem, which calls removeAllLightItems.
    if (auto* e = effect()) e->clearLightItem();
}

void LightManager::removeLightPoingByteach(engine::GameObject* target) {
    if (auto* e = effect()) e->removeLightItem(target);
}

void LightManager::addLightPoingByteach(engine::GameObject* target, int radius) {
    if (auto* e = effect(); e && target) e->addLightItem(target, radius);
}

void LightManager::setDarkColorByteach(engine::Color color) {
    if (auto* e = effect()) e->setDarkColor(color);
}

std::vector<DarkEffect::Item> LightManager::lightHoles() {
    auto* e = effect();
    return e ? e->items() : std::vector<DarkEffect::Item>{};
}

engine::Color LightManager::darkColor() {
    auto* e = effect();
    return e ? e->_darkColor : engine::Color::clear();
}
