// One timed ailment on whoever has it: burning, poisoning, an electric jolt, a stun or bleeding. Added
// to the afflicted object by the target's own addDebuf, which looks for one of the kind first (an
// object has at most one of each kind) and refreshes it instead of adding a second. It shows its effect
// just in front of the target ("Prefabs/eft_huo", "Prefabs/eft_du", "Prefabs/eft_dian"; bleeding and
// stun have none), ticks its damage through the target's hooks (fire and poison every second from 1 s
// on, bleeding every 2 s from 2 s on) and, once its duration is over, removes its effect, tells the
// target (IDebuffEnd) and removes itself. It stops with the target's object.
//
//   auto* d = gameObject().addComponent<DebuffLogic>();
//   d->initData(*this, 5, 6, kro::Debuff_type::Debuff_type_huo);   // 5 s, 6 a tick
#pragma once

#include "actors/combat/Debuff_type.h"
#include "actors/combat/IDebuff.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class DebuffLogic : public engine::Component {
public:
    engine::Ref<engine::Component> m_target;  // the target's component, which implements IDebuff
    kro::Debuff_type m_type = kro::Debuff_type::Debuff_type_none;
    float m_damage = 0;           // a tick
    float m_delta = 0;            // seconds the ailment lasts
    float m_timing = 0;           // seconds since it started or was refreshed
    float m_timingSecond = 1;     // until the next fire or poison tick
    float m_bloodTiemSecond = 2;  // until the next bleeding tick
    float m_curBuffNum = 1;       // bleeding stacks
    engine::Ref<engine::GameObject> m_eft;

    // Right after the component is added; target is a component of the afflicted object.
    void initData(IDebuff& target, float delta, float damage, kro::Debuff_type type);
    // Another hit of the kind (not bleeding): the larger tick, the new duration, the clock from 0.
    void resetDelta(float delta, float damage);
    // Another bleeding: one stack more; up to the fourth the tick grows by damage; the clock from 0, the
    // next tick on the next frame, the new duration.
    void resetDeltaByLiuxue(float delta, float damage);
    kro::Debuff_type BuffType() const { return m_type; }

    void update() override;

private:
    IDebuff* target() const;
};
