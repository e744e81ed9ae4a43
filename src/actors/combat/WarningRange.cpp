/*
 * Shows and hides a warning sprite through its alpha alone, leaving the object itself switched on.
 * cheackAndShow needs an exact match in m_animaName, and start hides the sprite even if showWaring
 * came earlier.
 */
#include "actors/combat/WarningRange.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<WarningRange>("WarningRange").field("m_animaName", &WarningRange::m_animaName);
});

}  // namespace

void WarningRange::start() {
    m_render.reset(gameObject().getComponent<engine::SpriteRenderer>());
    disWaring();
}

void WarningRange::cheackAndShow(const std::string& animation) {
    if (std::find(m_animaName.begin(), m_animaName.end(), animation) != m_animaName.end()) showWaring();
}

void WarningRange::showWaring() { setAlpha(1); }

void WarningRange::disWaring() { setAlpha(0); }

void WarningRange::setAlpha(float alpha) {
    // Until start has filled m_render the sprite is looked up on each call, so showing and hiding
    // work that early too.
    auto* render = m_render ? m_render.get() : gameObject().getComponent<engine::SpriteRenderer>();
    if (!render) return;
    engine::Color c = render->color();
    c.a = alpha;
    render->setColor(c);
}
