// The weather: the transition table's cumulative draw, the spells' lengths on the game clock (also
// while the game time is paused), forced weathers, listeners that go with their owners, and the weather
// art's sequence of clips and its rain drops.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/WorldSkeleton.h"
#include "framework/GameobjectPool.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"
#include "views/hud/HudTest.h"
#include "world/WeatherManager.h"
#include "world/WorldTest.h"
#include "world/yudi.h"

namespace {

// Checks the weather at three levels: the draw that picks the next weather, the countdown that
// ends a spell, and the art that shows it. The draw cases pass a fixed number straight to the
// transition table, so no chance is involved. The fixture tests step the engine in 1/60 s frames
// and watch the static state of WeatherUnit through a listener. The art tests drive a
// WeatherManager directly, and the last test goes from WeatherUnit through the HUD to the art.
struct DrawCase {
    const char* name;
    WeatherType from;
    int32_t r;
    WeatherType to;
};

class WeatherDraw : public ::testing::TestWithParam<DrawCase> {};

// A draw that lands on another weather returns the length of a full spell; one that leaves the
// weather as it was returns 0, which here is the case of the weather without rows.
TEST_P(WeatherDraw, TheFirstRowWhosePercentageIsAboveTheDrawIsTaken) {
    const DrawCase& c = GetParam();
    // Set directly, so the case starts from its weather without telling listeners or starting a
    // countdown.
    WeatherUnit::m_curWeather = c.from;
    const int32_t length = WeatherUnit::changeWeather(WeatherUnit::transitions(c.from), c.r);
    EXPECT_EQ(WeatherUnit::getWeather(), c.to);
    EXPECT_EQ(length, c.from == c.to ? 0 : WeatherUnit::kSpell);
}

// The pairs sit on both sides of a boundary, because the percentages add up row by row. From
// cloudy, 39 is still sunny and 40 is already rain, so the first row ends at 40; 80 is fog, so
// rain has ended by then. A comparison that let a draw equal to the sum through would fail at 40.
INSTANTIATE_TEST_SUITE_P(Table, WeatherDraw,
                         ::testing::Values(DrawCase{"SunnyAlwaysTurnsCloudy", WeatherType_sunday, 99,
                                                    WeatherType_cloudy},
                                           DrawCase{"Cloudy39IsSunny", WeatherType_cloudy, 39, WeatherType_sunday},
                                           DrawCase{"Cloudy40IsRain", WeatherType_cloudy, 40, WeatherType_rain},
                                           DrawCase{"Cloudy80IsFog", WeatherType_cloudy, 80, WeatherType_fog},
                                           DrawCase{"Rain69IsCloudy", WeatherType_rain, 69, WeatherType_cloudy},
                                           DrawCase{"Rain70IsFog", WeatherType_rain, 70, WeatherType_fog},
                                           DrawCase{"Fog59IsRain", WeatherType_fog, 59, WeatherType_rain},
                                           DrawCase{"DuskTurnsToRain", WeatherType_dusk, 0, WeatherType_rain},
                                           DrawCase{"DuskTurnsToCloudy", WeatherType_dusk, 60, WeatherType_cloudy},
                                           DrawCase{"NoneHasNoRows", WeatherType_none, 0, WeatherType_none}),
                         testing_support::caseName);

class WeatherTest : public testing_support::WorldTest {
protected:
    int changes = 0;
    std::vector<WeatherType> seen;

    WeatherTest() {
        // Registered without an owner, so it stays for the whole test and counts as one entry in
        // the listener list. It reads the weather inside the callback, which requires the new
        // weather to be set before the listeners are told.
        WeatherUnit::addweatherChangeResults([this] {
            ++changes;
            seen.push_back(WeatherUnit::getWeather());
        });
    }
};

TEST_F(WeatherTest, AStartIsSunnyFor25SecondsThenEverySpellLasts30EvenWhileTheClockIsPaused) {
    // The world fixture pauses the game time; without that the test would not show that spells run
    // on regardless.
    ASSERT_TRUE(clock->m_IsGameTimePause);
    WeatherUnit::WeatherInit();
    EXPECT_EQ(WeatherUnit::getWeather(), WeatherType_sunday);
    EXPECT_EQ(changes, 0) << "a start tells nobody";
    seconds(24.9f);
    EXPECT_EQ(changes, 0);
    seconds(0.2f);
    ASSERT_EQ(changes, 1);
    EXPECT_EQ(seen.back(), WeatherType_cloudy);
    // The second spell began between 24.9 s and 25.1 s, so after 29.8 s more it is still running,
    // and the next 0.3 s carry it past its 30 s.
    seconds(29.8f);
    EXPECT_EQ(changes, 1);
    seconds(0.3f);
    EXPECT_EQ(changes, 2);
    frames(2);
    EXPECT_EQ(clock->m_timeCountEvents.size(), 1u) << "one weather countdown at a time";
}

TEST_F(WeatherTest, AForcedWeatherTellsTheListenersAndRunsForItsWholeSeconds) {
    WeatherUnit::WeatherInit();
    // The fraction is dropped, 7.9 to 7, and the countdown runs for half of that in real seconds:
    // 7 / 2 = 3.5.
    WeatherUnit::setCurrenyWeather(WeatherType_dusk, 7.9f);
    EXPECT_EQ(seen, std::vector{WeatherType_dusk});
    ASSERT_TRUE(WeatherUnit::m_currentTimeCounter);
    EXPECT_FLOAT_EQ(WeatherUnit::m_currentTimeCounter->mDelta, 3.5f) << "a game-time length of 7";
    seconds(3.6f);
    ASSERT_EQ(seen.size(), 2u);
    // The draw at the end of the dusk is random here, so both weathers that dusk can turn into are
    // accepted.
    EXPECT_TRUE(seen[1] == WeatherType_rain || seen[1] == WeatherType_cloudy);
    frames(2);
    EXPECT_EQ(clock->m_timeCountEvents.size(), 1u) << "the first spell's countdown left the clock";
}

TEST_F(WeatherTest, AListenerGoesWithItsOwner) {
    auto* owner = eng.createObject("hud")->addComponent<WeatherManager>();
    WeatherUnit::addweatherChangeResults({owner, &WeatherManager::clearWeather});
    // The fixture's own listener and the one bound to the owner.
    ASSERT_EQ(WeatherUnit::m_weatherChangeResults.size(), 2u);
    eng.destroy(&owner->gameObject());
    frames(1);
    WeatherUnit::setCurrenyWeather(WeatherType_fog, 10);
    EXPECT_EQ(changes, 1) << "the living listener was told";
    EXPECT_EQ(WeatherUnit::m_weatherChangeResults.size(), 1u) << "the dead listener left the list";
}

// The weather art of the first scene: its manager under the camera and its skeleton.
class WeatherArtTest : public testing_support::WorldTest {
protected:
    WeatherManager* manager = nullptr;
    engine::SkeletonAnimator* art = nullptr;

    // The art is a child of the display, and both references are set before the first frame steps
    // the manager.
    WeatherArtTest() {
        auto* display = eng.createObject("weather");
        auto* artObject = eng.createObject("art", display);
        art = artObject->addComponent<engine::WorldSkeleton>();
        art->setSkeletonData(engine::SkeletonData::load(eng.resources(), "anim/weather"));
        manager = display->addComponent<WeatherManager>();
        manager->m_weatherPre.reset(display);
        manager->m_skele.reset(art);
        frames(1);
    }
    // Steps until the clip playing on the art is not `from` any more; the new one.
    std::string next() {
        const std::string from = playing();
        // The bound is 600 frames, or 10 s. A clip that never changes, such as a looping standby,
        // makes this return the old name, so the caller's check fails instead of the test hanging.
        for (int i = 0; i < 600 && playing() == from; ++i) frames(1);
        return playing();
    }
    std::string playing() const {
        auto e = art->state().current(0);
        return e ? e->animationName() : "";
    }
};

TEST_F(WeatherArtTest, AChangeDisappearsThenPlaysNormalThenTheNewWeatherComesAndLoops) {
    EXPECT_FALSE(art->gameObject().activeSelf()) << "hidden until a weather shows";
    // Nothing is showing yet, so the clip that brings the weather in starts at once, with no
    // disappearing clip or "normal" before it. The name is a prefix that the clip names are built
    // from.
    manager->changeWeather("ran_");
    EXPECT_TRUE(art->gameObject().activeSelf());
    EXPECT_EQ(playing(), "ran_become");
    EXPECT_EQ(next(), "ran_standby");
    EXPECT_TRUE(art->state().current(0)->loop());
    manager->changeWeather("fog_");
    EXPECT_EQ(playing(), "ran_disappear");
    EXPECT_EQ(next(), "normal");
    EXPECT_EQ(next(), "fog_become");
    EXPECT_EQ(next(), "fog_standby");
    manager->clearWeather();
    EXPECT_EQ(playing(), "fog_disappear");
    EXPECT_EQ(next(), "normal");
    // "normal" is still playing at this point; one second of frames lets it finish before the art
    // is expected to be hidden.
    for (int i = 0; i < 60; ++i) frames(1);
    EXPECT_FALSE(art->gameObject().activeSelf()) << "a cleared weather shows nothing";
    EXPECT_TRUE(manager->m_weatherName.empty());
}

TEST_F(WeatherArtTest, EveryThirdSoundEventScattersTenDropsThatGoBackToThePool) {
    auto* player = eng.createObject("player")->addComponent<PlayerLogic>();
    control->attachPlayer(player);
    // Counts active root objects only, so drops lying inactive in the pool are left out.
    auto dropsOut = [this] {
        int n = 0;
        for (auto& r : eng.roots())
            if (r->getComponent<yudi>() && r->activeSelf()) ++n;
        return n;
    };
    manager->onAnimationEvent("playsound", "au_Rain");
    manager->onAnimationEvent("playsound", "au_Rain");
    // An event of another name must not advance the count: if it did, this third call would
    // already scatter the drops.
    manager->onAnimationEvent("other", "au_Rain");
    EXPECT_EQ(dropsOut(), 0);
    manager->onAnimationEvent("playsound", "au_Rain");
    EXPECT_EQ(dropsOut(), 10);
    for (auto& r : eng.roots())
        if (auto* d = r->getComponent<yudi>(); d && r->activeSelf()) {
            // A life is the drop's speed times kLifePerSpeed, with speeds from 0.75 to 1.2; the
            // 1e-4 allows for float rounding.
            EXPECT_GE(d->m_desTime, 0.75f * yudi::kLifePerSpeed - 1e-4f);
            EXPECT_LE(d->m_desTime, 1.2f * yudi::kLifePerSpeed + 1e-4f);
            const engine::Vec3 at = r->transform().position();
            EXPECT_TRUE(at.x >= -5 && at.x <= 4 && at.y >= -5 && at.y <= 4);
        }
    // The longest life is 1.2 * 3.33 = 3.996 s, so 4.1 s outlasts every drop.
    seconds(4.1f);
    EXPECT_EQ(dropsOut(), 0) << "each drop lives its speed times 3.33 s";
}

// The HUD's weather listener drives the art: rain and fog show theirs, a cloudy spell takes it away.
class HudWeatherTest : public testing_support::HudTest {};

TEST_F(HudWeatherTest, ACloudySpellAfterRainTakesTheRainAway) {
    auto* display = eng.createObject("weather");
    auto* art = eng.createObject("art", display)->addComponent<engine::WorldSkeleton>();
    art->setSkeletonData(engine::SkeletonData::load(eng.resources(), "anim/weather"));
    auto* manager = display->addComponent<WeatherManager>();
    manager->m_skele.reset(art);
    frames(1);
    // A length of 60 runs for 30 real seconds, far more than the steps below, so no random change
    // can interrupt. The name is checked without a frame in between: the listener reaches the
    // manager within this call.
    WeatherUnit::setCurrenyWeather(WeatherType_rain, 60);
    EXPECT_EQ(manager->m_weatherName, "ran_");
    seconds(2);
    WeatherUnit::setCurrenyWeather(WeatherType_cloudy, 60);
    // Time for the disappearing clip and "normal" to play out, after which the art is hidden.
    seconds(3);
    EXPECT_TRUE(manager->m_weatherName.empty());
    EXPECT_FALSE(art->gameObject().activeSelf());
}

}  // namespace
