// A test fixture with a running engine (headless systems installed) whose content folder is the tests'
// own data (tests/data), stepped by hand at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include "engine/app/Systems.h"
#include "engine/scene/Engine.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    engine::Engine eng{ASHVALE_TEST_DATA_DIR};

    EngineTest() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
    }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) eng.step(dt);
    }
    // Steps until the scaled time has advanced by the given seconds.
    void seconds(float s, float dt = 1.0f / 60.0f) {
        double end = eng.time().time + s - 1e-6;
        while (eng.time().time < end) eng.step(dt);
    }
};

}  // namespace testing_support
