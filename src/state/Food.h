// An owned stack of food. Foods order by the power they restore, most first; the bag picks its quick-use
// item with that order.
#pragma once

#include <cstdint>

#include "state/CompositeMaterial.h"

class Food : public CompositeMaterial {
public:
    // -1 against null or anything that is not a Food; otherwise the one restoring more power first.
    int32_t CompareTo(const MaterialBase* other) const override;

    // The power the definition restores: the key of the food order (0 without a definition).
    float restoredPower() const;
};
