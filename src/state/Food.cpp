/*
 * Ranks food stacks by the power looked up from their definitions, so that the better food sorts
 * ahead: 30 against 20 gives -1.
 */
#include "state/Food.h"

#include "data/FoodData.h"

float Food::restoredPower() const {
    const auto* data = getMaterialData<kro::Common::FoodData>();
    return data ? data->m_addPlayerPower : 0;
}

int32_t Food::CompareTo(const MaterialBase* other) const {
    const auto* food = dynamic_cast<const Food*>(other);
    if (!food) return -1;
    const float mine = restoredPower(), theirs = food->restoredPower();
    return mine > theirs ? -1 : (mine < theirs ? 1 : 0);
}
