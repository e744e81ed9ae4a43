// The distance triggers: entering and leaving once per approach (the radius itself is inside, nothing
// while the game does not run), and what each trigger of the map does and tells: map entrances with
// their task and unlock, workbenches by level, area names, one-shot head messages, UI nodes and object
// switches. Triggers far from the player rest and wake in the frame the player may reach them.
#include <gtest/gtest.h>

#include "data/GameLoader.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "state/PlayerDataChangedEvent.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "world/DistanceTriggerGrid.h"
#include "world/EnableUITrigger.h"
#include "world/ObjectEnableTrigger.h"
#include "world/WorkBenchTrigger.h"
#include "world/WorldTest.h"
#include "world/areaDes.h"
#include "world/changeMap.h"
#include "world/headOverMsgTrigger.h"

namespace {

using kro::Common::GameData;

// Places triggers under one hand-made map, moves a plain player object along the x axis and
// records the distance events that result. A trigger measures from its map's m_PlayerRole, so the
// map and the player are joined before any trigger is made. The listener turns each broadcast into
// an event in the list, and tests count that list to prove that nothing was told twice. Game state
// decides whether triggers react at all, and the constructor sets it to running without starting a
// whole game.
class DistanceTriggerTest : public testing_support::WorldTest {
protected:
    engine::GameObject* player = nullptr;
    engine::GameObject* mapObject = nullptr;
    MapScript* map = nullptr;
    std::vector<DistanceTriggerEvent> events;  // "DistanceEvent" as the controller reads it
    // Reads the bundle during the broadcast and keeps the decoded event, so tests can look at it
    // later.
    kro::BroadcastListener record = [this](const std::string&, kro::DataBundle* b) {
        events.push_back(DistanceTriggerEvent::read(b));
    };

    DistanceTriggerTest() {
        // Made as a template makes it, so that the map's objects find it by its type's name.
        mapObject = eng.createObject("map");
        const auto* type = engine::ComponentRegistry::global().find("MapScript");
        // The component is made through the registry's entry and therefore comes back as the base
        // type. The cast holds because the entry is the one for "MapScript".
        map = static_cast<MapScript*>(mapObject->addComponent(type->make(), type->phases, type->name));
        player = eng.createObject("player");
        map->m_PlayerRole.reset(player);
        kro::BroadcastCenter::addListener(GameData::BROADCAST_DistanceEvent, record);
        control->setGameState(Game_State_runing);
    }
    // The listener writes into this fixture's list. Left registered, it would be called after the
    // fixture is gone.
    ~DistanceTriggerTest() override { kro::BroadcastCenter::removeAllListenersByActions(record); }

    // A trigger of the map at x, its fields set before it wakes.
    template <typename T>
    T* trigger(float x, float radius, const std::function<void(T&)>& setUp = {}) {
        auto* o = eng.createObject("trigger", mapObject);
        // Waking reads the fields, for example to set a picture or look up a text, so the object
        // stays off until the distance and setUp have been applied.
        o->setActive(false);
        o->transform().setPosition({x, 0, 0});
        auto* t = o->addComponent<T>();
        t->m_activedDistance = radius;
        // Runs after the radius is set, so a setUp may still change it, and may add renderers or
        // children to the object.
        if (setUp) setUp(*t);
        o->setActive(true);
        return t;
    }
    void playerAt(float x) {
        // The player jumps to x, with nothing in between, and exactly one frame runs. A trigger
        // that reacts after this call reacted in that frame.
        player->transform().setPosition({x, 0, 0});
        frames(1);
    }
};

TEST_F(DistanceTriggerTest, EnteringAndLeavingTellOncePerApproachAndTheRadiusIsInside) {
    auto* t = trigger<EnableUITrigger>(0, 2, [](EnableUITrigger& e) { e.m_uiNodeName = "btn_Sleeping"; });
    playerAt(5);
    frames(1);  // the trigger finds its map root
    EXPECT_TRUE(events.empty());
    // The distance equals the radius of 2, and this already counts as inside. The step to 1 that
    // follows stays inside and adds no second event.
    playerAt(2);
    playerAt(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].active);
    EXPECT_EQ(events[0].type, GameEvent_Trigger_UINodeEnable);
    EXPECT_EQ(events[0].name, "btn_Sleeping");
    EXPECT_TRUE(events[0].activeEnable);
    // Just over the radius, so this is the leave; going on to 3 tells nothing more.
    playerAt(2.001f);
    playerAt(3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].active);
    EXPECT_FALSE(t->isActive());
}

TEST_F(DistanceTriggerTest, NothingIsToldWhileTheGameDoesNotRunAndTheChangeComesOnTheFirstRunningFrame) {
    trigger<ObjectEnableTrigger>(0, 1);
    auto* switched = eng.createObject("door");
    // The door starts on. With m_toEnable false, entering switches it off, and
    // m_reStateInDisActive brings it back on leaving.
    auto* t = trigger<ObjectEnableTrigger>(10, 1, [switched](ObjectEnableTrigger& o) {
        o.m_Object.reset(switched);
        o.m_toEnable = false;
        o.m_reStateInDisActive = true;
    });
    playerAt(10);
    frames(1);
    EXPECT_TRUE(t->isActive());
    EXPECT_FALSE(switched->activeSelf());
    // The player leaves while the game is stopped. The trigger keeps its old state and notices the
    // distance on the first frame after the game runs again.
    control->setGameState(Game_State_init);
    playerAt(20);
    EXPECT_TRUE(t->isActive()) << "no leave during the pause";
    control->setGameState(Game_State_runing);
    frames(1);
    EXPECT_FALSE(t->isActive());
    EXPECT_TRUE(switched->activeSelf()) << "restored on leaving";
    EXPECT_TRUE(events.empty()) << "object switches tell nobody";
}

TEST_F(DistanceTriggerTest, AFarTriggerRestsAndEntersInTheFrameThePlayerComesAsOneThatNeverRested) {
    auto* door = eng.createObject("door");
    door->setActive(false);
    // Here the door starts off and entering switches it on, so its state shows from outside
    // whether the trigger has really entered.
    auto* t = trigger<ObjectEnableTrigger>(0, 2, [door](ObjectEnableTrigger& o) {
        o.m_Object.reset(door);
        o.m_toEnable = true;
        o.m_reStateInDisActive = true;
    });
    auto* carried = trigger<ObjectEnableTrigger>(30, 2);  // on a body: never rests
    // A body can be moved by the physics at any time, so this trigger keeps testing and does not
    // count as resting.
    carried->gameObject().addComponent<engine::Rigidbody2D>()->m_bodyType = engine::BodyType::Kinematic;
    playerAt(20);
    // The player is 20 units away from a trigger with a radius of 2, far enough for it to go to
    // rest.
    frames(2);
    auto* grid = eng.system<DistanceTriggerGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(t->resting());
    EXPECT_FALSE(carried->resting());
    EXPECT_EQ(grid->restingCount(), 1u);

    // The trigger is resting and the player lands inside it in one jump. It must wake and enter in
    // the same frame, not one later.
    playerAt(1.5f);  // one step from afar into the radius
    EXPECT_TRUE(t->isActive());
    EXPECT_TRUE(door->activeSelf()) << "entered in the frame the player came";
    playerAt(20);
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(door->activeSelf()) << "left as before";
    // The leave itself comes at once; the rest begins only a frame after it.
    frames(1);
    EXPECT_TRUE(t->resting());

    // Moved while it rests (by a script, not a body): within a second it is found where it is now.
    t->transform().setPosition({21, 0, 0});
    // One frame more than a second at 60 frames a second, the longest the grid may take to notice.
    frames(61);
    EXPECT_TRUE(t->isActive());
    EXPECT_TRUE(door->activeSelf());

    // Switched off and on again while resting: it tests again; destroyed: it leaves the grid.
    playerAt(60);
    frames(1);
    ASSERT_TRUE(t->resting());
    // Switching off takes the trigger out of the grid at once, with no frame in between. Left
    // there, the count would include an object that cannot react.
    t->gameObject().setActive(false);
    EXPECT_FALSE(t->resting());
    EXPECT_EQ(grid->restingCount(), 0u);
    t->gameObject().setActive(true);
    frames(1);
    EXPECT_TRUE(t->resting());
    // Destroyed while it rests, so the grid has to drop its entry and must not keep pointing to a
    // dead object.
    eng.destroy(&t->gameObject());
    frames(1);
    EXPECT_EQ(grid->restingCount(), 0u);
}

TEST_F(DistanceTriggerTest, AMapEntranceTellsItsTargetAndItsLeaveCarriesTheSameKeys) {
    trigger<changeMap>(0, 1, [](changeMap& c) {
        c.m_nextMap = "Prefabs/map/CaveOutSide";
        c.m_nextMapName = "key_bigmap_hbsl";
        c.m_posIdx = 1;
        c.m_showEntranceSwitch = true;
    });
    playerAt(0);
    frames(1);
    playerAt(3);
    ASSERT_EQ(events.size(), 2u);
    // Both events are held against the same values. Only visiable differs, true on entering and
    // false on leaving.
    for (const auto& e : events) {
        EXPECT_EQ(e.type, GameEvent_Trigger_mapEntrance);
        EXPECT_EQ(e.mapname, "Prefabs/map/CaveOutSide");
        EXPECT_EQ(e.pos, 1);
        EXPECT_TRUE(e.showSwitch);
        // The trigger sends the text, not the key. The expected text goes through the same lookup,
        // so the test does not depend on loaded messages.
        EXPECT_EQ(e.mapstrname, GameData::getMsgBykeyStr("key_bigmap_hbsl"));
    }
    EXPECT_TRUE(events[0].visiable);
    EXPECT_FALSE(events[1].visiable);
}

TEST_F(DistanceTriggerTest, AnEntranceBoundToAnUnfinishedTaskIsAbsentAndADoneOneUnlocksItsTargetOnce) {
    auto* shownWhenOpen = eng.createObject("bridge");
    // Both objects start off, so each one found on later was switched on by an entrance.
    shownWhenOpen->setActive(false);
    auto* shownWhenShut = eng.createObject("rubble");
    shownWhenShut->setActive(false);
    // Each call makes another entrance with the same target and task, which lets the test repeat a
    // map load.
    auto make = [&] {
        return trigger<changeMap>(0, 1, [&](changeMap& c) {
            c.m_nextMap = "Prefabs/map/Jungle_03";
            c.m_completeTaskIdx = 7;
            c.isAddUnlockMap = true;
            c.m_activedbyEnable.reset(shownWhenOpen);
            c.m_activedbyDisable.reset(shownWhenShut);
        });
    };
    auto* shut = make();
    frames(1);
    // With task 7 open, the entrance switches itself off, shows the object for the shut state and
    // unlocks nothing.
    EXPECT_FALSE(shut->gameObject().activeSelf());
    EXPECT_TRUE(shownWhenShut->activeSelf());
    EXPECT_TRUE(PlayerData::m_curUnlockMap.empty());
    // Waking reads the list of completed tasks, so the task is added before the next two entrances
    // are made.
    PlayerData::m_curCompleteTask.push_back(7);
    make();
    // The second entrance finds its map already unlocked. The list must still hold one entry, not
    // two.
    make();
    frames(1);
    EXPECT_EQ(PlayerData::m_curUnlockMap, std::vector<std::string>{"Prefabs/map/Jungle_03"}) << "unlocked once";
    EXPECT_EQ(PlayerData::m_lastUnLockMap, "Prefabs/map/Jungle_03");
    EXPECT_TRUE(shownWhenOpen->activeSelf());
}

TEST_F(DistanceTriggerTest, AWorkbenchShowsItsLevelsPictureAndTellsItsMarkersIcon) {
    kro::Common::GameLoader::loadControlBenchData(GameData::m_controlBnechData, "ControlBenchData");
    // Returns a setUp for one kind of bench. The kind is captured by value, because the returned
    // function outlives this call.
    auto setUp = [this](ControlBench_type kind) {
        return [this, kind](WorkBenchTrigger& w) {
            w.m_workBench = kind;
            // A look that belongs to no bench level, so the test can tell whether the trigger has
            // changed the picture.
            w.gameObject().addComponent<engine::SpriteRenderer>()->setSprite(engine::Sprite::load("map/CaveOut/rock"));
            auto* marker = eng.createObject("marker", &w.gameObject());
            marker->addComponent<engine::SpriteRenderer>()->setSprite(
                engine::Sprite::load("ui/workbench/cooking_icon_0"));
            marker->setActive(false);
            w.m_pointIcon.reset(marker);
            // Found by its name among the children; the trigger switches it on for a bench that is
            // built.
            auto* fire = eng.createObject("Fire", &w.gameObject());
            fire->setActive(false);
        };
    };
    PlayerData::setWorkBenchLevel(ControlBench_type_cooking, 1);
    // -1 stands for a bench not built yet, while 0 is already its first level with a picture of
    // its own.
    PlayerData::setWorkBenchLevel(ControlBench_type_sewing, -1);
    auto* stove = trigger<WorkBenchTrigger>(0, 1, setUp(ControlBench_type_cooking));
    auto* sewing = trigger<WorkBenchTrigger>(10, 1, setUp(ControlBench_type_sewing));
    auto picture = [](WorkBenchTrigger* w) { return w->gameObject().getComponent<engine::SpriteRenderer>()->sprite(); };
    // The picture is named by kind and level, so cooking at level 1 gives cooking_1. It is there
    // without a frame, set when the trigger wakes.
    EXPECT_EQ(picture(stove), engine::Sprite::load("ui/workbench/cooking_1"));
    EXPECT_TRUE(stove->gameObject().find("Fire")->activeSelf());
    EXPECT_EQ(picture(sewing), engine::Sprite::load("map/CaveOut/rock")) << "not built: the template's look";
    EXPECT_FALSE(sewing->gameObject().find("Fire")->activeSelf());
    PlayerData::setWorkBenchLevel(ControlBench_type_sewing, 0);
    // After this event the picture changes without a frame.
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeBench, .bench = ControlBench_type_sewing}.send();
    EXPECT_EQ(picture(sewing), engine::Sprite::load("ui/workbench/sewing_0"));
    // No event is sent this time. The trigger has to notice the stored level by itself within one
    // frame.
    PlayerData::setWorkBenchLevel(ControlBench_type_cooking, 2);
    frames(1);
    EXPECT_EQ(picture(stove), engine::Sprite::load("ui/workbench/cooking_2")) << "a new level shows at once";

    playerAt(0);
    frames(1);
    EXPECT_TRUE(stove->PointIcon()->activeSelf());
    playerAt(5);
    EXPECT_FALSE(stove->PointIcon()->activeSelf());
    // At x = 5 the player is still 4 units outside the sewing bench's radius, so both events
    // belong to the stove.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].benchidx, ControlBench_type_cooking);
    EXPECT_EQ(events[0].icon, engine::Sprite::load("ui/workbench/cooking_icon_0"));
    EXPECT_FALSE(events[1].active);
    EXPECT_EQ(events[1].benchidx, ControlBench_type_cooking);
    EXPECT_FALSE(events[1].icon) << "the icon goes only with entering";
    // The bench table is static and was filled for this test only.
    GameData::m_controlBnechData = {};
}

TEST_F(DistanceTriggerTest, AOneShotHeadMessageIsToldOnceAndStaysSpentOnTheNextLoad) {
    // The map's data keeps the numbers of spent messages, so it has to exist before a one-shot
    // trigger is used.
    map->m_mapData = std::make_shared<MapData>();
    auto oneShot = [](headOverMsgTrigger& h) {
        // A trigger that does not repeat is known by its m_uuid, and the two triggers made here
        // share number 31.
        h.m_isRepeat = false;
        h.m_uuid = 31;
        h.m_msg = "key_head_caveoutside";
    };
    // The reference turns empty once the object is destroyed, so it can be asked later where a
    // plain pointer could not.
    engine::Ref<headOverMsgTrigger> first(trigger<headOverMsgTrigger>(0, 1, oneShot));
    // The key is replaced by its text on waking, before the player comes near.
    EXPECT_EQ(first->m_msg, GameData::getMsgBykeyStr("key_head_caveoutside")) << "the key's text";
    playerAt(0);
    frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, GameEvent_Trigger_overHeadMsg);
    EXPECT_FALSE(first) << "spent";
    EXPECT_FALSE(map->cheackOverHeadTriggerEnable(31));
    playerAt(5);
    EXPECT_EQ(events.size(), 1u) << "no leave follows";
    // Stands in for the same trigger on a later load. The player is at 5, outside the radius of 1,
    // so it goes because its number is spent and not because it was entered.
    engine::Ref<headOverMsgTrigger> again(trigger<headOverMsgTrigger>(0, 1, oneShot));
    frames(1);
    EXPECT_FALSE(again) << "a later load removes it at once";
}

TEST_F(DistanceTriggerTest, AreaNamesSlideInOncePerLoadThirtyUnitsApartAndOnlyWhileTheGameRuns) {
    // The area tips are shown on the HUD, which exists only after a real start. The areas still
    // hang under the fixture's map, so playerAt moves the player they measure.
    control->InitGame();
    untilRunning();
    GameView* hud = testing_support::hudOf(control);
    ASSERT_NE(hud, nullptr);
    auto tipsY = [hud] {
        std::vector<float> ys;
        // The tips are children of the HUD's first child. Those already marked for destruction are
        // left out, as they stay in the tree until the frame ends.
        for (auto& c : hud->gameObject().children().front()->children())
            if (c->name().find("findAreaTip") == 0 && !c->isDestroying())
                ys.push_back(c->transform().localPosition().y);
        return ys;
    };
    auto area = [this](float x) {
        return trigger<areaDes>(x, 0, [](areaDes& a) {
            // An area takes its reach from m_distance, so the helper's radius is given as 0.
            a.m_distance = 1;
            a.des_EN = "Riverside Woods";
            a.dec_CN = "河边树林";
        });
    };
    areaDes* a = area(100);
    area(102);
    // 0.5 from the first area and 1.5 from the second, so only the first is entered. At 101.5 it
    // is the other way round.
    playerAt(100.5f);
    frames(1);
    playerAt(101.5f);
    // Both tips are up at the same time, and the places 65 and 35 keep them from covering each
    // other.
    EXPECT_EQ(tipsY(), (std::vector<float>{65, 35}));
    EXPECT_EQ(control->floating().areaTipsShown(), 2);
    playerAt(200);
    // Back inside the first area after a real leave. Its isShow mark is set, so no third tip joins
    // the two.
    playerAt(100);
    EXPECT_EQ(tipsY().size(), 2u) << "once per map load";
    EXPECT_EQ(a->isShow, "yes");
    // Waits until both tips have run out; the count of shown tips has to return to 0 with them.
    seconds(4.1f);
    EXPECT_TRUE(tipsY().empty());
    EXPECT_EQ(control->floating().areaTipsShown(), 0);
    area(300);
    // Stopped before the player arrives, so a new area that has not been shown yet still brings no
    // tip.
    control->setGameState(Game_State_init);
    playerAt(300);
    frames(1);
    EXPECT_TRUE(tipsY().empty()) << "no tip before the game runs";
}

}  // namespace
