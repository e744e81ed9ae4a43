// The HUD's controls on its real template: the run/walk button's refusals and toggles, walking back,
// the input blocker (which lets a held stick go), the cancel area's edges, the listeners that can be
// taken off again, and the give and treat buttons' one listener.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"
#include "world/WorldTest.h"

namespace {

// Loads the game view into a test world, attaches it to the control and works its run button,
// sticks and input blocker. Calls on the view and simulated pointer events go in; sprites, toasts,
// stick state and listener counters are read back. The fixture starts with enough power to run and
// counts each change of the run state, so a test can tell a refusal from a toggle.
class GameViewControlsTest : public testing_support::WorldTest {
protected:
    GameView* view = nullptr;
    engine::ui::Image* walkImage = nullptr;
    int changes = 0;  // m_moveBtnChanged raised

    GameViewControlsTest() {
        view = dynamic_cast<GameView*>(kro::UI::UIManager::loadView(kro::UI::ui_view_game, nullptr));
        frames(1);
        control->attachHud(view);  // walking back asks the game's HUD for its sprite
        walkImage = dynamic_cast<engine::ui::Image*>(view->widgets().m_WalkStateBtn->targetGraphic());
        view->addRunBtnDelegate([this] { ++changes; });
        // Well above the 60 that running needs, so a test that wants a refusal has to lower it.
        PlayerData::m_curPower = 200;
    }
    // Texts come in child order, and toasts already being destroyed are skipped, so an exact
    // comparison sees only the live ones.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (auto& c : view->gameObject().find("Canvas")->children())
            if (c->name() == "toastText" && !c->isDestroying())
                out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }
    // Running is read from the picture on the button: the same sprite object as the run image
    // means running.
    bool running() const { return walkImage->sprite() == view->widgets().m_runStateImg; }
};

struct RunCase {
    const char* name;
    float power, stamina;
    const char* toast;  // null: the button toggles
};

class RunRefusals : public GameViewControlsTest, public ::testing::WithParamInterface<RunCase> {};

// A refusal must leave everything as it was: one toast, the walk picture, and no change raised.
TEST_P(RunRefusals, PowerIsTestedFirstThenStamina) {
    const auto& c = GetParam();
    PlayerData::m_curPower = c.power;
    control->stamina().setNaili(c.stamina);
    view->keyRun();
    if (c.toast) {
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        EXPECT_FALSE(running());
        EXPECT_EQ(changes, 0);
    } else {
        EXPECT_TRUE(toasts().empty());
        EXPECT_TRUE(running());
        EXPECT_EQ(changes, 1);
    }
}

// Power 59.9 is refused and 60 passes, while stamina 0 is refused. The two toasts differ only in
// the comma, plain for power and full-width for stamina. With both too low the plain one is
// expected, which proves that power is tested first.
INSTANTIATE_TEST_SUITE_P(PowerAndStamina, RunRefusals,
                         ::testing::Values(RunCase{"PowerBelowSixty", 59.9f, 100, "Insufficient energy,unable to run"},
                                           RunCase{"NoPowerAndNoStamina", 59.9f, 0,
                                                   "Insufficient energy,unable to run"},
                                           RunCase{"NoStamina", 60, 0, "Insufficient energy，unable to run"},
                                           RunCase{"Enough", 60, 5, nullptr}),
                         testing_support::caseName);

TEST_F(GameViewControlsTest, RunTogglesBackAndWalkRaisesOnlyWhenItChangesSomething) {
    view->keyRun();
    view->keyRun();
    EXPECT_FALSE(running());
    EXPECT_EQ(changes, 2);
    // Two toggles made 2 changes and ended in walking, so this call adds none. The run and walk
    // after it bring the count to 4.
    view->keyWalk();
    EXPECT_EQ(changes, 2) << "walking already";
    view->keyRun();
    view->keyWalk();
    EXPECT_FALSE(running());
    EXPECT_EQ(changes, 4);
    kro::Global::m_curLanguage = kro::res_Location_ch;
    PlayerData::m_curPower = 10;
    view->keyRun();
    // The list holds exactly one toast, so the toggles before it raised none.
    EXPECT_EQ(toasts(), std::vector<std::string>{"体力不足，无法奔跑"});
}

TEST_F(GameViewControlsTest, TheBlockerTurnsInputOffAndLetsAHeldStickGo) {
    int ends = 0;
    view->addMoveStickDisActiveDelegate([&ends] { ++ends; });
    auto* input = eng.system<engine::Input>();
    const engine::Vec2 centre = view->widgets().m_moveStick->centre();
    // Each pointer event gets a frame of its own, so the stick sees the press first and then a
    // drag 60 to the right.
    input->pointerDown(1, centre);
    frames(1);
    input->pointerMove(1, centre + engine::Vec2{60, 0});
    frames(1);
    ASSERT_TRUE(view->widgets().m_moveStick->isTouched());
    view->setInputEnable(false);
    // Turning input off twice must not end the move twice; the count stays at 1.
    view->setInputEnable(false);
    EXPECT_FALSE(view->getInputEnable());
    EXPECT_EQ(ends, 1) << "the held stick ends its move";
    EXPECT_FALSE(view->widgets().m_moveStick->isTouched());
    EXPECT_FALSE(view->widgets().m_moveStick->m_keyboardStandIn) << "the keys do not walk under the blocker";
    // The finger lifts while input is still off, so no old press is left over when the blocker
    // goes.
    input->pointerUp(1, centre);
    frames(1);
    view->setInputEnable(true);
    EXPECT_TRUE(view->getInputEnable());
    EXPECT_TRUE(view->widgets().m_moveStick->m_keyboardStandIn);
}

TEST_F(GameViewControlsTest, TheCancelAreaHoldsOnlyPointsStrictlyInside) {
    view->showCancelArea();
    EXPECT_TRUE(view->widgets().m_cancelTrs->activeSelf());
    auto& area = engine::ui::RectTransform::of(*view->widgets().m_cancelTrs);
    const engine::Vec2 c = view->widgets().m_cancelTrs->transform().position().xy();
    // The area's left edge, taken as its centre less half its width.
    const float left = c.x - area.sizeDelta().x / 2;
    // Presses the attack stick at its centre, lets go at the given point, and asks only after a
    // frame has handled the release.
    auto releasedAt = [&](engine::Vec2 p) {
        auto* input = eng.system<engine::Input>();
        input->pointerDown(1, view->widgets().m_atkStick->centre());
        frames(1);
        input->pointerUp(1, p);
        frames(1);
        return view->isAttackStickPosInCancelButton();
    };
    // A release exactly on the edge is outside, and one unit further in is inside.
    EXPECT_FALSE(releasedAt({left, c.y}));
    EXPECT_TRUE(releasedAt({left + 1, c.y}));
    view->disShowCancelArea();
    EXPECT_FALSE(view->widgets().m_cancelTrs->activeSelf());
}

TEST_F(GameViewControlsTest, AListenerTakenOffHearsNoMore) {
    int heard = 0;
    // The same callback object goes to both the add and the remove call, which is how the view
    // finds the listener to take off.
    kro::Callback<> ear([&heard] { ++heard; });
    view->addMoveStickOnActiveDelegate(ear);
    view->widgets().m_moveStick->onMoveStart().invoke();
    view->removeMoveStickOnActiveDelegate(ear);
    view->widgets().m_moveStick->onMoveStart().invoke();
    EXPECT_EQ(heard, 1);
}

TEST_F(GameViewControlsTest, GiveAndTreatRunOnlyTheLastHandlerGiven) {
    std::vector<int> ran;
    view->addGiveClickListener([&ran] { ran.push_back(1); });
    view->addGiveClickListener([&ran] { ran.push_back(2); });
    for (const char* name : {"btn_give", "btn_trea"})
        view->widgets().m_teamPancel->find(name)->getComponent<engine::ui::Button>()->onClick().invoke();
    // Both buttons share one handler and the later one replaces the earlier on each. Two clicks
    // therefore give 2 twice; a 1 in the list would mean the first handler survived.
    EXPECT_EQ(ran, (std::vector<int>{2, 2}));
}

}  // namespace
