/*
 * Plays the boar's animations in a running engine and checks which events and completions are
 * heard, in what order and when. Two listeners set up by the fixture put both kinds into one list
 * with the scaled time, and the tests advance the engine and then read that list. An event can be
 * noticed only at a frame, so times are checked to within one frame, and waits end a little before
 * or after the moment in question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/WorldSkeleton.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The game's boar: walk 0.8 s with "playsound" at 0.4; attack 1.0 s with "playsound" at 0.2 and
// "attacking1" (string "atkbox") at 0.5; run 0.5 s with "playsound" at 0.
class Animations : public testing_support::EngineTest {
protected:
    // The animations come from the asset files, so changing the boar's timings there changes the
    // numbers expected in these tests.
    Resources assets{App::assetPath()};
    WorldSkeleton* boar = nullptr;

    struct Heard {
        std::string what;  // "<event>:<string>" or "complete:<animation>"
        double at;         // scaled seconds since the test began
    };
    std::vector<Heard> heard;

    // This is SetUp and not a constructor because a fatal assertion returns from its function,
    // which a constructor does not allow. If the data is missing, the test body is skipped.
    void SetUp() override {
        auto data = SkeletonData::load(assets, "anim/boar");
        ASSERT_NE(data, nullptr);
        boar = eng.createObject("boar")->addComponent<WorldSkeleton>();
        boar->setSkeletonData(data);
        // The track is ignored, so events from different tracks land in the same list.
        boar->state().addEventListener([this](const TrackEntry&, const AnimEvent& e) {
            heard.push_back({e.name + ":" + e.stringValue, eng.time().time});
        });
        boar->state().addCompleteListener([this](const TrackEntry& t) {
            heard.push_back({"complete:" + t.animationName(), eng.time().time});
        });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& h : heard) out.push_back(h.what);
        return out;
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.what == what; }));
    }
    // The length of one frame, and so the longest delay between an event's time and the frame that
    // reports it.
    static constexpr double kFrame = 1.0 / 60;
};

using Names = std::vector<std::string>;

TEST_F(Animations, LoopingEventsFireOncePerLoopAtTheirTimesAndEachLoopCompletes) {
    auto entry = boar->state().setAnimation(0, "walk", true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName(), "walk");
    EXPECT_FLOAT_EQ(entry->duration(), 0.8f);
    // Four loops of 0.8 s end at 3.2 s and the next step sound is due at 3.6 s, so 3.3 s gives
    // exactly eight entries.
    seconds(3.3f);

    EXPECT_EQ(names(), (Names{"playsound:au_boarStep", "complete:walk", "playsound:au_boarStep", "complete:walk",
                              "playsound:au_boarStep", "complete:walk", "playsound:au_boarStep", "complete:walk"}));
    const double expected[] = {0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.2};
    for (size_t i = 0; i < heard.size(); ++i) {
        // An entry may come up to one frame late but never early, apart from rounding: the event
        // at 0.4 is accepted from 0.3999 to about 0.4168.
        EXPECT_GE(heard[i].at, expected[i] - 1e-4) << i;
        EXPECT_LT(heard[i].at, expected[i] + kFrame + 1e-4) << i;
    }
}

TEST_F(Animations, OnceAnimationFiresItsEventsThenCompletesAtItsDurationAndStays) {
    boar->state().setAnimation(0, "attack", false);
    seconds(3);
    EXPECT_EQ(names(), (Names{"playsound:au_boarAttack", "attacking1:atkbox", "complete:attack"}));
    EXPECT_NEAR(heard[2].at, 1.0, kFrame + 1e-4);
    // The check above also allows a frame too early; this one rules that out.
    EXPECT_GE(heard[2].at, 1.0 - 1e-4);
    auto current = boar->state().current(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName(), "attack");  // holds its last pose until replaced
    EXPECT_TRUE(current->isComplete());
}

TEST_F(Animations, EventAtTheStartFiresOnTheFirstFrameAndAtEveryLoop) {
    boar->state().setAnimation(0, "run", true);
    frames(1);
    EXPECT_EQ(names(), (Names{"playsound:au_boarStep"}));
    // With the first frame about 1.07 s have passed, so the sound at 0, 0.5 and 1.0 has been heard
    // three times.
    seconds(1.05f);
    EXPECT_EQ(count("playsound:au_boarStep"), 3);
}

TEST_F(Animations, ClearedTrackFiresNothing) {
    boar->state().setAnimation(0, "walk", true);
    // The queued attack must go with the track; if it stayed, it would be heard in the three
    // seconds that follow.
    boar->state().addAnimation(0, "attack", false, 0);
    // Stops before the walk's first event at 0.4 s, so the list must still be empty.
    seconds(0.2f);
    boar->state().clearTrack(0);
    EXPECT_EQ(boar->state().current(0), nullptr);
    seconds(3);
    EXPECT_TRUE(heard.empty());

    boar->state().setAnimation(1, "attack", false);
    boar->state().setAnimation(2, "walk", true);
    // Short of the attack's event at 0.2 s and the walk's at 0.4 s, so neither track has been
    // heard yet.
    seconds(0.1f);
    boar->state().clearTracks();
    seconds(3);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Animations, QueuedAnimationStartsAfterThePreviousOneOrItsDelay) {
    boar->state().setAnimation(0, "attack", false);
    auto next = boar->state().addAnimation(0, "walk", true, 0);
    ASSERT_NE(next, nullptr);
    // With a delay of 0 the walk waits for the end of the attack at 1.0 s: at 0.9 s the attack
    // still plays, and at 1.1 s the walk has run for 0.1 s.
    seconds(0.9f);
    EXPECT_EQ(boar->state().current(0)->animationName(), "attack");
    seconds(0.2f);
    EXPECT_EQ(boar->state().current(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1f, kFrame + 1e-3);
    EXPECT_EQ(names(), (Names{"playsound:au_boarAttack", "attacking1:atkbox", "complete:attack"}));

    // on an empty track the delay counts from now: attack's first event comes 0.5 + 0.2 s later
    boar->state().addAnimation(1, "attack", false, 0.5f);
    // The attack on track 0 left the same sound in the list, which would upset the counts below.
    // Track 0 goes on walking, so a single sound is counted and not the whole list.
    heard.clear();
    // The sound is due at 0.7 s; the two waits end at 0.68 and 0.72 s.
    seconds(0.68f);
    EXPECT_EQ(count("playsound:au_boarAttack"), 0);
    seconds(0.04f);
    EXPECT_EQ(count("playsound:au_boarAttack"), 1);
}

TEST_F(Animations, TimeScalesSpeedUpTheEntryAndTheWholeState) {
    // At double speed the 1.0 s attack ends after 0.5 s, between the checks at 0.48 and 0.52 s.
    boar->state().setAnimation(0, "attack", false)->setTimeScale(2);
    seconds(0.48f);
    EXPECT_EQ(count("complete:attack"), 0);
    seconds(0.04f);
    EXPECT_EQ(count("complete:attack"), 1);

    boar->setTimeScale(0.5f);
    // The new entry does not take over the factor 2 of the one before it. At half speed it needs 2
    // s, so the count is still 1 at 1.95 s and becomes 2 by 2.05 s.
    boar->state().setAnimation(0, "attack", false);
    seconds(1.95f);
    EXPECT_EQ(count("complete:attack"), 1);
    seconds(0.1f);
    EXPECT_EQ(count("complete:attack"), 2);
    EXPECT_FLOAT_EQ(boar->timeScale(), 0.5f);
}

TEST_F(Animations, ListenerMaySwitchTheAnimationFromInsideTheCallback) {
    // The weather's sequence: each completion plays the next, clearing the track first.
    std::vector<std::string> order = {"run", "attack", "walk"};
    boar->state().addCompleteListener([&](const TrackEntry& t) {
        // The entry's name is read before the tracks are cleared, and the iterator points into the
        // local list, so the switch below does not depend on the entry that is being removed.
        auto it = std::find(order.begin(), order.end(), t.animationName());
        // The walk is last in the list, so its completions change nothing and it keeps looping.
        if (it + 1 >= order.end()) return;
        boar->state().clearTracks();
        boar->state().setAnimation(0, *(it + 1), *(it + 1) == "walk");
    });
    boar->state().setAnimation(0, "run", false);
    // The run takes 0.5 s and the attack 1.0 s, so the walk starts at about 1.5 s and is playing
    // when the wait ends.
    seconds(2.5f);
    Names got;
    for (auto& n : names())
        if (n.rfind("complete:", 0) == 0) got.push_back(n);
    // at() throws if a completion is absent, so the test fails there and does not read past the
    // end.
    EXPECT_EQ(got.at(0), "complete:run");
    EXPECT_EQ(got.at(1), "complete:attack");
    EXPECT_EQ(boar->state().current(0)->animationName(), "walk");
}

TEST_F(Animations, UnknownAnimationIsRefusedWithAWarning) {
    engine::log::Capture cap;
    // A refused name gives null and leaves the track empty, so a caller has to check the result
    // before using it.
    EXPECT_EQ(boar->state().setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(boar->state().addAnimation(0, "fly", true, 0), nullptr);
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"boar", "fly"}));
    EXPECT_EQ(boar->state().current(0), nullptr);
}

}  // namespace
