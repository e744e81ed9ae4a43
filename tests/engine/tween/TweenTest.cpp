/*
 * Creates tweens on scene objects, steps the engine in fixed frames and compares the resulting
 * transform, colour or text with values worked out by hand. Tweens start counting at the first
 * frame after their creation, so run(0.5f) leaves a 1 s tween exactly halfway. Linear easing is
 * chosen in many tests to keep the expected numbers simple. Values in mid-tween are compared with
 * a tolerance, while end values are mostly compared exactly, because a finished tween must land on
 * its target.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Time.h"
#include "engine/tween/TweenFixture.h"
#include "support/CaseName.h"

using namespace engine;
using testing_support::TweenTest;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    // Seconds into a 1 s tween, so this is also the share of the way through.
    float at;
    float x;
};

class EaseValues : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseValues, AtChosenTimes) {
    tween::localMoveX(*obj, 10, 1).ease(GetParam().ease);
    run(GetParam().at);
    EXPECT_NEAR(x(), GetParam().x, 1e-3);
}

// x is 10 times the eased share. OutQuad at 0.5 gives 1 - 0.5 * 0.5 = 0.75, hence 7.5. The back
// eases leave the 0 to 10 range, so a tween must not clamp the eased value; inBack at 0.2 mirrors
// outBack at 0.8, which is why both miss their end by 0.4645.
INSTANTIATE_TEST_SUITE_P(Eases, EaseValues,
                         ::testing::Values(EaseCase{"LinearAtAQuarter", Ease::linear, 0.25f, 2.5f},
                                           EaseCase{"LinearAtHalf", Ease::linear, 0.5f, 5},
                                           // the default: fast start, slow end
                                           EaseCase{"OutQuadAtHalf", Ease::outQuad, 0.5f, 7.5f},
                                           EaseCase{"OutBackAtHalf", Ease::outBack, 0.5f, 10.877f},
                                           EaseCase{"OutBackPastTheEnd", Ease::outBack, 0.8f, 10.4645f},
                                           EaseCase{"OutBackAtTheEnd", Ease::outBack, 1, 10},
                                           EaseCase{"InBackBelowTheStart", Ease::inBack, 0.2f, -0.4645f},
                                           EaseCase{"OutBackLongAfter", Ease::outBack, 3, 10}),
                         testing_support::caseName);

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tween::localMoveX(*obj, 10, 1);
    run(0.5f);
    EXPECT_NEAR(x(), 7.5f, 1e-3);
}

// The move begins at 4, where the object stands after the 0.5 s delay, not at 0, where it stood
// when the tween was made. Half a second later it is at 4 + (10 - 4) * 0.5 = 7.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
    tween::localMoveX(*obj, 10, 1).delay(0.5f).ease(Ease::linear);
    run(0.25f);
    EXPECT_EQ(x(), 0);
    obj->transform().setLocalPosition({4, 0, 0});  // moved while the tween waits
    run(0.25f);
    EXPECT_NEAR(x(), 4, 1e-3);
    run(0.5f);
    EXPECT_NEAR(x(), 7, 1e-3);
    EXPECT_TRUE(tween::isTweening(*obj));
}

TEST_F(TweenTest, UnscaledRunsWhileTimeIsStoppedAndScaledWaits) {
    auto* other = eng.createObject("other");
    tween::localMoveX(*obj, 10, 1).ease(Ease::linear).unscaled();
    tween::localMoveX(*other, 10, 1).ease(Ease::linear);
    Time::setTimeScale(0);
    run(0.5f);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_EQ(other->transform().localPosition().x, 0);
    // At double speed 0.25 s of real time is 0.5 s of scaled time: the scaled tween goes from 0 to
    // 5, the unscaled one only from 5 to 7.5.
    Time::setTimeScale(2);
    run(0.25f);
    EXPECT_NEAR(x(), 7.5f, 1e-3);
    EXPECT_NEAR(other->transform().localPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, OneAxisLeavesTheOthersFree) {
    obj->transform().setPosition({1, 2, 3});
    tween::moveY(*obj, 4, 1).ease(Ease::linear);
    run(0.5f);
    // Moves x in mid-tween but keeps the tween's current y. A tween that wrote back a whole stored
    // position would return x to 1.
    obj->transform().setPosition({7, obj->transform().position().y, 3});
    run(0.5f);
    EXPECT_EQ(obj->transform().position(), (Vec3{7, 4, 3}));
}

TEST_F(TweenTest, ScalesUniformlyOrOnOneAxis) {
    tween::scale(*obj, 3, 1).ease(Ease::linear);
    run(0.5f);
    EXPECT_NEAR(obj->transform().localScale().z, 2, 1e-3);
    run(0.5f);
    // Starts from the finished uniform scale of 3, so x and z must still be 3 when y reaches 0.
    tween::scaleY(*obj, 0, 1).ease(Ease::linear);
    run(1);
    EXPECT_EQ(obj->transform().localScale(), (Vec3{3, 0, 3}));
}

struct LoopCase {
    const char* name;
    int loops;
    // With restart each loop runs from 0 to 10; with yoyo every second loop runs back from 10 to
    // 0.
    LoopType type;
    float at;
    float x;
    bool completed;
};

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// One loop lasts 1 s, and the completion callback counts once for the whole tween, not once per
// loop. An endless tween never gets there, so it stays active with done at 0.
TEST_P(Loops, RestartOrComeBack) {
    int done = 0;
    tween::localMoveX(*obj, 10, 1).ease(Ease::linear).loops(GetParam().loops, GetParam().type).onComplete([&] {
        ++done;
    });
    run(GetParam().at);
    EXPECT_NEAR(x(), GetParam().x, 1e-3);
    EXPECT_EQ(done, GetParam().completed ? 1 : 0);
    EXPECT_EQ(tween::isTweening(*obj), !GetParam().completed);
}

// At 1.25 s the second loop is a quarter through: 2.5 when restarted, 7.5 on the way back. An even
// number of yoyos ends at the start, an odd one at the end. At 11.25 s the endless yoyo is in its
// twelfth loop, which runs backwards, hence 7.5.
INSTANTIATE_TEST_SUITE_P(Cases, Loops,
                         ::testing::Values(LoopCase{"TwoRestartsInTheSecond", 2, LoopType::restart, 1.25f, 2.5f, false},
                                           LoopCase{"TwoYoyosOnTheWayBack", 2, LoopType::yoyo, 1.25f, 7.5f, false},
                                           LoopCase{"TwoRestartsEndAtTheEnd", 2, LoopType::restart, 2.5f, 10, true},
                                           LoopCase{"TwoYoyosEndAtTheStart", 2, LoopType::yoyo, 2.5f, 0, true},
                                           LoopCase{"ThreeYoyosEndAtTheEnd", 3, LoopType::yoyo, 3.5f, 10, true},
                                           LoopCase{"EndlessRestarts", -1, LoopType::restart, 10.25f, 2.5f, false},
                                           LoopCase{"EndlessYoyos", -1, LoopType::yoyo, 11.25f, 7.5f, false}),
                         testing_support::caseName);

TEST_F(TweenTest, CompleteJumpsToTheEndWithOrWithoutCallbacks) {
    for (bool callbacks : {true, false}) {
        // The second pass needs this reset, or the object would already stand at the end values.
        obj->transform().setLocalPosition({});
        int done = 0;
        tween::localMoveX(*obj, 10, 1).onComplete([&] { ++done; });
        tween::localMoveY(*obj, 5, 2).delay(1);  // not started yet: still ends at its end value
        run(0.25f);
        // The returned count includes the tween still waiting for its delay.
        EXPECT_EQ(tween::complete(*obj, callbacks), 2);
        EXPECT_EQ(obj->transform().localPosition(), (Vec3{10, 5, 0}));
        EXPECT_EQ(done, callbacks ? 1 : 0);
        EXPECT_FALSE(tween::isTweening(*obj));
        // Further frames must not call the callback a second time, nor late when it was
        // suppressed.
        run(1);
        EXPECT_EQ(done, callbacks ? 1 : 0);
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsAndOnlyForItsTarget) {
    auto* other = eng.createObject("other");
    bool done = false;
    tween::localMoveX(*obj, 10, 1).ease(Ease::linear).onComplete([&] { done = true; });
    tween::localMoveX(*other, 10, 1).ease(Ease::linear);
    run(0.5f);
    // Returns how many tweens were stopped: one here, as the other object's tween does not count.
    EXPECT_EQ(tween::kill(*obj), 1);
    run(1);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_FALSE(done);
    EXPECT_FALSE(tween::isTweening(*obj));
    EXPECT_EQ(other->transform().localPosition().x, 10);
}

TEST_F(TweenTest, ATweenStoppedInsideAFrameStopsAtOnceWhereverItIsInTheList) {
    auto* before = eng.createObject("before");
    auto* after = eng.createObject("after");
    tween::localMoveX(*before, 10, 1).ease(Ease::linear);  // stepped before the one that stops it
    Tween late = tween::localMoveX(*after, 10, 1).ease(Ease::linear);
    // Ends on the last frame of the first run below, so both kills happen while the engine is
    // stepping tweens, one by target and one by handle.
    tween::localMoveX(*obj, 10, 0.5f).onComplete([&] {
        tween::kill(*before);
        late.kill();
    });
    run(0.5f);
    // Taken right after the frame with the kills. The exact values are left open; what matters is
    // that they no longer change.
    float b = before->transform().localPosition().x, a = after->transform().localPosition().x;
    EXPECT_FALSE(tween::isTweening(*before));
    EXPECT_FALSE(tween::isTweening(*after));
    run(0.5f);
    EXPECT_EQ(before->transform().localPosition().x, b);
    EXPECT_EQ(after->transform().localPosition().x, a);
    EXPECT_EQ(x(), 10);
}

TEST_F(TweenTest, HandleCompletesAndKillsItsOwnTween) {
    int done = 0;
    Tween a = tween::localMoveX(*obj, 10, 1).onComplete([&] { ++done; });
    Tween b = tween::localMoveY(*obj, 10, 1).onComplete([&] { ++done; });
    run(0.1f);
    // complete() jumps to the end and calls the callback, kill() stops in place without it, so
    // done ends at 1 although two callbacks were set.
    a.complete();
    b.kill();
    EXPECT_FALSE(a.isActive());
    EXPECT_FALSE(b.isActive());
    float y = obj->transform().localPosition().y;
    run(1);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(obj->transform().localPosition().y, y);
    EXPECT_EQ(done, 1);
    a.delay(3).ease(Ease::linear).complete();  // a finished tween's handle does nothing
    run(1);
    EXPECT_FALSE(a.isActive());
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(done, 1);
}

struct TurnCase {
    const char* name;
    // half is the angle after 0.5 s brought into 0 to 360; end is compared as stored, without
    // wrapping.
    float from, to, half, end;
};

class ShortestTurn : public TweenTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ShortestTurn, GoesTheShorterWayAndEndsOnTheAngle) {
    obj->transform().setLocalRotation(GetParam().from);
    tween::localRotate(*obj, GetParam().to, 1).ease(Ease::linear);
    run(0.5f);
    // fmod keeps the sign of its first argument, so adding two whole turns first makes the small
    // negative angles met here positive.
    float half = std::fmod(obj->transform().localRotation() + 720, 360.0f);
    EXPECT_NEAR(half, GetParam().half, 1e-3);
    run(0.5f);
    EXPECT_EQ(obj->transform().localRotation(), GetParam().end);
}

// From 350 to 10 the short way is +20, passing 360, which wraps to 0. From 90 to -89 it is -179,
// so halfway is 90 - 89.5 = 0.5. A target of 810 is a quarter turn from 0, so halfway is 45, yet
// the end must be 810 as given.
INSTANTIATE_TEST_SUITE_P(Cases, ShortestTurn,
                         ::testing::Values(TurnCase{"UpThroughZero", 350, 10, 0, 10},
                                           TurnCase{"DownThroughZero", 10, 350, 0, 350},
                                           TurnCase{"JustUnderHalfATurn", 90, -89, 0.5f, -89},
                                           TurnCase{"BeyondAWholeTurn", 0, 720 + 90, 45, 810}),
                         testing_support::caseName);

TEST_F(TweenTest, WorldRotationUnderARotatedParent) {
    obj->transform().setLocalRotation(90);
    auto* child = eng.createObject("child", obj);
    tween::rotate(*child, 100, 1).ease(Ease::linear);
    run(1);
    // The parent adds 90, so a world angle of 100 needs a local angle of 10.
    EXPECT_NEAR(child->transform().rotation(), 100, 1e-3);
    EXPECT_NEAR(child->transform().localRotation(), 10, 1e-3);
}

// Holds plain values that tweens reach through getter and setter lambdas.
class Painted : public Component {
public:
    Color color{1, 0.5f, 0.25f, 1};
    std::string text;
};

TEST_F(TweenTest, FadeMovesOnlyAlphaAndColorMovesAll) {
    auto* p = obj->addComponent<Painted>();
    tween::fade(
        *p, [p] { return p->color; }, [p](Color c) { p->color = c; }, 0, 1)
        .ease(Ease::linear);
    run(0.5f);
    // Kept only if the fade reads the current colour each frame and replaces just its alpha.
    p->color.r = 0;  // changed by someone else mid-fade: kept
    run(0.5f);
    EXPECT_EQ(p->color, (Color{0, 0.5f, 0.25f, 0}));
    tween::color(
        *p, [p] { return p->color; }, [p](Color c) { p->color = c; }, Color{1, 1, 1, 1}, 1)
        .ease(Ease::linear);
    run(0.5f);
    // Starts from the faded colour {0, 0.5, 0.25, 0}; halfway to 1, blue is 0.25 + 0.75 / 2 =
    // 0.625.
    EXPECT_NEAR(p->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p->color.b, 0.625f, 1e-3);
    EXPECT_NEAR(p->color.a, 0.5f, 1e-3);
}

struct TypeCase {
    const char* name;
    const char* from;
    const char* to;
    // When true, tags in the target text are not counted as characters.
    bool rich;
    float at;
    const char* shown;
};

class Typewriter : public TweenTest, public ::testing::WithParamInterface<TypeCase> {};

// No ease is set, and the text still advances linearly: with the outQuad default of the moves,
// half the time would show three of four letters.
TEST_P(Typewriter, ShowsCharactersInStep) {
    auto* p = obj->addComponent<Painted>();
    p->text = GetParam().from;
    tween::text(
        *p, [p] { return p->text; }, [p](std::string s) { p->text = std::move(s); }, GetParam().to, 1, GetParam().rich);
    run(GetParam().at);
    EXPECT_EQ(p->text, GetParam().shown);
}

// The count of shown characters is rounded down: 0.7 of six is 4.2, so four. Characters are
// counted, not bytes, so a Chinese one is never cut apart. What is left of the start text stays
// behind the typed part, as in "点击xx". In rich text a closing tag appears only together with the
// next visible character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typewriter,
    ::testing::Values(TypeCase{"HalfTyped", "", "abcd", false, 0.5f, "ab"},
                      TypeCase{"AllTyped", "", "abcd", false, 1, "abcd"},
                      TypeCase{"GrowsFromItsStartText", "加载中", "加载中...", false, 0.5f, "加载中"},
                      TypeCase{"GrowsPastItsStartText", "加载中", "加载中...", false, 0.7f, "加载中."},
                      TypeCase{"OverwritesItsStartText", "xxxx", "点击使用", false, 0.5f, "点击xx"},
                      TypeCase{"RichTextOpensTagsWhole", "", "<color=#ff0000>ab</color>cd", true, 0.5f,
                               "<color=#ff0000>ab"},
                      TypeCase{"RichTextClosesTagsWhole", "", "<color=#ff0000>ab</color>cd", true, 0.75f,
                               "<color=#ff0000>ab</color>c"},
                      TypeCase{"PlainTextTypesTagsAsText", "", "<b>x", false, 0.5f, "<b"}),
    testing_support::caseName);

TEST_F(TweenTest, TypewriterRepeatsFromItsStartText) {
    auto* p = obj->addComponent<Painted>();
    p->text = "Making";
    tween::text(
        *p, [p] { return p->text; }, [p](std::string s) { p->text = std::move(s); }, "Making...", 1.5f)
        .loops(-1);
    // 0.15 s into the second loop is a tenth of nine characters, rounded down to none, so the
    // original start text must show again rather than the finished "Making...".
    run(1.5f + 0.15f);
    EXPECT_EQ(p->text, "Making");
    // 0.8 of nine characters is 7.2, so seven are shown.
    run(1.05f);  // 0.8 of the second loop
    EXPECT_EQ(p->text, "Making.");
}

TEST_F(TweenTest, ZeroSecondsEndsOnTheFirstFrame) {
    bool done = false;
    tween::localMoveX(*obj, 10, 0).onComplete([&] { done = true; });
    EXPECT_EQ(x(), 0);  // nothing moves before the next frame
    frames(1);
    EXPECT_EQ(x(), 10);
    EXPECT_TRUE(done);
}

// Tweens started from a callback or a component's update move from the next frame on.
TEST_F(TweenTest, ChainedTweensStartNextFrame) {
    tween::localMoveX(*obj, 10, 0.5f).ease(Ease::linear).onComplete([this] {
        tween::localMoveX(*obj, 0, 0.5f).ease(Ease::linear);
    });
    run(0.5f);
    // Still 10: had the chained tween been stepped in the same frame, x would already be 9.
    EXPECT_EQ(x(), 10);
    run(0.25f);
    EXPECT_NEAR(x(), 5, 1e-3);
    run(0.25f);
    EXPECT_EQ(x(), 0);
    EXPECT_FALSE(tween::isTweening(*obj));
}

}  // namespace
