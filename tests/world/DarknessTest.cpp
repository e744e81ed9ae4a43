// The night's darkness: the light holes (nine at most, one per object, following their objects, gone
// with them), the radii scaled to the screen, what the darkness pass is handed (also without holes),
// the fades at 18:00 and 06:00 and the closed state of places without darkness.
#include <gtest/gtest.h>

#include "engine/render/DarknessPass.h"
#include "world/DayNightControl.h"
#include "world/WorldTest.h"

namespace {

// Works on the one DarkEffect of the world and compares two ends of the same path: the colour and
// holes kept by LightManager, and what the DarknessPass on the effect's object holds after a
// frame. Checks on LightManager can follow a call directly, but those on the pass need a frame in
// between. DayNightTest builds on this fixture and adds the control that moves the colour with the
// clock.
class DarknessTest : public testing_support::WorldTest {
protected:
    DarkEffect* dark = DarkEffect::Instance();
    engine::DarknessPass* pass() const { return dark->gameObject().getComponent<engine::DarknessPass>(); }
    float alpha() const { return LightManager::darkColor().a; }
    // Runs the clock for whole game minutes.
    void gameMinutes(int n) {
        // The clock runs only inside this helper. The extra 0.02 s carries it past the last
        // minute's edge, and pausing afterwards keeps the hour fixed while a test waits out a fade
        // of many seconds.
        clock->resumeGameTime();
        seconds(clock->m_perMinValue * static_cast<float>(n) + 0.02f);
        clock->PauseGameTime();
    }
};

TEST_F(DarknessTest, NineHolesAtMostOnePerObjectAndTheDeadOnesGo) {
    ASSERT_TRUE(dark);
    std::vector<engine::GameObject*> lamps;
    // One lamp more than the limit, so that the last call meets a full list.
    for (int i = 0; i < 10; ++i) lamps.push_back(eng.createObject("lamp"));
    for (auto* lamp : lamps) LightManager::addLightPoing(lamp, 100);
    EXPECT_EQ(LightManager::lightHoles().size(), 9u) << "the tenth is refused";
    // The radius 300 differs from the first 100, so the check on hole 0 tells a refused call from
    // one that replaced the old hole.
    LightManager::addLightPoing(lamps[0], 300);
    EXPECT_EQ(LightManager::lightHoles().size(), 9u);
    EXPECT_EQ(LightManager::lightHoles()[0].radius, 100) << "a second hole of one object is refused";
    // Nobody removes the hole by hand. The lamp's destruction alone must take it from the
    // manager's list and from the pass within two frames, leaving 9 - 1 = 8.
    eng.destroy(lamps[3]);
    frames(2);
    EXPECT_EQ(LightManager::lightHoles().size(), 8u);
    EXPECT_FALSE(LightManager::haseContain(lamps[3]));
    EXPECT_EQ(pass()->holes().size(), 8u);
}

TEST_F(DarknessTest, HolesFollowTheirObjectsOnScreenWithRadiiForTheScreensHeight) {
    auto* lamp = eng.createObject("lamp");
    lamp->transform().setPosition({1, 0.5f, 0});
    LightManager::addLightPoing(lamp, 250);
    frames(1);
    ASSERT_EQ(pass()->holes().size(), 1u);
    // The expected place is computed through the same main camera, so the test holds for any
    // screen size.
    const engine::Vec3 at = engine::Camera::main()->worldToScreenPoint(lamp->transform().position());
    // Radii are given for a screen 540 high. At a height of 720, f is 1.333, the radius 250
    // becomes 333.3, and the smooth length 20 * f = 26.67 is cut to 26.
    const float f = engine::Camera::main()->pixelRect().height / 540.f;
    EXPECT_NEAR(pass()->holes()[0].screen.x, at.x, 0.01f);
    EXPECT_NEAR(pass()->holes()[0].screen.y, at.y, 0.01f);
    EXPECT_FLOAT_EQ(pass()->holes()[0].radius, 250 * f);
    EXPECT_FLOAT_EQ(pass()->smoothLength(), static_cast<float>(static_cast<int>(20 * f)));
    // The lamp moves from x = 1 to x = -1 without another call to the manager; one frame must be
    // enough for the pass to get the new place.
    lamp->transform().setPosition({-1, 0, 0});
    frames(1);
    EXPECT_LT(pass()->holes()[0].screen.x, at.x) << "the hole moved with its lamp";
}

TEST_F(DarknessTest, TwoHolesOfObjectsNamedFrieGoTogether) {
    LightManager::addLightPoing(eng.createObject("frie"), 100);
    LightManager::addLightPoing(eng.createObject("frie"), 100);
    LightManager::addLightPoing(eng.createObject("torch"), 100);
    // Despite its name the method matches the target object's name, not one object, so both "frie"
    // holes go in a single call and "torch" stays.
    LightManager::removeLighPoingById("frie");
    ASSERT_EQ(LightManager::lightHoles().size(), 1u);
    EXPECT_EQ(LightManager::lightHoles()[0].target->name(), "torch");
}

TEST_F(DarknessTest, WithoutHolesTheNightStillReachesThePass) {
    TimeUnit::GameTime.AllTime(23 * 3600);
    LightManager::resumeDarkEft();
    // An empty list of holes must not keep the colour from being handed on. At 23:00 that is 190 /
    // 255, about 0.745.
    frames(1);
    EXPECT_TRUE(pass()->holes().empty());
    EXPECT_FLOAT_EQ(pass()->color().a, 190 / 255.f);
}

TEST_F(DarknessTest, ClosedDarknessTakesNoColourNorHolesAndOpensWithTheHoursDarkness) {
    TimeUnit::GameTime.AllTime(23 * 3600);
    LightManager::closeDarekEft();
    EXPECT_FLOAT_EQ(alpha(), 0);
    // Both calls come while the darkness is closed and leave no trace: the alpha stays 0 and no
    // hole is kept for later.
    LightManager::setDarkColor({0, 0, 0, 0.5f});
    LightManager::addLightPoing(eng.createObject("lamp"), 100);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_TRUE(LightManager::lightHoles().empty());
    // Opening takes the alpha from the hour, not from the refused 0.5.
    LightManager::resumeDarkEft();
    EXPECT_FLOAT_EQ(alpha(), 190 / 255.f);
    TimeUnit::GameTime.AllTime(10 * 3600);
    // Resuming also works on a darkness that is already open and reads the hour again, so at 10:00
    // the alpha drops to 0.
    LightManager::resumeDarkEft();
    EXPECT_FLOAT_EQ(alpha(), 0);
}

// Opens the darkness before the control exists, because a closed one would take no colour from a
// fade. The frame lets the control start before a test moves the clock.
class DayNightTest : public DarknessTest {
protected:
    DayNightControl* dayNight = nullptr;
    DayNightTest() {
        LightManager::resumeDarkEft();
        dayNight = eng.createObject("dayNight")->addComponent<DayNightControl>();
        frames(1);
    }
};

TEST_F(DayNightTest, AtSixInTheEveningTheDarknessRisesOver100SecondsAndAtSixInTheMorningItLifts) {
    // The clock is put at 17:59 and run for one minute, so that it passes 18:00 by itself; the
    // fade starts on that step.
    TimeUnit::GameTime.AllTime(18 * 3600 - 60);
    gameMinutes(1);
    ASSERT_TRUE(dayNight->nightStart);
    // Half of the 100 seconds gives half of 190, which is 95. The tolerance of 0.005 is worth
    // about 0.7 s of the fade and absorbs the small extra time of gameMinutes.
    seconds(50);
    EXPECT_NEAR(alpha(), 95 / 255.f, 0.005f);
    // 50 + 50.1 s is just past the end, where the flag has to fall and the alpha to stand exactly
    // at the night's value.
    seconds(50.1f);
    EXPECT_FALSE(dayNight->nightStart);
    EXPECT_FLOAT_EQ(alpha(), 190 / 255.f);

    TimeUnit::GameTime.AllTime(6 * 3600 - 60);
    gameMinutes(1);
    ASSERT_TRUE(dayNight->dayStart);
    // A quarter of the way down: 190 * 0.75 = 142.5.
    seconds(25);
    EXPECT_NEAR(alpha(), 142.5f / 255.f, 0.005f) << "the darkness lifts smoothly, not at once";
    seconds(75.1f);
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(DayNightTest, AClosedDarknessIgnoresTheFadeAndALoadedDaytimeClearsIt) {
    LightManager::closeDarekEft();
    dayNight->startNight();
    // One second longer than a whole fade, so a colour that got through would show by now.
    seconds(101);
    EXPECT_FLOAT_EQ(alpha(), 0);
    // Needed before the next step, since a closed darkness would refuse the 0.4.
    LightManager::resumeDarkEft();

    // 0.4 is neither the day's 0 nor the night's 0.745, so a recalculated colour would be noticed
    // in both halves that follow.
    LightManager::setDarkColor({0, 0, 0, 0.4f});
    TimeUnit::GameTime.AllTime(22 * 3600);
    // The clock's start event is raised by hand in place of a load. At 22:00 it changes nothing;
    // at 10:00 it clears the darkness.
    clock->m_timeStartEvent();
    EXPECT_FLOAT_EQ(alpha(), 0.4f) << "a night-time load leaves the darkness as it was";
    TimeUnit::GameTime.AllTime(10 * 3600);
    clock->m_timeStartEvent();
    EXPECT_FLOAT_EQ(alpha(), 0);
}

}  // namespace
