// What an ailment does to whoever has it: the hooks every ailment target (monster, player, teammate,
// the training dummy) implements beside its component. The ailment components (DebuffLogic) call the
// tick hooks and the end; the target's own hit handling calls Dizzy. The target shows the numbers and
// takes the HP in its hooks. Implemented by components; no object of its own.
#pragma once

#include "actors/combat/Debuff_type.h"

class IDebuff {
public:
    virtual ~IDebuff() = default;
    virtual void Dizzy() = 0;
    virtual void Piosion(float damage) = 0;
    virtual void Burn(float damage) = 0;
    virtual void blood(float damage) = 0;
    virtual void xuanyun() = 0;
    // The ailment of that kind is over.
    virtual void IDebuffEnd(kro::Debuff_type itype) = 0;
};
