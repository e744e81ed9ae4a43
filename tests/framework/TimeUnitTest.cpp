/*
 * Runs the game clock on simulated frames and checks its time, its text, its events and the
 * countdowns it ticks. Each second of scaled time moves the clock by one step of 60 game seconds,
 * and hour and time-of-day events come from those steps, not from jumps made with addTime. The
 * game time is static and shared by all tests, so the fixture calls init() to put it back to
 * 21000, which is 05:50 on day 1. Tests then set a time with at(), run some seconds and compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Global.h"
#include "framework/TimeUnit.h"
#include "support/EngineTest.h"

namespace {

constexpr int32_t hm(int32_t h, int32_t m) { return h * 3600 + m * 60; }

class TimeUnitTest : public testing_support::EngineTest {
protected:
    TimeUnit* clock = nullptr;

    TimeUnitTest() {
        // The language is a global that the clock text test leaves on English, so each test sets
        // it again.
        kro::Global::m_curLanguage = kro::res_Location_ch;
        clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
        clock->init();
    }

    // Frames of 1/64 s, a binary fraction, so that whole seconds add up exactly.
    void run(float s) { seconds(s, kFrame); }
    static constexpr float kFrame = 1.0f / 64;

    static void at(int32_t seconds) { TimeUnit::GameTime.AllTime(seconds); }
    static int32_t now() { return TimeUnit::GameTime.AllTime(); }
};

TEST_F(TimeUnitTest, SixtyGameSecondsPerRealSecondOfScaledTime) {
    EXPECT_EQ(now(), 21000);
    EXPECT_EQ(TimeUnit::getShowTime(), "05:50 上午");
    run(600);
    // 600 s give 36000 game seconds, which is ten hours: 05:50 becomes 15:50.
    EXPECT_EQ(now(), 21000 + 600 * 60);
    EXPECT_EQ(TimeUnit::getShowTime(), "15:50 下午");
    // True although the text already says afternoon: getIsAm covers the day from 06:00 up to
    // 18:00, not the morning half.
    EXPECT_TRUE(TimeUnit::getIsAm());

    // Frozen scaled time freezes the clock.
    eng.time().timeScale = 0;
    frames(120, kFrame);
    EXPECT_EQ(now(), 21000 + 600 * 60);
}

TEST_F(TimeUnitTest, AtMostOneStepAFrameAndTheRestCarriesOver) {
    // The 2.5 s frame makes one step and leaves 1.5 s. The next tiny frame spends another second
    // of that, and the remaining 0.5 s is too little for a third step.
    frames(1, 2.5f);
    EXPECT_EQ(now(), 21060);
    frames(1, 0.001f);
    EXPECT_EQ(now(), 21120);
    frames(1, 0.001f);
    EXPECT_EQ(now(), 21120);
}

TEST_F(TimeUnitTest, HourlyEventsFireOnEachNewHourButNotForSkippedTime) {
    int hours = 0;
    // Kept in a variable because adding twice and removing must both refer to the same callback.
    kro::Callback<> onHour = [&] { ++hours; };
    clock->addHourEvent(onHour);
    clock->addHourEvent(onHour);  // held once
    run(10);                      // 05:50 to 06:00
    EXPECT_EQ(hours, 1);
    run(60);
    EXPECT_EQ(hours, 2);

    // Jumps from 07:00 to 12:00, and none of the five hours passed over is reported.
    TimeUnit::addTime(5 * 3600);  // a rest
    EXPECT_EQ(hours, 2);
    clock->removeHourEvent(onHour);
    run(120);
    EXPECT_EQ(hours, 2);
}

TEST_F(TimeUnitTest, TimeOfDayEventsFireOncePerDayOnTheirMinute) {
    std::vector<int32_t> fired;
    // Records the day of each call, so a missed day and a double call both show in the list.
    kro::Callback<> dusk = [&] { fired.push_back(TimeUnit::getSurviverDay()); };
    clock->addPerDayEvents(hm(18, 0), dusk);
    at(hm(17, 59));
    EXPECT_TRUE(TimeUnit::getIsAm());
    run(1);
    EXPECT_FALSE(TimeUnit::getIsAm());
    EXPECT_EQ(fired, std::vector<int32_t>{1});

    // From 18:00 on day 1, a day less one minute lands just before the event again. The two steps
    // that follow end at 18:01, past the event's minute, and still give one call.
    TimeUnit::addTime(TimeUnit::kDaySeconds - 60);  // to 17:59 of day 2
    run(2);
    EXPECT_EQ(fired, (std::vector<int32_t>{1, 2}));

    clock->removePerDayEvents(hm(18, 0), dusk);
    // The clock stands at 18:01, so two minutes are taken off the day to reach 17:59 of day 3.
    TimeUnit::addTime(TimeUnit::kDaySeconds - 120);
    run(2);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimeUnitTest, PausingStopsTheTimeButNotTheCountdowns) {
    int hours = 0;
    clock->addHourEvent([&] { ++hours; });
    auto countdown = std::make_shared<kro::TimeCounter>(1, false);
    int finished = 0;
    countdown->mFinishCallBack += [&] { ++finished; };
    clock->addTimeCount(countdown);
    EXPECT_TRUE(clock->hasTimeCount(countdown));

    clock->PauseGameTime();
    // Unpaused, 120 s would be two game hours and would raise hour events.
    run(120);
    EXPECT_EQ(now(), 21000);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(clock->hasTimeCount(countdown));  // ended, so taken off after its frame

    clock->resumeGameTime();
    run(10);
    // Just the 600 game seconds of these 10 s are added; the paused time is not caught up.
    EXPECT_EQ(now(), 21600);
    EXPECT_EQ(hours, 1);
}

TEST_F(TimeUnitTest, RemovedCountdownsLeaveAfterTheFrameAndLoopsStay) {
    // Half a second is exactly 32 frames, so no lap overshoots and the laps do not drift.
    auto loop = std::make_shared<kro::TimeCounter>(0.5f, false);
    loop->Loop(true);
    int laps = 0;
    loop->mFinishCallBack += [&] { ++laps; };
    clock->addTimeCount(loop);
    run(2.1f);
    EXPECT_EQ(laps, 4);  // at 0.5, 1, 1.5 and 2 s
    EXPECT_TRUE(clock->hasTimeCount(loop));

    // A countdown removed by another one's callback still ticks in that frame, then leaves.
    auto other = std::make_shared<kro::TimeCounter>(100, false);
    clock->addTimeCount(other);
    loop->mEndCallBack += [&](kro::TimeCounter&) { clock->removeTimeCount(other); };
    const int before = laps;
    run(0.6f);
    EXPECT_EQ(laps, before + 1);  // at 2.5 s
    EXPECT_FALSE(clock->hasTimeCount(other));
    EXPECT_TRUE(clock->hasTimeCount(loop));
}

TEST_F(TimeUnitTest, ClockTextAtChosenTimes) {
    struct Case {
        int32_t time;
        // Whole hours added to the shown hour, wrapping at 24: 22:10 with 50 added gives 72 % 24,
        // so 00:10.
        int32_t add;
        const char* ch;
        const char* en;
    };
    for (const Case& c : {Case{hm(5, 50), 0, "05:50 上午", "5:50 AM"}, Case{hm(0, 5), 0, "00:05 上午", "12:05 AM"},
                          Case{hm(11, 59), 0, "11:59 上午", "11:59 AM"}, Case{hm(12, 30), 0, "12:30 下午", "12:30 PM"},
                          Case{hm(13, 20), 0, "13:20 下午", "1:20 PM"}, Case{hm(23, 59), 0, "23:59 下午", "11:59 PM"},
                          Case{hm(22, 10), 3, "01:10 上午", "1:10 AM"}, Case{hm(9, 0), 3, "12:00 下午", "12:00 PM"},
                          Case{hm(22, 10), 50, "00:10 上午", "12:10 AM"},
                          Case{TimeUnit::kDaySeconds * 3 + hm(7, 5), 0, "07:05 上午", "7:05 AM"}}) {
        at(c.time);
        kro::Global::m_curLanguage = kro::res_Location_ch;
        EXPECT_EQ(TimeUnit::getShowTime(c.add), c.ch) << c.time << "+" << c.add;
        // Reads the hour back from the first two characters, which works because the Chinese form
        // pads it to two digits. It has to run before the switch to English, where the hour may
        // have one digit.
        EXPECT_EQ(std::stoi(TimeUnit::getShowTime(c.add).substr(0, 2)), (c.time % 86400 / 3600 + c.add) % 24);
        kro::Global::m_curLanguage = kro::res_Location_en;
        EXPECT_EQ(TimeUnit::getShowTime(c.add), c.en) << c.time << "+" << c.add;
    }
}

TEST_F(TimeUnitTest, DayBoundaries) {
    // Days count from 1: second 86399 is still day 1 and second 86400 opens day 2.
    at(TimeUnit::kDaySeconds - 1);
    EXPECT_EQ(TimeUnit::getSurviverDay(), 1);
    EXPECT_EQ(TimeUnit::getHour(), 23);
    at(TimeUnit::kDaySeconds);
    EXPECT_EQ(TimeUnit::getSurviverDay(), 2);
    EXPECT_EQ(TimeUnit::getHour(), 0);
    EXPECT_EQ(TimeUnit::getShowTime(), "00:00 上午");
    at(hm(6, 0) - 1);
    EXPECT_FALSE(TimeUnit::getIsAm());
    at(hm(6, 0));
    EXPECT_TRUE(TimeUnit::getIsAm());

    // Stepping over midnight counts a new day and a new hour.
    int hours = 0;
    clock->addHourEvent([&] { ++hours; });
    // One step of 60 from here lands exactly on midnight, second 172800.
    at(TimeUnit::kDaySeconds * 2 - 60);
    run(1);
    EXPECT_EQ(TimeUnit::getSurviverDay(), 3);
    EXPECT_EQ(hours, 1);
}

TEST_F(TimeUnitTest, SavedTimeLoadsBackAndFiresTheTimeStartEvent) {
    int starts = 0;
    // Added after the fixture's own init(), so the two starts counted below are the load and the
    // second init().
    clock->addTimeStartListener([&] { ++starts; });
    at(123456);
    engine::BinaryWriter w;
    TimeUnit::saveToFile(w);
    // 123456 is 0x0001E240, written as four bytes with the lowest first.
    EXPECT_EQ(w.bytes(), (std::vector<uint8_t>{0x40, 0xE2, 0x01, 0x00}));
    at(0);
    engine::BinaryReader r(w.bytes());
    clock->loadFromFile(r);
    EXPECT_EQ(now(), 123456);
    clock->init();
    EXPECT_EQ(now(), 21000);
    EXPECT_EQ(starts, 2);
}

TEST_F(TimeUnitTest, OneClockSurvivesSceneLoadsAndASecondRemovesItself) {
    EXPECT_TRUE(clock->gameObject().keptOnLoad());
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> second(eng.createObject("timeObject"));
    second->addComponent<TimeUnit>();
    frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(TimeUnit::s_Instance(), clock);
}

}  // namespace
