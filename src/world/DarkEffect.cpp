/*
 * Keeps a list of light holes and hands it, scaled to the screen, to the darkness pass each frame.
 * Callers change only the list and the colour; feedPass rebuilds the pass input from them in
 * lateUpdate. Gone objects are dropped whenever items() is called, so feedPass can use its targets
 * unchecked.
 */
#include "world/DarkEffect.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<DarkEffect>("DarkEffect")
        .field("_smoothLength", &DarkEffect::_smoothLength)
        .field("_darkColor", &DarkEffect::_darkColor)
        .field("TargetScreenHeight", &DarkEffect::TargetScreenHeight);
});

void DarkEffect::awake() { s_instance.reset(this); }

void DarkEffect::onEnable() {
    if (m_pass) return;
    auto* pass = gameObject().getComponent<engine::DarknessPass>();
    m_pass.reset(pass ? pass : gameObject().addComponent<engine::DarknessPass>());
}

void DarkEffect::lateUpdate() { feedPass(); }

void DarkEffect::onDestroy() {
    // A newer component may have taken the slot in awake; it must survive this one's end.
    if (s_instance.get() == this) s_instance.reset();
}

void DarkEffect::addLightItem(engine::GameObject* target, int32_t radius) {
    // items() drops dead entries first, so they do not take up places under the limit.
    if (!target || items().size() >= kMaxItems || continuesLightItem(target)) return;
    _items.push_back({engine::Ref<engine::GameObject>(target), radius});
}

bool DarkEffect::continuesLightItem(const engine::GameObject* target) const {
    return std::any_of(_items.begin(), _items.end(), [target](const Item& i) { return i.target.get() == target; });
}

void DarkEffect::removeLightItem(const engine::GameObject* target) {
    auto it = std::find_if(_items.begin(), _items.end(), [target](const Item& i) { return i.target.get() == target; });
    if (it != _items.end()) _items.erase(it);
}

void DarkEffect::removeLightItemById(std::string_view name) {
    std::erase_if(_items, [name](const Item& i) { return i.target && i.target->name() == name; });
}

void DarkEffect::clearLightItem() {
    removeAllLightItems();
    _darkColor.a = 0;
}

const std::vector<DarkEffect::Item>& DarkEffect::items() {
    std::erase_if(_items, [](const Item& i) { return !i.target; });
    return _items;
}

// The colour reaches the pass also without holes, so a night with no light is drawn as dark.
void DarkEffect::feedPass() {
    auto* pass = m_pass.get();
    if (!pass) return;
    const engine::Camera* cam = gameObject().getComponent<engine::Camera>();
    const float screenHeight = cam ? cam->pixelRect().height : static_cast<float>(TargetScreenHeight);
    // At a screen height of 1080 and a design height of 540, f is 2 and a radius of 100 covers 200
    // pixels. A zero design height means no scaling.
    const float f = TargetScreenHeight > 0 ? screenHeight / static_cast<float>(TargetScreenHeight) : 1.f;
    std::vector<engine::LightHole> holes;
    for (const Item& item : items()) {
        const engine::Vec3 at = cam ? cam->worldToScreenPoint(item.target->transform().position()) : engine::Vec3{};
        holes.push_back({{at.x, at.y}, static_cast<float>(item.radius) * f});
    }
    pass->setHoles(std::move(holes));
    pass->setColor(_darkColor);
    // The rim is cut to whole pixels: 20 at a height of 720 is 26.67 and becomes 26.
    pass->setSmoothLength(static_cast<float>(static_cast<int32_t>(static_cast<float>(_smoothLength) * f)));
}
