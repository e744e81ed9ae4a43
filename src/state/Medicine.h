// An owned stack of medicine (definition class HerbData). Medicines order by the HP they restore, most
// first; the bag picks its quick-use item with that order.
#pragma once

#include <cstdint>

#include "state/CompositeMaterial.h"

class Medicine : public CompositeMaterial {
public:
    // -1 against null or anything that is not a Medicine; otherwise the one restoring more HP first.
    int32_t CompareTo(const MaterialBase* other) const override;

    // The HP the definition restores: the key of the medicine order (0 without a definition).
    float restoredHp() const;
};
