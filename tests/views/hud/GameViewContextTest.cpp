// The HUD's context buttons on their real template: what the world's triggers switch on and off, the
// rest rules, the fishing bite ring, the teammate panel and the buttons that stand for a dialog.
#include <gtest/gtest.h>

#include "views/hud/HudTest.h"

namespace {

using kro::UI::UIManager;

// Drives the HUD's context buttons through the view's own calls and checks the result on the
// template's nodes, mostly by path. Calls that stand for world triggers switch a button on or off,
// taps and key calls run what was last attached to it, and simulated seconds carry the animations
// and countdowns on. Game state such as power, rest times, task index and language lives in static
// data, so a test sets the values it depends on before it makes the call.
class GameViewContextTest : public testing_support::HudTest {
protected:
    // An empty string stands for no view at all, so a wrong state shows up as a failed comparison
    // and not as a null dereference.
    std::string topView() const {
        engine::GameObject* o = UIManager::GetCurrViewObj();
        return o ? o->name() : "";
    }
};

TEST_F(GameViewContextTest, TheChangeMapButtonShowsWhetherItsMapIsLocked) {
    auto* button = view->widgets().m_changeMapBtn.get();
    // The first flag is visibility, the second the lock. A locked map keeps its button on screen
    // but makes it dead to taps.
    view->changeMapBtnVisiable(true, true);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(sprite("Canvas/btn_changeMap"), GameView::kMapLocked);
    view->changeMapBtnVisiable(true, false);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(sprite("Canvas/btn_changeMap"), GameView::kMapOpen);
    PlayerData::curActivedMainTaskIdx = 2;  // the tutorial's exit: left as it is
    // The call asks for a hidden, locked button, yet neither flag takes effect at this task index:
    // the button keeps the visible, unlocked state of the call before.
    view->changeMapBtnVisiable(false, true);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_TRUE(button->interactable());
}

TEST_F(GameViewContextTest, TheEntranceChoiceRunsOneActionAndCloses) {
    std::vector<std::string> ran;
    view->showMapEntanceSwitch(
        "Riverside Woods", [&ran] { ran.push_back("go"); }, [&ran] { ran.push_back("map"); });
    EXPECT_TRUE(shown("Canvas/entrance_switch/panel"));
    EXPECT_EQ(text("Canvas/entrance_switch/panel/btn_taret/Text"), "Riverside Woods");
    // The panel is active at once but starts at scale 0, so being shown does not yet mean it can
    // be seen.
    EXPECT_FLOAT_EQ(at("Canvas/entrance_switch/panel")->transform().localScale().x, 0);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(at("Canvas/entrance_switch/panel")->transform().localScale().x, 1) << "scaled in within 0.5 s";
    tap("Canvas/entrance_switch/panel/btn_taret");
    EXPECT_EQ(ran, std::vector<std::string>{"go"});
    EXPECT_FALSE(shown("Canvas/entrance_switch"));
    // Opened again with the same pair of actions. Had the first pair stayed attached, the tap
    // below would add "map" twice and the exact list would not match.
    view->showMapEntanceSwitch(
        "Riverside Woods", [&ran] { ran.push_back("go"); }, [&ran] { ran.push_back("map"); });
    seconds(0.55f);
    tap("Canvas/entrance_switch/panel/btn_ddt");
    EXPECT_EQ(ran, (std::vector<std::string>{"go", "map"})) << "each action once, the old ones gone";
}

TEST_F(GameViewContextTest, TheRestButtonShowsAndHidesOnRequest) {
    const bool before = shown("Canvas/btn_Sleeping");
    // The opposite of the starting state is asked for first, so both calls make a real change
    // whichever way the template starts.
    view->SaveBtnActiveChanged(!before);
    EXPECT_EQ(shown("Canvas/btn_Sleeping"), !before);
    view->SaveBtnActiveChanged(before);
    EXPECT_EQ(shown("Canvas/btn_Sleeping"), before);
}

TEST_F(GameViewContextTest, RestNeeds70PowerAndTenHoursPlusTheLastRest) {
    struct Case {
        const char* name;
        float power;
        int64_t lastRestEnd;
        int32_t lastRestHours;
        int32_t now;
        const char* toast;  // none: the rest dialog opens
    };
    // Five days is 432000 s, or 120 h after a last rest at 0, so in the first case only the power
    // can refuse.
    const int32_t t = 5 * 86400;
    // The wait is 10 h plus the hours last rested, and the toast gives the elapsed time in whole
    // hours, rounded down. After a rest of 4 h the wait is 14 h: 12600 s is 3.5 h and reads 3,
    // 50399 s reads 13, and 50400 s is exactly 14 h and passes. With no rest hours, 35999 s reads
    // 9 of 10 and 36000 s passes.
    for (const Case& c : {
             Case{"power 69.9", 69.9f, 0, 0, t, "Insufficient STA, unable to rest"},
             Case{"3.5 h after a rest of 4 h", 70, t, 4, t + 12600, "It has been:3Wait:14to rest again."},
             Case{"just before 14 h", 70, t, 4, t + 50399, "It has been:13Wait:14to rest again."},
             Case{"14 h after a rest of 4 h", 70, t, 4, t + 50400, nullptr},
             Case{"a new game before 10:00", 70, 0, 0, 35999, "It has been:9Wait:10to rest again."},
             Case{"a new game at 10:00", 70, 0, 0, 36000, nullptr},
         }) {
        PlayerData::m_curPower = c.power;
        PlayerData::m_lastSleepTime = c.lastRestEnd;
        PlayerData::m_lastSleepNum = c.lastRestHours;
        TimeUnit::GameTime.AllTime(c.now);
        view->keySleepBtnClicked();
        if (c.toast) {
            // Only the newest toast counts, since those of earlier cases may still be on the HUD.
            EXPECT_EQ(toasts().back(), c.toast) << c.name;
            EXPECT_EQ(topView(), "GameUI(Clone)") << c.name;
        } else {
            EXPECT_EQ(topView(), "sleepView(Clone)") << c.name;
            // The dialog has to go before the next case, as a refusal is recognised by the HUD
            // being the top view.
            UIManager::DestoryTopWithType(kro::UI::ui_view_dialog_sleepView, false);
            frames(1);
        }
    }
    // Power is still 70 from the last case, so the call gets past the power test and is refused on
    // time, with the same 3 and 14 as above.
    kro::Global::m_curLanguage = kro::res_Location_ch;
    PlayerData::m_lastSleepNum = 4;
    PlayerData::m_lastSleepTime = t;
    TimeUnit::GameTime.AllTime(t + 12600);
    view->keySleepBtnClicked();
    EXPECT_EQ(toasts().back(), "与上一次休息间隔时间太短:3需要:14小时");
}

TEST_F(GameViewContextTest, TheCollectButtonAndItsIcon) {
    auto* button = view->widgets().m_btnCollectHnad.get();
    // The second flag only picks the tint. Without it the icon takes the disabled colour while the
    // button itself still accepts taps.
    view->setCollectHandVisiable(true, false);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_TRUE(view->widgets().m_btnCollectHnadBG->activeSelf());
    EXPECT_EQ(image("Canvas/btn_collect").color(), button->m_disabledColor);
    EXPECT_TRUE(button->interactable()) << "the tool is tested on the tap";
    view->setCollectHandVisiable(true, true);
    EXPECT_EQ(image("Canvas/btn_collect").color(), button->m_normalColor);
    view->setCollectIcon(engine::Sprite::load("ui/item/rusty_axe"));
    EXPECT_EQ(sprite("Canvas/btn_collect"), "ui/item/rusty_axe");
    // A null sprite brings back the default icon, so the tool's icon does not linger.
    view->setCollectIcon(nullptr);
    EXPECT_EQ(sprite("Canvas/btn_collect"), GameView::kCollectIcon);
    view->setCollectHandVisiable(false, false);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_FALSE(view->widgets().m_btnCollectHnadBG->activeSelf());

    int ended = 0;
    view->addMoveStickDisActiveDelegate([&ended] { ++ended; });
    press("Canvas/stick_move", 2);
    view->keyCollect();  // lets go of the held stick, which breaks a gathering off
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(view->widgets().m_moveStick->isTouched());
    // Letting go must not leave the stick switched off, or the player could not walk after
    // gathering.
    EXPECT_TRUE(view->widgets().m_moveStick->enabled());
}

// A second bite gets a whole new window: the old ring is stopped, not completed, so the new ring is
// neither hidden nor missed at once.
TEST_F(GameViewContextTest, TheBiteRingDrainsIn2SecondsAndASecondBiteStartsAfresh) {
    auto& fill = image("Canvas/fish_countdown/njd");
    view->showFishCountDown({0, 0, 0});
    EXPECT_TRUE(shown("Canvas/fish_countdown"));
    EXPECT_FLOAT_EQ(at("Canvas/fish_countdown")->transform().position().x, 480) << "at the camera's centre";
    // 1.5 s of the 2 s window leaves about a quarter of the ring. The bounds are loose, so the
    // exact frame does not matter.
    seconds(1.5f);
    EXPECT_GT(fill.fillAmount(), 0);
    EXPECT_LT(fill.fillAmount(), 0.5f);
    view->showFishCountDown({0, 0, 0});
    EXPECT_TRUE(shown("Canvas/fish_countdown"));
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
    // This is 3 s after the first bite, well past the end of its window. A first countdown still
    // running would have hidden the ring by now.
    seconds(1.5f);
    EXPECT_TRUE(shown("Canvas/fish_countdown"));
    seconds(0.55f);
    EXPECT_FALSE(shown("Canvas/fish_countdown")) << "missed 2 s after the second bite";
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
    view->showFishCountDown({0, 0, 0});
    // Hiding also fills the ring again at once, so the next bite does not begin with a
    // part-drained one.
    view->hideFishCountDown();  // the catch: no missed bite later
    EXPECT_FALSE(shown("Canvas/fish_countdown"));
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
}

TEST_F(GameViewContextTest, TriggerButtonsTakeOneListenerAndTheTeammatePanelItsHalf) {
    int first = 0, second = 0;
    view->addCinemaClickListener([&first] { ++first; });
    view->addCinemaClickListener([&second] { ++second; });
    tap("Canvas/btn_talk");
    // Adding a listener replaces the one before, so a single tap reaches the second alone.
    EXPECT_EQ(std::pair(first, second), std::pair(0, 1));
    view->disCinemaBtn();
    EXPECT_FALSE(shown("Canvas/btn_talk"));
    // Hiding the button drops its listener too, so no action of a trigger already left stays
    // attached.
    EXPECT_EQ(view->widgets().m_btnCinema->onClick().listenerCount(), 0u);

    view->showTeamerState(true);
    // With true the panel offers treatment and shows the HP part; with false it offers giving and
    // shows the power part. The two halves swap and are not shown together.
    for (auto [child, on] : {std::pair{"btn_trea", true}, std::pair{"btn_exit", true}, std::pair{"btn_give", false},
                             std::pair{"disHP", true}, std::pair{"disPower", false}})
        EXPECT_EQ(shown(std::string("Canvas/team_panel/") + child), on) << child;
    view->showTeamerState(false);
    EXPECT_TRUE(shown("Canvas/team_panel/btn_give"));
    EXPECT_TRUE(shown("Canvas/team_panel/disPower"));
    tap("Canvas/team_panel/btn_exit");
    EXPECT_FALSE(shown("Canvas/team_panel"));

    view->WorckBenchActiveChanged(ControlBench_type_cooking, true, engine::Sprite::load("ui/workbench/cooking_0"));
    EXPECT_EQ(view->contextButtons().activeBench(), ControlBench_type_cooking);
    EXPECT_EQ(sprite("Canvas/btn_workbench"), "ui/workbench/cooking_0");
    EXPECT_TRUE(view->widgets().m_workBenctBtnBg->activeSelf());
    // Hiding passes the type none, but that value is not stored: activeBench still names the bench
    // shown last.
    view->WorckBenchActiveChanged(ControlBench_type_none, false, nullptr);
    EXPECT_FALSE(shown("Canvas/btn_workbench"));
    EXPECT_EQ(view->contextButtons().activeBench(), ControlBench_type_cooking) << "the last bench stays";

    view->setUINodeEnable("btn_Sleeping", true);  // the first node of the name, depth first
    EXPECT_TRUE(shown("Canvas/btn_Sleeping"));
    // An unknown name is simply ignored; the test only needs the call to return.
    view->setUINodeEnable("no such node", true);
    view->setUINodeEnable("Text", false);  // only the first "Text" of the HUD
    // activeSelf reads the node's own flag, so the check holds even if a parent is hidden. The
    // second node of the same name has to keep its flag.
    EXPECT_FALSE(at("Canvas/stick_atk/cancel_area/Text")->activeSelf());
    EXPECT_TRUE(at("Canvas/team_panel/btn_give/Text")->activeSelf());
}

TEST_F(GameViewContextTest, TheBagAndHeadButtonsOpenOneDialogForTheirPlace) {
    view->setBagBtnShowBag();
    // The storehouse listener takes the place of the bag's. A count of 2 on either button would
    // mean one tap opens two dialogs.
    view->setBagBtnShowStoreHouse();
    for (auto* button : {view->widgets().m_btnBag.get(), view->widgets().m_headBut.get()})
        EXPECT_EQ(button->onClick().listenerCount(), 1u);
    view->keyMinMap();  // before task 3 the map is locked
    EXPECT_EQ(toasts().back(), "Map not unlocked!");
}

}  // namespace
