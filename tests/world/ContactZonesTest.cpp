// The map's contact zones as the player walks in and out: a hide-light zone lifts the darkness and
// brings it back on leaving, but leaves a darkness that was closed before (home) closed; a roofed zone
// hides the weather and shows it again on leaving a field map, not a home map; a plant turns
// translucent (a sprite to 0.6, a skeleton to just below 0.5) and back (1, about 0.9). And the check
// switch that sets its groups once by another object's active flag.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/WorldSkeleton.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/CaseName.h"
#include "world/CheckTrigger.h"
#include "world/LightManager.h"
#include "world/WeatherManager.h"
#include "world/WorldTest.h"
#include "world/hideLight.h"
#include "world/hideweather.h"
#include "world/plantEvent.h"

namespace {

// Drives a tagged player body in and out of a trigger box at the origin and reads the result from
// the shared light and weather state or from the plant's own colour. The constructor parks the
// player at x = -5 before a test builds its zone, so each zone starts with nobody inside. A zone
// is 2 units wide and reaches from -1 to 1, so walkTo(0) is an entry and walkTo(-5) a leave.
// CheckSwitch, further down, needs no player: it wakes a prepared object and compares four groups
// with the expected states.
class ContactZonesTest : public testing_support::WorldTest {
protected:
    engine::GameObject* player = nullptr;

    ContactZonesTest() {
        player = eng.createObject("role(Clone)");
        player->setTag("Player");
        player->addComponent<engine::Rigidbody2D>();
        player->addComponent<engine::CircleCollider2D>()->m_radius = 0.3f;
        walkTo(-5);
    }
    template <typename Z>
    Z* zone(const char* name) {
        // The box is a trigger, so it reports contact without pushing the player out. The zone
        // component goes on last, when its collider already exists.
        auto* o = eng.createObject(name);
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->m_size = {2, 2};
        box->m_isTrigger = true;
        return o->addComponent<Z>();
    }
    void walkTo(float x) {
        // The body is moved, not the transform, and the frames after it let the physics notice the
        // new overlap. A check made directly after setPosition would still see the old contacts.
        player->getComponent<engine::Rigidbody2D>()->setPosition({x, 0});
        frames(3);
    }
};

TEST_F(ContactZonesTest, AHideLightZoneLiftsTheNightAndBringsItBackOnLeaving) {
    TimeUnit::GameTime.AllTime(22 * 3600);  // night
    // Resuming opens the darkness with the colour of the current hour, so the clock has to be set
    // to 22:00 first. The zone then has a real night to lift.
    LightManager::resumeDarkEft();
    zone<hideLight>("cave_inside");
    walkTo(0);
    EXPECT_TRUE(LightManager::isCloseEft);
    EXPECT_FLOAT_EQ(LightManager::darkColor().a, 0);
    walkTo(-5);
    EXPECT_FALSE(LightManager::isCloseEft);
    // A true flag alone would not prove the return: the alpha must be back at the night's value,
    // given as a byte and divided by 255.
    EXPECT_NEAR(LightManager::darkColor().a, LightManager::kNightAlpha / 255, 1e-3);
}

TEST_F(ContactZonesTest, LeavingAHideLightZoneKeepsADarknessClosedBeforeClosed) {
    TimeUnit::GameTime.AllTime(22 * 3600);
    // Closing before the zone exists gives it a darkness it did not close itself. On leaving it
    // must not open that one, even though the hour is a night hour.
    LightManager::closeDarekEft();  // as at home
    zone<hideLight>("hall");
    walkTo(0);
    walkTo(-5);
    EXPECT_TRUE(LightManager::isCloseEft);
    EXPECT_FLOAT_EQ(LightManager::darkColor().a, 0);
}

struct WeatherCase {
    const char* name;
    const char* map;
    // The expected state after leaving; inside the zone the weather is hidden in every case.
    bool shownAfterLeaving;
};

// Joins the player and zone helpers with a map name per case, so the same walk runs on field and
// home maps.
class RoofedZone : public ContactZonesTest, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(RoofedZone, HidesTheWeatherInsideAndShowsItAgainOnlyOffTheHomeMaps) {
    auto* manager = eng.createObject("WeatherManager");
    // The weather art is a child of the manager and is also handed to it as m_weatherPre. The test
    // watches this object's own active flag.
    auto* art = eng.createObject("weather", manager);
    auto* weather = manager->addComponent<WeatherManager>();
    weather->m_weatherPre.reset(art);
    frames(1);
    // The map is set before the player enters, because the zone's behaviour on leaving depends on
    // it.
    control->setCurMap(GetParam().map);
    zone<hideweather>("shed");
    walkTo(0);
    EXPECT_FALSE(art->activeSelf());
    walkTo(-5);
    EXPECT_EQ(art->activeSelf(), GetParam().shownAfterLeaving);
}

// "CaveOutSide" begins with "CaveOut", so a home test that compared only the beginning of the name
// would keep the weather hidden on this field map. The first case guards against that.
INSTANTIATE_TEST_SUITE_P(Cases, RoofedZone,
                         ::testing::Values(WeatherCase{"FieldMapNamedLikeTheHome", "CaveOutSide", true},
                                           WeatherCase{"Home", "CaveOut", false},
                                           WeatherCase{"SafeRoom", "SafeRoom", false}),
                         testing_support::CaseName());

TEST_F(ContactZonesTest, APlantSpriteFadesToSixTenthsInsideAndBackToFullOutside) {
    auto* plant = zone<plantEvent>("grass");
    // The renderer is added after the plant component, and the frame that follows runs before the
    // player comes near, so the fade starts from a settled plant.
    auto* sprite = plant->gameObject().addComponent<engine::SpriteRenderer>();
    frames(1);
    walkTo(0);
    // The alpha changes over time, so the test waits 0.6 s in each direction before it compares.
    seconds(0.6f);
    EXPECT_NEAR(sprite->color().a, plantEvent::kInsideAlpha, 0.01f);
    walkTo(-5);
    seconds(0.6f);
    EXPECT_NEAR(sprite->color().a, 1, 0.01f);
}

TEST_F(ContactZonesTest, APlantSkeletonSinksJustBelowAHalfAndSettlesNearNineTenths) {
    auto* plant = zone<plantEvent>("bush");
    // Switched off while the skeleton is added and given its data, so that both are in place when
    // the object wakes again.
    plant->gameObject().setActive(false);
    auto* skeleton = plant->gameObject().addComponent<engine::WorldSkeleton>();
    skeleton->m_skeletonData = "anim/wolf";
    plant->gameObject().setActive(true);
    frames(1);
    walkTo(0);
    seconds(1);
    EXPECT_TRUE(plant->isStay);
    // The skeleton is checked against ranges, not one value: inside it ends between 0.45 and 0.5,
    // outside from 0.9 up to but not including 0.95. A sprite, by contrast, returns to 1.
    EXPECT_LT(skeleton->color().a, 0.5f);
    EXPECT_GT(skeleton->color().a, 0.45f);
    walkTo(-5);
    seconds(1);
    EXPECT_FALSE(plant->isStay);
    EXPECT_GE(skeleton->color().a, 0.9f);
    EXPECT_LT(skeleton->color().a, 0.95f) << "not back to 1";
}

struct CheckCase {
    const char* name;
    int trigger;  // 0 none, 1 inactive, 2 active
    bool one, two, three, four;
};

// Runs one switch per case, with no walking: the result depends only on the state of the object in
// m_trigger when the switch wakes.
class CheckSwitch : public testing_support::WorldTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckSwitch, SetsItsGroupsOnceByTheOtherObject) {
    const CheckCase& c = GetParam();
    auto* o = eng.createObject("check");
    // Kept inactive until the groups and the trigger are assigned. The switch does its work once
    // on waking, so fields set later would come too late.
    o->setActive(false);
    auto* check = o->addComponent<CheckTrigger>();
    engine::GameObject* groups[4];
    for (int i = 0; i < 4; ++i) {
        groups[i] = eng.createObject(("group" + std::to_string(i + 1)).c_str());
        groups[i]->setActive(i % 2 == 1);  // groups 2 and 4 start shown, 1 and 3 hidden
    }
    // The first list also carries an empty reference, which must not disturb the switching of the
    // real group beside it.
    check->m_targetObject1 = {engine::Ref<engine::GameObject>(groups[0]), {}};
    check->m_targetObject2 = {engine::Ref<engine::GameObject>(groups[1])};
    check->m_targetObject3 = {engine::Ref<engine::GameObject>(groups[2])};
    check->m_targetObject4 = {engine::Ref<engine::GameObject>(groups[3])};
    if (c.trigger > 0) {
        auto* t = eng.createObject("door", o);
        // The door is a child of the still inactive check object, so this sets only its own flag.
        // It becomes active in the scene for case 2 once the parent is switched on.
        t->setActive(c.trigger == 2);
        check->m_trigger.reset(t);
    }
    o->setActive(true);
    frames(2);
    EXPECT_EQ(groups[0]->activeSelf(), c.one);
    EXPECT_EQ(groups[1]->activeSelf(), c.two);
    EXPECT_EQ(groups[2]->activeSelf(), c.three);
    EXPECT_EQ(groups[3]->activeSelf(), c.four);
}

// The groups start as hidden, shown, hidden, shown. With an active trigger, group 1 appears and
// group 2 disappears while 3 and 4 end as they began. Without one, or with an inactive one, 3
// appears and 4 disappears while 1 and 2 end as they began.
INSTANTIATE_TEST_SUITE_P(Cases, CheckSwitch,
                         ::testing::Values(CheckCase{"NoTrigger", 0, false, true, true, false},
                                           CheckCase{"AnInactiveTrigger", 1, false, true, true, false},
                                           CheckCase{"AnActiveTrigger", 2, true, false, false, true}),
                         testing_support::CaseName());

}  // namespace
