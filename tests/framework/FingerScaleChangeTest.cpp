#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "framework/FingerScaleChange.h"
#include "support/EngineTest.h"

using namespace engine;
using kro::FingerScaleChange;

class FingerScaleChangeTest : public testing_support::EngineTest {
protected:
    Input& input() { return *eng.system<Input>(); }
    // Moves the second finger so that the two are `distance` pixels apart.
    void spread(float distance) {
        input().pointerMove(1, {400 + distance, 270});
        frames(1);
    }
};

TEST_F(FingerScaleChangeTest, APinchScalesWithinTheWindowAndKeepsTheZScale) {
    auto* map = eng.createObject("map");
    auto* f = map->addComponent<FingerScaleChange>();
    map->transform().setLocalScale({1.5f, 1.5f, 0.7f});
    input().pointerDown(0, {400, 270});
    input().pointerDown(1, {490, 270});
    frames(1);

    struct Step {
        float distance, scale;
    };
    const Step steps[] = {
        {100, 1.5f},  // the first pinch frame only measures
        {140, 1.9f},
        {150, 1.9f},  // 2.0 is refused
        {60, 1.9f},   // 1.0 is refused
        {50, 1.8f},
        {30, 1.6f},
    };
    for (const Step& s : steps) {
        spread(s.distance);
        EXPECT_NEAR(map->transform().localScale().x, s.scale, 1e-4) << s.distance;
        EXPECT_NEAR(map->transform().localScale().y, s.scale, 1e-4) << s.distance;
        EXPECT_FLOAT_EQ(map->transform().localScale().z, 0.7f);
    }

    frames(1);  // both fingers still: no pinch
    input().pointerUp(1, {430, 270});
    frames(1);
    input().pointerMove(0, {300, 270});  // one finger alone does not scale
    frames(1);
    EXPECT_NEAR(map->transform().localScale().x, 1.6f, 1e-4);
    EXPECT_FLOAT_EQ(f->m_lastDis, 30);

    // A new pinch measures from where the last one ended: 30 -> 80 would be 2.1, refused.
    input().pointerDown(1, {370, 270});
    frames(1);
    input().pointerMove(1, {380, 270});
    frames(1);
    EXPECT_NEAR(map->transform().localScale().x, 1.6f, 1e-4);
    EXPECT_FLOAT_EQ(f->m_lastDis, 80);
}
