/*
 * Ranks medicine stacks by the HP their definitions restore, larger first: 50 against 80 gives 1,
 * and two without definitions tie at 0.
 */
#include "state/Medicine.h"

#include "data/HerbData.h"

float Medicine::restoredHp() const {
    const auto* data = getMaterialData<kro::Common::HerbData>();
    return data ? data->m_addPlayerHp : 0;
}

int32_t Medicine::CompareTo(const MaterialBase* other) const {
    const auto* medicine = dynamic_cast<const Medicine*>(other);
    if (!medicine) return -1;
    const float mine = restoredHp(), theirs = medicine->restoredHp();
    return mine > theirs ? -1 : (mine < theirs ? 1 : 0);
}
