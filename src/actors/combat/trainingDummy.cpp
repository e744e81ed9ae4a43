/*
 * Takes its damage straight from the formula instead of through applyHit, so a blow brings no
 * ailments or damage numbers. m_curHp decides the state: at 0 the dummy is down and ignores blows
 * until standUp refills it.
 */
#include "actors/combat/trainingDummy.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<trainingDummy>("trainingDummy")
        .field("m_hp", &trainingDummy::m_hp)
        .field("m_standUpSeconds", &trainingDummy::m_standUpSeconds)
        .field("m_hpText", &trainingDummy::m_hpText);
});

void trainingDummy::start() {
    m_curHp = m_hp;
    showHp();
}

void trainingDummy::Attacked(const AttackAttribute& attr) {
    // This also keeps further blows from queuing a second standUp.
    if (m_curHp <= 0) return;
    const auto out = attr.calculateDamage({}, {});
    // Values of 0 or less are passed over, so no blow can heal.
    for (float d : out.values)
        if (d > 0) m_curHp -= d;
    m_curHp = std::max(m_curHp, 0.0f);
    showHp();
    if (m_curHp > 0) return;
    CallBackDelay(m_standUpSeconds, {this, &trainingDummy::standUp});
}

void trainingDummy::standUp() {
    m_curHp = m_hp;
    showHp();
}

void trainingDummy::showHp() {
    // Current HP is rounded up, so 0.4 reads 1 and a standing dummy doesn't show 0.
    if (auto* text = m_hpText.get())
        text->setText(std::to_string(static_cast<int>(std::ceil(m_curHp))) + "/" +
                      std::to_string(static_cast<int>(m_hp)));
}
