// Tween tests: an engine stepped in 0.05 s frames and an object to move about.
#pragma once

#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace testing_support {

class TweenTest : public EngineTest {
  protected:
    static constexpr float kDt = 0.05f;
    engine::GameObject* obj = eng.createObject("obj");

    // A tween made before stepping has run exactly this long afterwards.
    void run(float s) { frames(static_cast<int>(std::lround(s / kDt)), kDt); }
    float x() const { return obj->transform().localPosition().x; }
};

}  // namespace testing_support
