// Map switching on the real maps: the switch's refusals, one switch at a time, the loading view's
// minimum time in scaled seconds, the arrival at home with its saves in their order, what a switch
// leaves behind of the old map (nothing), and the quick return home's 2 s bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/SpriteRenderer.h"
#include "game/GameLinks.h"
#include "state/PlayerWorld.h"
#include "state/SaveMessages.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "views/hud/bigMap.h"
#include "world/LightPoint2D.h"
#include "world/LoadingView.h"
#include "world/WorldTest.h"
#include "world/returnHome.h"

namespace {

namespace fs = std::filesystem;
using kro::Common::GameData;

// Drives the game controller through map switches from a running start at home, CaveOut, and reads
// the outcome from the controller, the scene's roots, the HUD and the save folder. A switch takes
// two calls, setNextMap to store the target and toNextMap to act on it, and go() pairs them.
// untilSwitched() then steps the engine until the controller stops reporting a switch. Cached map
// states stay in memory between switches and reach the disk on arriving home, so several tests go
// out and come back.
class MapSwitchTest : public testing_support::WorldTest {
protected:
    MapSwitchTest() {
        // Jungle_03 is left out on purpose of use: the refusal test needs a map that is still
        // locked, while the other tests travel between CaveOut and CaveOutSide.
        unlock({"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide",
                "Prefabs/map/CaveOut"});
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 200;
        PlayerData::m_bagData.Slots(10);
        // The start loads a map too and is ignored while another one loads, so the fixture waits
        // until the game runs before a test may switch.
        control->InitGame();
        untilRunning();
        frames(2);
    }
    fs::path slot(const std::string& file) const { return fs::path(kro::Global::mCurSavePath) / file; }
    // Steps until the switch has loaded and let its loading view go; the scaled seconds it took.
    float untilSwitched() {
        // The time is read from the scaled clock while the steps are not scaled. At scale 0.5 a
        // step of 1/60 s adds 1/120 s, so the 600 steps allow 5 scaled seconds, well over the 2 s
        // the loading view needs. The cap ends the loop when a switch hangs, and the caller's
        // checks have to notice that.
        const float from = eng.time().time;
        for (int i = 0; i < 600 && control->isSwitchingMap(); ++i) eng.step(1.0f / 60.0f);
        return eng.time().time - from;
    }
    // pos is the index of the spawn position on the new map. showPick asks for the expedition
    // page, which opens on leaving home but not on leaving a field map.
    void go(const char* path, int32_t pos = 0, bool showPick = false) {
        control->setNextMap(path, pos, false, showPick);
        control->toNextMap();
    }
    int mapsInScene() const {
        int n = 0;
        // A map already marked for destruction can still be listed among the roots, so it is left
        // out of the count.
        for (auto& r : eng.roots())
            if (r->getComponent<MapScript>() && !r->isDestroying()) ++n;
        return n;
    }
};

TEST_F(MapSwitchTest, ASwitchWithoutTargetOrToALockedMapGoesNowhere) {
    ASSERT_EQ(control->curMap(), "CaveOut");
    // No setNextMap came before this call, so there is no target to go to.
    control->toNextMap();
    go("Prefabs/map/Jungle_03");
    // A frame passes first, so that a load begun late would show up in the checks below.
    frames(1);
    EXPECT_FALSE(control->isSwitchingMap());
    EXPECT_FALSE(control->maps().loading());
    EXPECT_EQ(control->curMap(), "CaveOut");
}

TEST_F(MapSwitchTest, OneSwitchLoadsAtATimeAndTheLoadingViewStaysTwoScaledSeconds) {
    // At half speed two scaled seconds take 240 steps instead of 120, so a minimum kept in real
    // time would end at about one scaled second and fail the lower bound.
    engine::Time::setTimeScale(0.5f);
    go("Prefabs/map/CaveOutSide", 1);
    ASSERT_TRUE(control->isSwitchingMap());
    // The request made during the load is dropped, not queued: the switch still ends on
    // CaveOutSide, and the stored target is empty afterwards.
    go("Prefabs/map/CaveOut");
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"a map is loading", "waits"}));
    control->InitGame();
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"a map is loading", "start is ignored"}));
    engine::Ref<engine::GameObject> loading = control->maps().loading();
    EXPECT_TRUE(loading);
    const float took = untilSwitched();
    // The small tolerance absorbs the rounding of the summed frame times. The upper bound leaves
    // 0.1 s, or 12 steps at this speed, for the load and the last frame.
    EXPECT_GE(took, 2 - 1e-3f);
    EXPECT_LT(took, 2.1f);
    EXPECT_FALSE(control->maps().loading());
    frames(1);
    EXPECT_EQ(mapsInScene(), 1);
    EXPECT_EQ(control->curMap(), "CaveOutSide");
    EXPECT_EQ(control->playerControl()->transform().position(), control->mapScript()->getSpawnPosition(1));
    // The finished switch clears both target and spawn index, so a later toNextMap cannot repeat
    // it.
    EXPECT_TRUE(control->maps().nextMap().empty());
    EXPECT_EQ(control->maps().nextMapPos(), 0);
}

TEST_F(MapSwitchTest, ArrivingHomeWritesEveryVisitedMapThenThePlayerSaveAndKeepsHomeCached) {
    go("Prefabs/map/CaveOutSide");
    untilSwitched();
    for (const char* file : {"CaveOut.dat", "CaveOutSide.dat", "gamedata.assets"})
        EXPECT_FALSE(fs::exists(slot(file))) << file << ": arriving on a field map writes nothing";
    // Both states wait in memory, that of the home just left and that of the field map just
    // reached.
    EXPECT_EQ(control->maps().cachedMapData().size(), 2u);

    // The player save tells the teammates last: by then both map files must be there.
    struct Watch final : PlayerWorld {
        std::function<void()> onTeammates;
        bool isRunning() const override { return true; }
        bool canGrantPurchases() const override { return true; }
        bool isAtHome() const override { return true; }
        void grantPurchase(int32_t) override {}
        void saveTeammates() override { onTeammates(); }
    };
    auto watch = std::make_unique<Watch>();
    bool mapsFirst = false;
    // The answer is taken inside the player save, because afterwards the files' mere presence
    // would no longer show their order. The callback refers to a local of this test, so it must
    // not run once the test has ended.
    watch->onTeammates = [&] { mapsFirst = fs::exists(slot("CaveOut.dat")) && fs::exists(slot("CaveOutSide.dat")); };
    PlayerWorld::install(std::move(watch));
    // Two pieces go into the bag before the return, so that the empty count after the arrival
    // proves they were moved.
    PlayerData::m_bagData.addMaterial(9, 2, nullptr);
    go("Prefabs/map/CaveOut", 1, true);
    untilSwitched();
    game::installGameLinks();
    EXPECT_TRUE(mapsFirst);
    EXPECT_TRUE(fs::exists(slot("gamedata.assets")));
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(9), 0) << "the bag went to the storehouse";
    // Of the two cached states the field map's is written and dropped, while home's stays because
    // that map is now the current one.
    ASSERT_EQ(control->maps().cachedMapData().size(), 1u);
    EXPECT_TRUE(control->maps().cachedMapData().contains("CaveOut.dat")) << "home stays cached";
    EXPECT_EQ(control->mapScript()->m_mapData, control->getMapDataByName("CaveOut.dat"));
    EXPECT_EQ(control->playerControl()->transform().position(), control->mapScript()->getSpawnPosition(1));
    auto saved = [this] {
        // The list is read once into a local, so that begin and end belong to the same container.
        const auto shown = toasts();
        return std::count(shown.begin(), shown.end(), std::string("Progress saved!"));
    };
    // The message has to appear between the two checks, and exactly once, although several files
    // were written.
    seconds(1);
    EXPECT_EQ(saved(), 0) << "3.5 s after the arrival";
    seconds(1);
    EXPECT_EQ(saved(), 1);
}

TEST_F(MapSwitchTest, AWriteThatFailsKeepsItsStateAndTellsThePlayer) {
    go("Prefabs/map/CaveOutSide");
    untilSwitched();
    // Opening a folder for writing fails, which breaks this one save and leaves the player save
    // beside it untouched.
    fs::create_directories(slot("CaveOutSide.dat"));  // a folder where the file should go
    go("Prefabs/map/CaveOut");
    untilSwitched();
    // The state may be dropped only after its file is written; dropping it here would lose the
    // visit to that map.
    EXPECT_TRUE(control->maps().cachedMapData().contains("CaveOutSide.dat")) << "kept for the next save";
    EXPECT_TRUE(fs::exists(slot("gamedata.assets"))) << "the player save went through";
    const auto shown = toasts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), GameData::getMsgBykeyStr(SaveMessages::saveFailed)), 1);
    // After a good save the message is up within two seconds of the switch's end, as the test
    // above shows, so four seconds are enough to prove its absence.
    seconds(4);
    for (const auto& t : toasts()) EXPECT_NE(t, "Progress saved!");
}

TEST_F(MapSwitchTest, LeavingHomeWithThePageDueOpensTheExpeditionPageWhoseDepartureLeaves) {
    control->setNextMap("Prefabs/map/CaveOutSide", 0, false, true);
    EXPECT_TRUE(control->maps().opensExpeditionPage());
    // The call uses up the page flag and opens the page in place of the switch. The target stays
    // stored for the page's own departure.
    control->toNextMap();
    EXPECT_FALSE(control->maps().opensExpeditionPage());
    EXPECT_FALSE(control->isSwitchingMap());
    engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
    // The null check lets a missing view fail the assertion below instead of crashing here.
    auto* page = top ? top->getComponent<bigMap>() : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->toPickup);
    frames(1);
    // The page is given no target here, so arriving at CaveOutSide shows that it uses the one
    // stored by setNextMap.
    page->changeMap();
    EXPECT_TRUE(control->isSwitchingMap());
    untilSwitched();
    EXPECT_EQ(control->curMap(), "CaveOutSide");
    control->setNextMap("Prefabs/map/CaveOut", 0, false, true);
    EXPECT_FALSE(control->maps().opensExpeditionPage()) << "only leaving home opens the page";
}

TEST_F(MapSwitchTest, NothingOfTheOldMapOutlivesTheSwitch) {
    // The HUD lives on through the switch, so whatever the old map's triggers changed on it has to
    // be put back explicitly.
    GameView* hud = testing_support::hudOf(control);
    auto* mate = eng.createObject("mate");
    DistanceTriggerEvent{.type = GameEvent_Trigger_teammateTalk, .active = true, .gameobject = mate}.send();
    EXPECT_TRUE(hud->widgets().m_btnTeamHouse->gameObject().activeSelf());
    DistanceTriggerEvent{
        .type = GameEvent_Trigger_UINodeEnable, .active = true, .activeEnable = false, .name = "time_panel"}
        .send();
    EXPECT_FALSE(hud->gameObject().findDeep("time_panel")->activeSelf());
    // The lamp hangs under the old map and goes with it, but its light hole sits in LightManager's
    // static list, which must be emptied separately.
    auto* lamp = eng.createObject("lamp", &control->mapScript()->gameObject())->addComponent<LightPoint2D>();
    LightManager::resumeDarkEft();
    DistanceTriggerEvent{.type = GameEvent_Trigger_lihgt, .active = true, .lightPoint = lamp}.send();
    ASSERT_EQ(LightManager::lightHoles().size(), 1u);
    EXPECT_EQ(LightManager::lightHoles()[0].radius, 200);
    hud->setCollectHandVisiable(true, true);
    control->playerControl()->IsFishing(true);

    // No frame is stepped before the checks, so the cleanup has to happen within toNextMap itself,
    // not when the new map arrives.
    go("Prefabs/map/CaveOutSide");
    EXPECT_FALSE(hud->widgets().m_btnTeamHouse->gameObject().activeSelf());
    EXPECT_TRUE(hud->gameObject().findDeep("time_panel")->activeSelf()) << "the node the map switched goes back";
    EXPECT_TRUE(LightManager::lightHoles().empty());
    EXPECT_FALSE(hud->widgets().m_btnCollectHnad->gameObject().activeSelf());
    EXPECT_FALSE(control->playerControl()->IsFishing());
    EXPECT_FALSE(control->teammates().talkPartner());
    untilSwitched();
}

TEST_F(MapSwitchTest, TheQuickReturnFillsItsBarInTwoSecondsAndThenGoesHome) {
    go("Prefabs/map/CaveOutSide");
    untilSwitched();
    auto* bar = eng.instantiate("Prefabs/returnHome", &control->playerControl()->gameObject());
    testing_support::hudOf(control)->returnHomePanel().follow(bar);
    // The flag is set by hand here, and the countdown has to clear it when it starts the switch.
    kro::Global::m_isQuickBackHome = true;
    auto* countdown = bar->getComponent<returnHome>();
    frames(1);
    EXPECT_EQ(bar->find("caption")->getComponent<engine::TextMesh>()->text(), "Return home...");
    seconds(1);
    // Halfway through the 2 s the filling sprite is half as wide as the one it is compared with;
    // the tolerance covers a frame or so of progress.
    EXPECT_NEAR(countdown->m_spRenderB->size().x, countdown->m_spRenderA->size().x / 2, 0.05f);
    EXPECT_FALSE(control->isSwitchingMap());
    // Together with the first second this makes 2.05 s, just past the end of the bar.
    seconds(1.05f);
    EXPECT_TRUE(control->isSwitchingMap());
    EXPECT_FALSE(testing_support::hudOf(control)->returnHomePanel().countdown());
    EXPECT_FALSE(kro::Global::m_isQuickBackHome);
    untilSwitched();
    EXPECT_EQ(control->curMap(), "CaveOut");
}

}  // namespace
