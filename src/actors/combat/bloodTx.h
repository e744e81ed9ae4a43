// A short blood effect: it removes its own object 0.75 s after its first frame. A component on the
// effect's template; it lives with the effect.
#pragma once

#include "framework/BaseScript.h"

class bloodTx : public kro::BaseScript {
public:
    static constexpr float kLifeSeconds = 0.75f;

    void start() override;
};
