/*
 * Runs one ailment on frame time: initData ties it to a target and a kind, update deals the ticks
 * through the target's IDebuff hooks, and the end of the duration tears everything down. One clock
 * counts down to the next tick and another counts up to the duration, and the two reset methods
 * treat them differently. initData has to come before the first update, since a duration of 0 ends
 * the ailment at once.
 */
#include "actors/combat/DebuffLogic.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"

using kro::Debuff_type;

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { reg.add<DebuffLogic>("DebuffLogic"); });

namespace {
constexpr float kTickSeconds = 1;     // fire and poison
constexpr float kBloodSeconds = 2;    // bleeding
constexpr float kMaxBloodStacks = 5;  // from this stack on a bleeding only renews the ailment

const char* effectOf(Debuff_type type) {
    switch (type) {
        case Debuff_type::Debuff_type_huo:
            return "Prefabs/eft_huo";
        case Debuff_type::Debuff_type_du:
            return "Prefabs/eft_du";
        case Debuff_type::Debuff_type_dian:
            return "Prefabs/eft_dian";
        default:
            return nullptr;
    }
}
}  // namespace

void DebuffLogic::initData(IDebuff& target, float delta, float damage, Debuff_type type) {
    // Casts across from the interface to the component; a target that is no component yields null,
    // and then no effect is made.
    m_target.reset(dynamic_cast<engine::Component*>(&target));
    m_delta = delta;
    m_damage = damage;
    m_type = type;
    const char* effect = effectOf(type);
    if (!effect || !m_target) return;
    m_eft.reset(engine().instantiate(effect, &m_target->gameObject()));
    if (auto* e = m_eft.get()) e->transform().setLocalPosition({0, 0, -1});
}

// The tick clock is left alone, so frequent hits can neither hold off nor hurry the next tick.
void DebuffLogic::resetDelta(float delta, float damage) {
    m_damage = std::max(m_damage, damage);
    m_delta = delta;
    m_timing = 0;
}

void DebuffLogic::resetDeltaByLiuxue(float delta, float damage) {
    m_curBuffNum += 1;
    // With 3 damage a hit the tick grows 3, 6, 9, 12 and stays at 12 from the fifth hit on.
    if (m_curBuffNum < kMaxBloodStacks) m_damage += damage;
    m_timing = 0;
    m_bloodTiemSecond = 0;
    m_delta = delta;
}

IDebuff* DebuffLogic::target() const { return dynamic_cast<IDebuff*>(m_target.get()); }

void DebuffLogic::update() {
    const float dt = engine::Time::deltaTime();
    if (m_type == Debuff_type::Debuff_type_huo || m_type == Debuff_type::Debuff_type_du) {
        m_timingSecond -= dt;
        if (m_timingSecond <= 0) {
            // Set anew rather than added to, so one long frame gives one tick: after 2.5 s in a
            // single frame the next is still a full second away.
            m_timingSecond = kTickSeconds;
            if (IDebuff* t = target()) {
                if (m_type == Debuff_type::Debuff_type_huo)
                    t->Burn(m_damage);
                else
                    t->Piosion(m_damage);
            }
        }
    } else if (m_type == Debuff_type::Debuff_type_liuxue) {
        m_bloodTiemSecond -= dt;
        if (m_bloodTiemSecond < 0) {
            m_bloodTiemSecond = kBloodSeconds;
            if (IDebuff* t = target()) t->blood(m_damage);
        }
    }
    m_timing += dt;
    // The ticks come before this test, so one that falls due in the last frame still lands.
    if (m_timing < m_delta) return;
    if (auto* e = m_eft.get()) engine().destroy(e);
    m_eft.reset();
    if (IDebuff* t = target()) t->IDebuffEnd(m_type);
    engine().destroy(this);
}
