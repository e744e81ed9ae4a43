/*
 * Writes an actor's HP and attack into its labels and bar, and pins the whole display to its
 * parent anew in each lateUpdate. start has to take the offset before lateUpdate first adds it. A
 * label or bar that isn't set is skipped.
 */
#include "actors/combat/HPLogic.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<HPLogic>("HPLogic")
        .field("m_HpText", &HPLogic::m_HpText)
        .field("m_atkText", &HPLogic::m_atkText)
        .field("m_hpBar", &HPLogic::m_hpBar);
});

}  // namespace

void HPLogic::showMaxHp(int32_t hp) {
    if (auto* text = m_HpText.get()) text->setText(std::to_string(hp));
}

void HPLogic::showDamage(int32_t d) {
    if (auto* text = m_atkText.get()) text->setText(std::to_string(d));
}

void HPLogic::updateHpPecent(float curHp, float maxHp) {
    if (auto* bar = m_hpBar.get()) {
        const engine::Vec3 s = bar->transform().localScale();
        // 30 of 120 gives a scale of 0.25; the test keeps a maximum of 0 from dividing by zero.
        bar->transform().setLocalScale({maxHp > 0 ? curHp / maxHp : 0, s.y, s.z});
    }
    // The fraction is cut off, so 0.6 HP reads 0.
    if (auto* text = m_HpText.get()) text->setText(std::to_string(static_cast<int32_t>(curHp)));
}

void HPLogic::start() {
    for (auto* text : {m_HpText.get(), m_atkText.get()})
        if (text) text->setSortingLayerName("top");
    m_localpos = transform().localPosition();
}

void HPLogic::lateUpdate() {
    const engine::GameObject* parent = gameObject().parent();
    if (!parent) return;
    // Rotation and position are both written in world terms, since the parent's turn would
    // otherwise carry the bar round with it.
    transform().setRotation(0);
    transform().setPosition(parent->transform().position() + m_localpos);
}
