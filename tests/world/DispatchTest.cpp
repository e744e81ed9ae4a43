// The game controller's bus listener on the real HUD: nothing before the game runs; each distance
// trigger kind reaching its handler; map entrances and the change-map button; the player's bubbles (one
// at a time, the HP and hunger warnings, the bench hint, trigger messages); damage numbers at most one
// per 0.15 s, each deferred one shown once; the camera-shake relay and the timed input block; talk
// triggers, on a trader and on their own.
#include <gtest/gtest.h>

#include "actors/npcs/NpcScript.h"
#include "data/GameLoader.h"
#include "engine/render/TextMesh.h"
#include "state/PlayerDataChangedEvent.h"
#include "story/CinemaTrigger.h"
#include "story/CinemaView.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "world/CameraShakeEvent.h"
#include "world/LightPoint2D.h"
#include "world/MapScript.h"
#include "world/TalkOverHead.h"
#include "world/WorldTest.h"
#include "world/headOverMsgTrigger.h"

namespace {

using kro::Common::GameData;

// Starts a whole game and then either sends the events that triggers and player data send, or
// calls the controller and the triggers directly. The effect is read back from the HUD, the
// controller's parts or the objects in the scene. The constructor's order matters: texts, unlocked
// maps and player values are set before InitGame, and the HUD and player are fetched only once the
// game runs. Texts, cinemas and player data are static and outlive a test, so what a test loads or
// changes there is put back.
class DispatchTest : public testing_support::WorldTest {
protected:
    GameView* hud = nullptr;
    engine::GameObject* player = nullptr;

    DispatchTest() {
        kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg", kro::res_Location_en);
        // Only these maps are open. The entrance test relies on it: CaveOutSide is in the list,
        // Jungle_03 is not.
        unlock({"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide",
                "Prefabs/map/CaveOut"});
        // 300 HP is the full value that the warning test takes its percentages from.
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 200;
        control->InitGame();
        // The HUD and the player control come with the running game, so both pointers are taken
        // after this wait.
        untilRunning();
        hud = testing_support::hudOf(control);
        player = &control->playerControl()->gameObject();
    }
    // The message table is shared by all tests, so the texts must not stay for the next one.
    ~DispatchTest() override { GameData::m_msg.clear(); }

    static void playerData(int32_t type) { PlayerDataChangedEvent{type}.send(); }
    // The texts of the bubbles now over an object.
    static std::vector<std::string> bubbles(engine::GameObject& over) {
        std::vector<std::string> out;
        // Inactive bubbles count too. One marked for destruction stays in the tree until the frame
        // ends, so it is skipped; otherwise a bubble just replaced would be counted beside its
        // successor.
        for (auto* b : over.getComponentsInChildren<TalkOverHead>(true))
            if (!b->gameObject().isDestroying()) out.push_back(b->m_msgText);
        return out;
    }
    std::vector<std::string> numbers() const {
        std::vector<std::string> out;
        // Damage numbers stand at the top of the scene. Matching the start of the name also
        // accepts a suffix such as the one a cloned template gets.
        for (auto& r : eng.roots())
            if (r->name().find("normalDamage") == 0 && !r->isDestroying())
                out.push_back(r->find("damageText")->getComponent<engine::TextMesh>()->text());
        return out;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(DispatchTest, BeforeTheGameRunsEveryEventIsOnlyLogged) {
    // The fixture has already brought the game up, so the state is set back. The same teammate
    // event reaches its handler in the next test, which shows that the state alone stops it here.
    control->setGameState(Game_State_init);
    // Drops what the start of the game logged, so the message found below comes from this event.
    cap.clear();
    auto* mate = eng.createObject("mate");
    DistanceTriggerEvent{.type = GameEvent_Trigger_teammateTalk, .active = true, .gameobject = mate}.send();
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"游戏还未初始化完毕"}));
    EXPECT_FALSE(control->teammates().talkPartner());
    EXPECT_FALSE(hud->widgets().m_btnTeamHouse->gameObject().activeSelf());
}

TEST_F(DispatchTest, EachTriggerKindReachesItsHandler) {
    // workbench 0
    DistanceTriggerEvent bench{.type = GameEvent_Trigger_workbench, .active = true, .benchidx = 3};
    bench.icon = engine::Sprite::load("ui/workbench/cooking_icon_0");
    // The event is sent by hand, with no trigger or distance involved; only the controller's
    // choice by type is tested.
    bench.send();
    EXPECT_EQ(hud->contextButtons().activeBench(), 3);
    // head message 6, over the trigger's parent
    auto* sign = eng.createObject("sign");
    auto* trigger = eng.createObject("msg")->addComponent<headOverMsgTrigger>();
    trigger->m_msg = "Keep out";
    // With a parent set, the bubble belongs to the sign and not to the trigger's own object.
    // Without one it goes over the player, as a later test shows.
    trigger->m_parent.reset(sign);
    DistanceTriggerEvent{.type = GameEvent_Trigger_overHeadMsg, .active = true, .trigger = trigger}.send();
    EXPECT_EQ(bubbles(*sign), Texts{"Keep out"});
    // light 8, a hole of the range in hundreds of pixels, cut to a whole number
    LightManager::resumeDarkEft();
    auto* lamp = eng.createObject("lamp")->addComponent<LightPoint2D>();
    // 1.257 * 100 = 125.7, which is cut to 125; rounding would give 126.
    lamp->m_lightRange = 1.257f;
    DistanceTriggerEvent{.type = GameEvent_Trigger_lihgt, .active = true, .lightPoint = lamp}.send();
    ASSERT_EQ(LightManager::lightHoles().size(), 1u);
    EXPECT_EQ(LightManager::lightHoles()[0].radius, 125);
    // The leave names the same light, and its hole goes with it.
    DistanceTriggerEvent{.type = GameEvent_Trigger_lihgt, .active = false, .lightPoint = lamp}.send();
    EXPECT_TRUE(LightManager::lightHoles().empty());
    // UI node 11: the trigger's state on entering, the opposite on leaving
    auto node = [](bool active) {
        DistanceTriggerEvent{
            .type = GameEvent_Trigger_UINodeEnable, .active = active, .activeEnable = false, .name = "gold_panel"}
            .send();
    };
    node(true);
    EXPECT_FALSE(hud->gameObject().findDeep("gold_panel")->activeSelf());
    node(false);
    EXPECT_TRUE(hud->gameObject().findDeep("gold_panel")->activeSelf());
    // teammate talk 12: the home talk button only at home
    auto* mate = eng.createObject("mate");
    DistanceTriggerEvent{.type = GameEvent_Trigger_teammateTalk, .active = true, .gameobject = mate}.send();
    EXPECT_EQ(control->teammates().talkPartner(), mate);
    // The talk partner is kept in any case, while the button also depends on the current map; the
    // fixture's game starts at home.
    EXPECT_TRUE(hud->widgets().m_btnTeamHouse->gameObject().activeSelf());
    DistanceTriggerEvent{.type = GameEvent_Trigger_teammateTalk, .active = false, .gameobject = mate}.send();
    EXPECT_FALSE(hud->widgets().m_btnTeamHouse->gameObject().activeSelf());
}

TEST_F(DispatchTest, AMapEntranceOffersItsTargetLockedOrOpen) {
    // Sends the entrance event with position and name fixed, so the calls below differ only in
    // target map and visibility.
    auto entrance = [](const char* map, bool visiable) {
        DistanceTriggerEvent{.type = GameEvent_Trigger_mapEntrance,
                             .visiable = visiable,
                             .mapname = map,
                             .pos = 1,
                             .mapstrname = "Woods"}
            .send();
    };
    auto* button = hud->widgets().m_changeMapBtn.get();
    // The lock shows in two places, the interactable flag and the picture of the button's target
    // graphic, so both are compared.
    auto sprite = [button] { return dynamic_cast<engine::ui::Image*>(button->targetGraphic())->sprite(); };
    entrance("Prefabs/map/CaveOutSide", true);
    EXPECT_EQ(control->maps().nextMap(), "Prefabs/map/CaveOutSide");
    EXPECT_EQ(control->maps().nextMapPos(), 1);
    EXPECT_EQ(control->maps().nextMapName(), "Woods");
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(sprite(), engine::Sprite::load("ui/common/battle/battle_bg_28"));
    // Jungle_03 was not unlocked in the constructor. The button still appears with the offer, but
    // cannot be pressed.
    entrance("Prefabs/map/Jungle_03", true);
    EXPECT_FALSE(button->interactable()) << "locked";
    EXPECT_EQ(sprite(), engine::Sprite::load("ui/common/battle/battle_bg_20"));
    // The stored target is cleared even though the button stays visible.
    entrance("", false);
    EXPECT_TRUE(control->maps().nextMap().empty());
    EXPECT_TRUE(button->gameObject().activeSelf()) << "an entrance without a target leaves the button as it was";
    // This leave names a real target, unlike the one before, so it is the task index that keeps
    // the button on.
    PlayerData::curActivedMainTaskIdx = 2;
    entrance("Prefabs/map/CaveOutSide", false);
    EXPECT_TRUE(button->gameObject().activeSelf()) << "unchanged during main task 2";
    // The index is static, so it goes back to -1, no active task, for the tests that follow.
    PlayerData::curActivedMainTaskIdx = -1;
}

TEST_F(DispatchTest, TheChangeMapLessonStopsThePlayerOnceTheThirdMainTaskIsOn) {
    PlayerData::curActivedMainTaskIdx = 3;
    // Switches movement on first, so the stop state checked below comes from the lesson.
    control->playerControl()->MoveStivkActive();
    DistanceTriggerEvent{.type = GameEvent_Trigger_mapEntrance, .visiable = true, .mapname = "Prefabs/map/CaveOutSide"}
        .send();
    EXPECT_TRUE(kro::Global::m_isInTeach);
    EXPECT_EQ(control->playerControl()->m_moveLogic->getCurState(), moveControl::moveState_stop);
    PlayerData::curActivedMainTaskIdx = -1;
}

TEST_F(DispatchTest, ThePlayersBubblesComeOneAtATimeAndTheWarningsPreferHp) {
    PlayerData::m_curHp = 75;  // 25 % of 300
    // Both values are low now, so both warnings would be due; the HP text must win.
    PlayerData::m_curPower = 20;
    playerData(PlayerDataChangedEvent::typeHp);
    EXPECT_EQ(bubbles(*player), Texts{GameData::getMsgByKey(TextKey::key_hplow_tips)});
    // This request comes while the warning is up. It is dropped, not queued: after 3.1 s there is
    // no bubble at all.
    control->showPlayerOverHeadMsg("second", 3);
    EXPECT_EQ(bubbles(*player).size(), 1u) << "one at a time";
    seconds(3.1f);
    EXPECT_TRUE(bubbles(*player).empty());
    // 90 / 300 is 0.3, and the HP warning needs less than that. The power is still 20, so this
    // time the hunger text appears.
    PlayerData::m_curHp = 90;  // exactly 30 %: no HP warning, the hunger one
    playerData(PlayerDataChangedEvent::typePower);
    EXPECT_EQ(bubbles(*player), Texts{GameData::getMsgByKey(TextKey::key_hungry_tips)});
    // Removing the bubble early must also free the place, so that another may be shown without
    // waiting for the old one's time.
    control->desHeadTip();
    frames(1);
    EXPECT_TRUE(bubbles(*player).empty());
    EXPECT_TRUE(control->floating().mayShowHeadTip());
}

TEST_F(DispatchTest, ABenchBuiltAndATriggerMessageReplaceThePlayersBubble) {
    control->showPlayerOverHeadMsg("mine", 3);
    // Level 0 is the first built level. The event that follows only names the bench; the level has
    // to be stored before it is sent.
    PlayerData::setWorkBenchLevel(ControlBench_type_cooking, 0);
    PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeBench, .bench = ControlBench_type_cooking}.send();
    frames(1);
    // "mine" had 3 seconds to run, yet only the bench hint is left, so the hint replaces a bubble
    // instead of being refused like a second message.
    EXPECT_EQ(bubbles(*player), Texts{GameData::getMsgByKey(TextKey::workbenck_build_cook)});
    EXPECT_FALSE(control->floating().headTip()) << "the hint is not the player's own bubble";
    auto* trigger = eng.createObject("msg")->addComponent<headOverMsgTrigger>();
    trigger->m_msg = "Look out";
    DistanceTriggerEvent{.type = GameEvent_Trigger_overHeadMsg, .active = true, .trigger = trigger}.send();
    frames(1);
    const Texts shown = bubbles(*player);
    // Searches the list instead of comparing it whole, so the test does not fix whether the bench
    // hint is still up beside the new message.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Look out"), shown.end());
    seconds(3.1f);
    EXPECT_TRUE(bubbles(*player).empty());
}

TEST_F(DispatchTest, DamageNumbersComeAtMostOneIn015SecondsAndAWaitingOneShowsOnce) {
    // Longer than the 0.15 s gap, so that the first number is not held back by anything earlier.
    seconds(0.2f);
    control->showDamage(5, {0, 0, 0}, "Prefabs/normalDamage", false);
    frames(2);
    // 6 and then 7 arrive within the gap after 5. There is room for one waiting value, and 7 takes
    // the place of 6.
    control->showDamage(6, {0, 0, 0}, "Prefabs/normalDamage", false);
    frames(2);
    control->showDamage(7, {0, 0, 0}, "Prefabs/normalDamage", false);
    EXPECT_EQ(numbers(), Texts{"-5"});
    // A damage of 0 neither shows nor pushes out the waiting 7.
    control->showDamage(0, {0, 0, 0}, "Prefabs/normalDamage", false);
    seconds(0.25f);
    EXPECT_EQ(numbers(), (Texts{"-5", "-7"})) << "the later value waits and shows";
    // 0.25 + 0.6 s and a few frames keep the first number under its one second of life, so both
    // are still there and a repeated "-7" would stand out.
    seconds(0.6f);
    EXPECT_EQ(numbers(), (Texts{"-5", "-7"})) << "and only once";
    seconds(1);
    EXPECT_TRUE(numbers().empty()) << "each rises for a second and goes";
    control->showDamage(8, {0, 0, 0}, "Prefabs/normalDamage", false);
    // Sent in the same frame as 8. The last argument marks an effect number, which skips the gap.
    control->showDamage(9, {0, 0, 0}, "Prefabs/normalDamage", true);
    EXPECT_EQ(numbers(), (Texts{"-8", "-9"})) << "an effect number never waits";
}

TEST_F(DispatchTest, TheCameraShakeIsRelayedAndInputComesBackAfterItsTime) {
    seconds(1.1f);
    CameraShakeEvent{1}.send();
    EXPECT_TRUE(camera->isshakeCameraTwo);
    control->disableInput(3);
    EXPECT_FALSE(hud->getInputEnable());
    // Just before the 3 seconds are over the input is still blocked; 0.2 s later, at 3.1 s, it is
    // free.
    seconds(2.9f);
    EXPECT_FALSE(hud->getInputEnable());
    seconds(0.2f);
    EXPECT_TRUE(hud->getInputEnable());
}

TEST_F(DispatchTest, HanksTalkButtonOpensHisTalkCinema) {
    // Cinemas are loaded by the tests that need them and cleared at their end, because the table
    // is static.
    kro::Common::GameLoader::ParserCinema(GameData::m_cinemaData);
    MapScript* map = control->mapScript();
    ASSERT_NE(map, nullptr);
    engine::GameObject* hank = map->gameObject().find("Hank");
    ASSERT_NE(hank, nullptr);
    auto* talk = hank->getComponent<CinemaTrigger>();
    auto* npc = hank->getComponent<NpcScript>();
    // The trigger is called directly, as if the player had come near. It gives cinema 60 to the
    // trader's script and offers the button.
    talk->OnAtived();
    EXPECT_EQ(npc->m_triggerCinemaIdx, 60);
    ASSERT_TRUE(hud->widgets().m_btnCinema->gameObject().activeSelf()) << "the talk waits for the button";
    // The HUD is still the top view, so nothing has opened before the tap.
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), &hud->gameObject());
    hud->widgets().m_btnCinema->onClick().invoke();
    frames(2);
    engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getComponent<CinemaView>(), nullptr);
    EXPECT_EQ(CinemaView::CinemaIdx(), 60);
    EXPECT_FALSE(hank->isDestroying()) << "a trader's talk repeats";
    // Leaving takes the offer back; the trigger itself has stayed alive and can make it again.
    talk->OnDisActive();
    EXPECT_FALSE(hud->widgets().m_btnCinema->gameObject().activeSelf());
    GameData::m_cinemaData.clear();
}

TEST_F(DispatchTest, AOneShotTalkTriggerShownOnApproachIsSpentForTheSave) {
    MapScript* map = control->mapScript();
    auto* refused = eng.createObject("refused", &map->gameObject())->addComponent<CinemaTrigger>();
    // The same cinema number as the next trigger uses. Only the loaded data differs, so the
    // refusal is due to the missing cinema.
    refused->m_cinemaIdx = 3;  // no cinemas are loaded yet
    refused->m_uuid = 76;
    refused->OnAtived();
    EXPECT_TRUE(map->cheackCinemaTriggerEnable(76)) << "a cinema that does not open spends nothing";
    EXPECT_FALSE(refused->gameObject().isDestroying());
    kro::Common::GameLoader::ParserCinema(GameData::m_cinemaData);
    auto* place = eng.createObject("talk", &map->gameObject());
    // m_directDisplay is left at its default, which shows the talk on approach; the third trigger
    // below switches it off.
    auto* talk = place->addComponent<CinemaTrigger>();
    talk->m_cinemaIdx = 3;
    talk->m_uuid = 77;
    talk->OnAtived();
    EXPECT_FALSE(hud->widgets().m_btnCinema->gameObject().activeSelf()) << "shown at once, not offered";
    // The spent mark is kept by the map under the uuid. Each trigger here has its own number, so
    // one result cannot hide another.
    EXPECT_FALSE(map->cheackCinemaTriggerEnable(77));
    EXPECT_TRUE(place->isDestroying());

    // one offered on the talk button: tapped, it is spent (its talk waits for the first) and the button
    // goes with it
    auto* offered = eng.createObject("offered", &map->gameObject())->addComponent<CinemaTrigger>();
    offered->m_cinemaIdx = 4;
    offered->m_uuid = 78;
    offered->m_directDisplay = false;
    offered->OnAtived();
    ASSERT_TRUE(hud->widgets().m_btnCinema->gameObject().activeSelf());
    hud->widgets().m_btnCinema->onClick().invoke();
    // The tap alone spends the trigger. Its talk has not opened yet, because the first one is
    // still on screen.
    EXPECT_FALSE(map->cheackCinemaTriggerEnable(78));
    EXPECT_FALSE(hud->widgets().m_btnCinema->gameObject().activeSelf()) << "nothing is left to offer";
    GameData::m_cinemaData.clear();
}

}  // namespace
