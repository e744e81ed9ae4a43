/*
 * Checks that a sequence plays tweens, pauses and callbacks along one timeline, and that
 * completing, killing, retargeting or unscaling acts on it as a whole. Most tests play the
 * timeline from build(), step the clock with run(), then compare the object's position and the log
 * of callbacks with what is due at that moment. The moves are linear, so the expected positions
 * follow directly from the elapsed time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;
using testing_support::TweenTest;

namespace {

class SequenceTest : public TweenTest {
protected:
    // Filled by the callbacks as they fire, so it shows both which ran and in what order. Tests
    // that build the timeline twice clear it between passes.
    std::vector<std::string> said;

    // 0..1 s: x to 10 with y to 4 beside it for 0.5 s; a pause; at 1.5 s a callback; 1.5..2.5 s: x back to 0.
    Sequence build() {
        return tween::sequence()
            .append(tween::localMoveX(*obj, 10, 1).ease(Ease::linear))
            .join(tween::localMoveY(*obj, 4, 0.5f).ease(Ease::linear))
            .appendInterval(0.5f)
            .appendCallback([this] { said.push_back("paused"); })
            .append(tween::localMoveX(*obj, 0, 1).ease(Ease::linear).onComplete([this] { said.push_back("back"); }))
            .insertCallback(0.25f, [this] { said.push_back("early"); })
            .onComplete([this] { said.push_back("done"); });
    }
    float y() const { return obj->transform().localPosition().y; }
};

TEST_F(SequenceTest, PlaysItsTimelineInOrder) {
    Sequence s = build();
    run(0.5f);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_NEAR(y(), 4, 1e-3);
    EXPECT_EQ(said, (std::vector<std::string>{"early"}));
    // Now at 1.25 s, inside the pause: x has arrived and no further callback is due until 1.5 s.
    run(0.75f);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(said.size(), 1u);
    run(0.25f);
    EXPECT_EQ(said, (std::vector<std::string>{"early", "paused"}));
    run(0.5f);
    EXPECT_NEAR(x(), 5, 1e-3);  // the second move starts from where the first one ended
    EXPECT_TRUE(s.isActive());
    run(0.5f);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(said, (std::vector<std::string>{"early", "paused", "back", "done"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, ALongFrameOrCompleteRunsItemsInTimeOrder) {
    for (bool complete : {false, true}) {
        said.clear();
        build().target(*obj);
        if (complete)
            tween::complete(*obj);
        else
            frames(1, 3);
        // One step passes both x moves, so x ends at 0 and not 10 only if the later move is
        // applied last.
        EXPECT_EQ(x(), 0);
        EXPECT_EQ(said, (std::vector<std::string>{"early", "paused", "back", "done"}));
    }
}

TEST_F(SequenceTest, InsertPlacesATweenAtATime) {
    tween::sequence().insert(0.5f, tween::localMoveX(*obj, 10, 1).ease(Ease::linear));
    run(0.5f);
    // At 0.5 s the tween is only starting; by 1 s it is half way, at 5.
    EXPECT_NEAR(x(), 0, 1e-3);
    run(0.5f);
    EXPECT_NEAR(x(), 5, 1e-3);
}

TEST_F(SequenceTest, KilledOrCompletedByItsTarget) {
    for (bool complete : {false, true}) {
        // The killed pass leaves x at 5, so the second pass needs the object put back at the
        // origin.
        obj->transform().setLocalPosition({});
        said.clear();
        build().target(*obj);
        run(0.5f);
        EXPECT_TRUE(tween::isTweening(*obj));
        if (complete) {
            // The sequence counts as one, however many tweens it holds. "early" already ran at
            // 0.25 s and is not repeated.
            EXPECT_EQ(tween::complete(*obj), 1);
            EXPECT_EQ(obj->transform().localPosition(), (Vec3{0, 4, 0}));
            EXPECT_EQ(said, (std::vector<std::string>{"early", "paused", "back", "done"}));
        } else {
            EXPECT_EQ(tween::kill(*obj), 1);
            run(3);
            // Killing leaves x where it was at 0.5 s, and neither the remaining callbacks nor
            // onComplete run.
            EXPECT_NEAR(x(), 5, 1e-3);
            EXPECT_EQ(said, (std::vector<std::string>{"early"}));
        }
        EXPECT_FALSE(tween::isTweening(*obj));
    }
}

TEST_F(SequenceTest, BelongsToTheLastTargetGiven) {
    auto* other = eng.createObject("other");
    build().target(*other).target(*obj);
    EXPECT_FALSE(tween::isTweening(*other));
    EXPECT_EQ(tween::kill(*other), 0);
    EXPECT_EQ(tween::kill(*obj), 1);
    run(3);
    EXPECT_TRUE(said.empty());
}

TEST_F(SequenceTest, CompleteWithoutCallbacksRunsNone) {
    build().target(*obj);
    tween::complete(*obj, false);
    // The end values are still applied; only the callbacks are skipped.
    EXPECT_EQ(obj->transform().localPosition(), (Vec3{0, 4, 0}));
    EXPECT_TRUE(said.empty());
}

TEST_F(SequenceTest, UnscaledRunsWhileTimeIsStopped) {
    build().unscaled();
    Time::setTimeScale(0);
    run(2.5f);
    EXPECT_EQ(said.back(), "done");
}

TEST_F(SequenceTest, ATweenInASequenceIsNotTheTargetsOwn) {
    // Once added, the sequence runs it: the target's own kill does not reach it.
    tween::sequence().append(tween::localMoveX(*obj, 10, 1).ease(Ease::linear));
    EXPECT_FALSE(tween::isTweening(*obj));
    EXPECT_EQ(tween::kill(*obj), 0);
    run(1);
    EXPECT_EQ(x(), 10);
}

TEST_F(SequenceTest, RefusesATweenThatAlreadyRuns) {
    Tween t = tween::localMoveX(*obj, 10, 1).ease(Ease::linear);
    run(0.5f);
    log::Capture cap;
    Sequence s = tween::sequence().append(t);
    EXPECT_TRUE(cap.has(log::Level::warning, {"sequence"}));
    run(0.5f);
    // The refused tween keeps running on its own and arrives after its full second.
    EXPECT_EQ(x(), 10);
    EXPECT_FALSE(s.isActive());  // empty: over on its first frame
}

}  // namespace
