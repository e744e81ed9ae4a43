/*
 * Steps a 1 s shake frame by frame, measures how far the object strays from its start and checks
 * that the last frame puts it back exactly. One parameterised test covers position and rotation,
 * each with and without fading: 19 frames are sampled and the 20th ends the tween. A separate test
 * cuts a shake short with tween::complete and expects the same return to the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenFixture.h"
#include "support/CaseName.h"

using namespace engine;
using testing_support::TweenTest;

namespace {

struct ShakeCase {
    const char* name;
    bool position;
    bool fadeOut;
};

class Shake : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, StaysWithinItsStrengthAndEndsExactlyAtTheStart) {
    const Vec3 start{1.25f, -3.5f, -10};
    const float startAngle = 30;
    obj->transform().setLocalPosition(start);
    obj->transform().setLocalRotation(startAngle);
    if (GetParam().position)
        tween::shakePosition(*obj, 1, 0.5f, 10, 90, GetParam().fadeOut);
    else
        tween::shakeRotation(*obj, 1, 2, 10, 90, GetParam().fadeOut);

    float widest = 0, late = 0;
    for (int i = 0; i < 19; ++i) {
        frames(1, kDt);
        Vec3 p = obj->transform().localPosition();
        float off = GetParam().position ? Vec2::distance(p.xy(), start.xy())
                                        : std::abs(obj->transform().localRotation() - startAngle);
        widest = std::max(widest, off);
        // i = 15 is the 16th frame, so late covers 0.8 s to 0.95 s, the tail where fading must
        // show.
        if (i >= 15) late = std::max(late, off);
        EXPECT_EQ(p.z, start.z);
    }
    float strength = GetParam().position ? 0.5f : 2;
    EXPECT_GT(widest, strength * 0.3f);  // it did shake
    EXPECT_LE(widest, strength + 1e-4f);
    // A fading position shake of strength 0.5 must stay under 0.175 in the tail.
    if (GetParam().fadeOut) {
        EXPECT_LT(late, strength * 0.35f);
    }
    frames(1, kDt);
    // Both properties are compared in each case, so a rotation shake that also moved the object
    // would fail here.
    EXPECT_EQ(obj->transform().localPosition(), start);
    EXPECT_EQ(obj->transform().localRotation(), startAngle);
    EXPECT_FALSE(tween::isTweening(*obj));
}

INSTANTIATE_TEST_SUITE_P(Cases, Shake,
                         ::testing::Values(ShakeCase{"PositionFadingOut", true, true},
                                           ShakeCase{"PositionAtFullStrength", true, false},
                                           ShakeCase{"RotationFadingOut", false, true},
                                           ShakeCase{"RotationAtFullStrength", false, false}),
                         testing_support::caseName);

TEST_F(TweenTest, CompletingAShakePutsTheObjectBack) {
    obj->transform().setLocalPosition({2, 2, 0});
    tween::shakePosition(*obj, 3, 1);
    run(0.35f);
    tween::complete(*obj);
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{2, 2, 0}));
}

}  // namespace
