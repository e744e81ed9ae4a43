// The game controller's start-up chain on the real content: the first map by the unlocked maps, the
// chain's steps and frames, what onInitFinished wires and sets, and the starts it refuses.
#include <gtest/gtest.h>

#include "data/GameLoader.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/CustomButtonTwo.h"
#include "state/playerMaterialManager.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "support/TestTasks.h"
#include "world/LoadingView.h"
#include "world/WorldTest.h"

using kro::Global;

namespace {

// One row gives the unlocked maps and the whole decision expected for them. The rows are filled by
// position, so the order of the fields, above all of the four flags, must match the initialisers
// below.
struct FirstMapCase {
    const char* name;
    std::vector<std::string> unlocked;
    const char* path;
    bool home, tutorial, saveFirst;
    bool restartsPrologue;  // the current slot's prologue map states go
};

class FirstMapTable : public ::testing::TestWithParam<FirstMapCase> {};

TEST_P(FirstMapTable, TheFirstRowThatHoldsWins) {
    const auto& c = GetParam();
    const auto first = GameControl::chooseFirstMap(c.unlocked);
    EXPECT_EQ(first.path, c.path);
    EXPECT_EQ(first.home, c.home);
    EXPECT_EQ(first.tutorial, c.tutorial);
    EXPECT_EQ(first.saveFirst, c.saveFirst);
    EXPECT_EQ(first.restartsPrologue, c.restartsPrologue);
}

// The furthest progress wins, not the order of the list. With the cave exit unlocked the game
// starts at home, in the safe room if that is unlocked too and otherwise in the cave. Without it,
// an unlocked boat leads to the landing, an unlocked tutorial to the boat, and anything less to
// the tutorial. The landing map alone counts as no progress, which the fresh game row shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstMapTable,
    ::testing::Values(
        FirstMapCase{"CaveExitGoesHome",
                     {"Prefabs/map/Seaside_01", "Prefabs/map/CaveOutSide"},
                     "Prefabs/map/CaveOut",
                     true,
                     false,
                     false,
                     false},
        FirstMapCase{"SafeRoomWhenUnlocked",
                     {"Prefabs/map/CaveOutSide", "Prefabs/map/SafeRoom"},
                     "Prefabs/map/SafeRoom",
                     true,
                     false,
                     false,
                     false},
        FirstMapCase{
            "CaveExitBeforeTheTutorial", {"Prefabs/map/CaveOutSide"}, "Prefabs/map/CaveOut", true, false, false, false},
        FirstMapCase{"FreshGameTutorial", {"Prefabs/map/Seaside_01"}, "Prefabs/map/Tutorial", false, true, false, true},
        FirstMapCase{"NoMapsTutorial", {}, "Prefabs/map/Tutorial", false, true, false, true},
        FirstMapCase{"TutorialDoneBoat",
                     {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial"},
                     "Prefabs/map/Boat",
                     false,
                     true,
                     true,
                     true},
        FirstMapCase{"BoatDoneLanding",
                     {"Prefabs/map/Tutorial", "Prefabs/map/Boat"},
                     "Prefabs/map/Seaside_01",
                     false,
                     false,
                     true,
                     true},
        FirstMapCase{"ARepeatedEntryChangesNothing",
                     {"Prefabs/map/Tutorial", "Prefabs/map/Tutorial", "Prefabs/map/Seaside_01"},
                     "Prefabs/map/Boat",
                     false,
                     true,
                     true,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts the controller on real content and looks at the scene's root objects, so that a player or
// map left over from an earlier start shows up in the counts.
class GameControlStartupTest : public testing_support::WorldTest {
protected:
    engine::GameObject* player() const { return &control->playerControl()->gameObject(); }
    // Objects already marked for destruction can still be among the roots and are left out, or a
    // game that was just replaced would count twice. The test is a plain function pointer, so the
    // lambdas passed to it cannot capture.
    int countOf(bool (*test)(engine::GameObject&)) const {
        int n = 0;
        for (auto& root : eng.roots()) n += !root->isDestroying() && test(*root);
        return n;
    }
    int players() const {
        return countOf([](engine::GameObject& o) { return o.getComponent<PlayerLogic>() != nullptr; });
    }
    int maps() const {
        return countOf([](engine::GameObject& o) { return o.getComponent<MapScript>() != nullptr; });
    }
};

TEST_F(GameControlStartupTest, ANewGameStartsOnTheTutorialMapInTutorialMode) {
    unlock({"Prefabs/map/Seaside_01"});
    // The call only begins the chain: the state is still init when it returns, and the player, map
    // and HUD come on later frames.
    control->InitGame();
    EXPECT_EQ(control->gameState(), Game_State_init);
    EXPECT_TRUE(Global::m_isInTeach);
    EXPECT_FALSE(control->maps().loading()) << "no loading view in the tutorial";
    untilRunning();
    ASSERT_EQ(control->gameState(), Game_State_runing);
    // Both loads are announced before either is over. The player ends first, then the teammates'
    // step, and the map last, so whatever runs at the end of the map step can count on the player
    // being there.
    EXPECT_EQ(loadingSteps(), (std::vector<std::string>{"start load player", "start load Map", "loadPlayer over",
                                                        "TeamPlayer load over", "loadMap over"}));
    ASSERT_TRUE(control->mapScript());
    // The object carries the suffix of an instantiated template, while the controller keeps the
    // bare map name.
    EXPECT_EQ(control->mapScript()->gameObject().name(), "Tutorial(Clone)");
    EXPECT_EQ(control->curMap(), "Tutorial");
    // The map must refer to the very player the controller loaded, not merely to one of the same
    // kind.
    EXPECT_EQ(control->mapScript()->m_PlayerRole.get(), player());
    ASSERT_TRUE(control->mapScript()->m_teachPosition);
    EXPECT_EQ(player()->transform().position(), control->mapScript()->m_teachPosition->transform().position())
        << "before the move lesson, at the map's teach position";
    ASSERT_TRUE(control->hud());
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), &testing_support::hudOf(control)->gameObject());
    EXPECT_TRUE(clock->m_IsGameTimePause) << "the tutorial keeps the clock paused";
    EXPECT_EQ(WeatherUnit::getWeather(), WeatherType_none) << "and the weather unstarted";
    // The message is built only when the check fails, and then at least one line has been
    // captured, so reading the first one is valid.
    EXPECT_EQ(cap.count(engine::log::Level::error), 0) << cap.lines().front().text;
}

TEST_F(GameControlStartupTest, AResumedGameWithTheCaveExitOpenStartsAtHomeBehindTheLoadingView) {
    // A real material is needed for the bag, so the table is filled from the content before
    // anything is added.
    kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
    unlock({"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide",
            "Prefabs/map/CaveOut"});
    // The bag gets room first; the check on the next lines needs the three pieces to go in.
    PlayerData::m_bagData.Slots(10);
    // Any material will do, so the first id in the table is taken rather than a fixed one.
    const int32_t wood = kro::Common::GameData::m_materialData.begin()->first;
    ASSERT_TRUE(PlayerData::m_bagData.addMaterial(wood, 3, nullptr));
    control->InitGame();
    EXPECT_FALSE(Global::m_isInTeach);
    ASSERT_TRUE(control->maps().loading());
    // The controller lets go of the loading view before the view itself is destroyed. This
    // separate reference follows the object through its exit and turns empty when it is gone.
    engine::Ref<engine::GameObject> loading = control->maps().loading();
    untilRunning();
    EXPECT_EQ(control->curMap(), "CaveOut");
    EXPECT_TRUE(control->isInHome());
    EXPECT_FALSE(control->maps().loading());
    EXPECT_TRUE(LightManager::isCloseEft);
    EXPECT_FALSE(clock->m_IsGameTimePause);
    EXPECT_EQ(WeatherUnit::getWeather(), WeatherType_sunday);
    EXPECT_TRUE(PlayerData::m_bagData.m_normalGoods.empty()) << "the bag goes into the storehouse at home";
    // An empty bag alone could also mean lost goods, so the storehouse has to hold something as
    // well.
    EXPECT_FALSE(playerMaterialManager::Intance().AllMaterals().empty());
    seconds(1.1f);
    EXPECT_FALSE(loading) << "the loading view is gone a second after its exit";
    // The table is static and outlives the test, so it is emptied for the tests that follow.
    kro::Common::GameData::m_materialData.clear();
}

TEST_F(GameControlStartupTest, TheMapComesAFrameAfterThePlayerAndTheHudWithTheMap) {
    // Counted in frames: after the call there is nothing yet, after frame 1 the player, after
    // frame 2 the map, the HUD and the running state.
    control->InitGame();
    EXPECT_FALSE(control->playerControl()) << "the player's template loads on a later frame";
    frames(1);
    ASSERT_TRUE(control->playerControl());
    EXPECT_FALSE(control->mapScript());
    frames(1);
    EXPECT_TRUE(control->mapScript());
    EXPECT_TRUE(control->hud()) << "without teammates the HUD opens with the map";
    EXPECT_EQ(control->gameState(), Game_State_runing);
}

TEST_F(GameControlStartupTest, EachTeammateTakesAFrameOfItsOwnInListOrder) {
    // Starts a whole game with the given teammates and returns how many frames it took to run. The
    // list is set before the start because the chain reads it, and the log is cleared so that it
    // holds the lines of the latest start only.
    auto framesToRun = [this](std::vector<std::string> mates) {
        PlayerData::m_teammates = std::move(mates);
        cap.clear();
        control->InitGame();
        return untilRunning();
    };
    const int alone = framesToRun({});
    const int withTwo = framesToRun({"Prefabs/teammate/First", "Prefabs/teammate/Second"});
    // Neither name has a template, yet each still costs its frame. A teammate that cannot be
    // loaded delays the start by one frame and does not stop it.
    EXPECT_EQ(withTwo, alone + 2);
    std::vector<std::string> missing;
    for (const auto& l : cap.lines())
        if (l.text.find("no object template") != std::string::npos) missing.push_back(l.text);
    // A failure here ends the test, since the next two checks index into the list.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find("First"), std::string::npos);
    EXPECT_NE(missing[1].find("Second"), std::string::npos);
}

TEST_F(GameControlStartupTest, TheHudIsWiredToThePlayerAndTheController) {
    control->InitGame();
    untilRunning();
    GameView* view = testing_support::hudOf(control);
    ASSERT_NE(view, nullptr);
    PlayerLogic* player = control->playerControl();
    ASSERT_NE(player, nullptr);
    moveControl* mover = player->m_moveLogic.get();
    ASSERT_NE(mover, nullptr);
    EXPECT_FALSE(view->widgets().m_atkStick->endMoveAtCentre()) << "only letting go ends an attack";
    EXPECT_TRUE(view->widgets().m_moveStick->endMoveAtCentre());
    // Exactly one listener per button: none would leave it dead, and two would run its action
    // twice on one tap.
    for (auto* button :
         {view->widgets().m_btnCollectHnad.get(), view->widgets().m_changeMapBtn.get(),
          view->widgets().m_minMapBtn.get(), view->widgets().m_btnTeamMate.get(), view->widgets().m_btnTeamHouse.get()})
        EXPECT_EQ(button->onClick().listenerCount(), 1u) << button->gameObject().name();

    // The move stick's touch: the player walks, the move lesson ends, and fishing stops.
    EXPECT_FALSE(PlayerData::isTeachComplete(0));
    // Fishing is switched on first, so that the stick's touch has something to end.
    player->IsFishing(true);
    view->widgets().m_moveStick->onMoveStart().invoke();
    EXPECT_EQ(mover->getCurState(), moveControl::moveState_normal);
    EXPECT_TRUE(PlayerData::isTeachComplete(0));
    EXPECT_FALSE(player->IsFishing());
    // A full push to the right; the frames let the movement reach the physics body before its
    // velocity is read.
    view->widgets().m_moveStick->onMove().invoke({1, 0});
    frames(2);
    EXPECT_GT(player->gameObject().getComponent<engine::Rigidbody2D>()->velocity().x, 1);
    view->widgets().m_moveStick->onMoveEnd().invoke();
    EXPECT_EQ(mover->getCurState(), moveControl::moveState_stop);
    // The run/walk button's event: while standing the player only chooses the mode of the next move.
    auto* image = dynamic_cast<engine::ui::Image*>(view->widgets().m_WalkStateBtn->targetGraphic());
    // The button's picture carries the choice: the handler sets running when the run sprite is
    // shown and walking when the walk sprite is. The test therefore swaps the sprite before it
    // raises the event.
    image->setSprite(view->widgets().m_runStateImg);
    view->invokeMoveBut();
    EXPECT_TRUE(mover->isRuning());
    // Choosing a mode must not set a standing player in motion.
    EXPECT_EQ(mover->getCurState(), moveControl::moveState_stop);
    image->setSprite(view->widgets().m_walkStateImg);
    view->invokeMoveBut();
    EXPECT_FALSE(mover->isRuning());
    // The attack stick's end hides its cancel area.
    view->widgets().m_cancelTrs->setActive(true);
    // The area was shown on the line before, so the check after this proves that the event hid it.
    view->widgets().m_atkStick->onMoveEnd().invoke();
    EXPECT_FALSE(view->widgets().m_cancelTrs->activeSelf());
    // The walk/run toggle asks the controller for its HUD.
    ASSERT_TRUE(kro::UI::CustomButtonTwo::s_findHud);
    EXPECT_EQ(kro::UI::CustomButtonTwo::s_findHud(), view);
}

TEST_F(GameControlStartupTest, ASecondStartWhileOneRunsIsRefusedAndALaterOneReplacesTheGame) {
    // The second call comes while the state is still init. It logs a warning and leaves the
    // running chain alone, so one player and one map come out of two calls.
    control->InitGame();
    control->InitGame();
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"already starting"}));
    untilRunning();
    // These frames give a wrongly started second chain time to add its objects before they are
    // counted.
    frames(2);
    EXPECT_EQ(players(), 1);
    EXPECT_EQ(maps(), 1);

    // The reference turns empty when the old HUD is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<GameView> oldHud(testing_support::hudOf(control));
    // Once the game runs, another start is accepted and takes its place.
    control->InitGame();
    EXPECT_EQ(control->gameState(), Game_State_init);
    // Until the new game runs, the bus reaches nothing of the controller: the old HUD is not refreshed.
    PlayerData::m_curHp = 12;
    // The same message is sent twice in this test, now while the new game loads and later when it
    // runs. Only the second may change a HUD.
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_PlayerDataChanged, [] {
        auto b = kro::DataBundle::getDefaultBundle();
        b->setValue("type", 4);
        return b;
    }());
    auto hpText = [](GameView* v) {
        return v->widgets().m_headicon->find("txt_hp")->getComponent<engine::ui::Text>()->text();
    };
    // The state already holds 12, so the old text shows that the message did not arrive.
    EXPECT_EQ(hpText(oldHud.get()), "0/300");
    untilRunning();
    frames(2);
    EXPECT_EQ(players(), 1);
    EXPECT_EQ(maps(), 1);
    EXPECT_FALSE(oldHud);
    // The new HUD reads the state when it opens: 12 appears without a further message.
    EXPECT_EQ(hpText(testing_support::hudOf(control)), "12/300");
    PlayerData::m_curHp = 20;
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_PlayerDataChanged, [] {
        auto b = kro::DataBundle::getDefaultBundle();
        b->setValue("type", 4);
        return b;
    }());
    EXPECT_EQ(hpText(testing_support::hudOf(control)), "20/300") << "a running game's HUD follows the player state";
}

TEST_F(GameControlStartupTest, AMissingSpawnPointFallsBackToSpawnPointZeroThenToTheCentre) {
    // The map is built by hand, with a centre and at first no spawn points, so that each stage of
    // the fallback is met in turn.
    auto* root = eng.createObject("map");
    auto* spawn = eng.createObject("spawn0", root);
    spawn->transform().setPosition({2, 3, 0});
    auto* map = root->addComponent<MapScript>();
    map->m_mapCenter = {5, 6};
    // With an empty list even index 0 is missing, and the centre becomes a position with z 0.
    EXPECT_EQ(map->getSpawnPosition(0), (engine::Vec3{5, 6, 0}));
    map->m_roleInitPosstion.emplace_back(spawn);
    // Cleared so that the count below covers the valid lookup alone.
    cap.clear();
    EXPECT_EQ(map->getSpawnPosition(0), (engine::Vec3{2, 3, 0}));
    EXPECT_EQ(cap.count(engine::log::Level::warning), 0);
    // The list has one entry. 1 is the first index past its end, 7 lies far beyond it, and -1 must
    // not be used as an index at all; all three give entry 0 and not the centre.
    for (int32_t bad : {1, -1, 7}) EXPECT_EQ(map->getSpawnPosition(bad), (engine::Vec3{2, 3, 0})) << bad;
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no spawn point 7"}));
}

TEST_F(GameControlStartupTest, TheEditModeStartsAtOnceOnTheMapPlacedInTheScene) {
    // In this mode the controller finds the map and the role in the scene and loads neither, so
    // both must stand there before it is created.
    auto* mapObject = eng.instantiate("Prefabs/map/SafeRoom");
    // Placed off the origin, so that the controller's move back to it can be seen.
    mapObject->transform().setPosition({4, 4, 0});
    auto* role = eng.instantiate("Prefabs/role");
    // The fixture's own controller goes first, with a frame for its removal, so that the new one
    // is alone in the scene.
    eng.destroy(&control->gameObject());
    frames(1);
    // The mode is needed only while the component is being added. It is global, so it is put back
    // at once, before a check can fail and leave it set.
    Global::m_runingMode = kro::Game_RuningMode_Edit;
    auto* edit = eng.createObject("GameControl")->addComponent<GameControl>();
    Global::m_runingMode = kro::Game_RuningMode_Release;
    EXPECT_EQ(edit->gameState(), Game_State_runing) << "in the same call";
    EXPECT_EQ(mapObject->transform().position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(edit->curMap(), "SafeRoom");
    EXPECT_EQ(edit->playerControl(), role->getComponent<PlayerLogic>());
    // Lessons 0 to 14 all count as done, so none of them starts in this mode.
    for (int32_t lesson = 0; lesson < 15; ++lesson) EXPECT_TRUE(PlayerData::isTeachComplete(lesson)) << lesson;
    EXPECT_EQ(Global::mCurSavePath, Global::mSavePath[0]);
}

// The development shortcut on the camera: the controller's first frame marks the tasks below it done;
// by default it marks none.
TEST_F(GameControlStartupTest, TheCamerasTestTaskMarksTheTasksBelowItDone) {
    for (int32_t id = 1; id <= 4; ++id) testing_support::addTask(id, kro::taskTarget_Type_goTargetPos, false, -1);
    EXPECT_TRUE(PlayerData::getAllCompleteTask().empty());
    eng.destroy(&control->gameObject());
    frames(1);
    // Set before the new controller exists, because the value is read on that controller's first
    // frame.
    camera->m_TestTaskIdx = 4;
    for (int32_t task = 1; task <= 4; ++task) testing_support::addTask(task, kro::taskTarget_Type_none, false, -1);
    eng.createObject("GameControl")->addComponent<GameControl>();
    frames(1);
    // With 4 set, tasks 1, 2 and 3 are done and task 4 itself stays open.
    EXPECT_EQ(PlayerData::getAllCompleteTask(), (std::vector<int32_t>{1, 2, 3}));
    // The tasks live in a static table and would otherwise reach the next test.
    kro::Common::GameData::m_taskData.clear();
}

}  // namespace
