/*
 * Tests the stack of views behind the manager: what opens, what closes, who has the focus and who
 * draws on top. Opening a dialog puts it above the current view, while a full-screen view clears
 * the stack first. The focus passes with an "out" from the old view and an "in" from the new one,
 * which the test views write to a shared log that takeLog() reads and empties. Draw order comes
 * from a static counter that starts again when the stack is cleared. Closed views leave the stack
 * at once but are destroyed with the next frame, so tests run a frame before checking that they
 * are gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ViewFixture.h"
#include "support/CaseName.h"

using namespace kro::UI;
using Strings = std::vector<std::string>;

namespace {

class UIManagerTest : public testing_support::ViewFixture {
protected:
    // [bottom: StartView, SaveView, ShopView], the first frames run, the log emptied.
    void openThree() {
        makeManager();
        save = dialog(ui_view_dialg_save);
        shop = dialog(ui_view_dialg_shopView);
        // A view takes a new draw number in its first frame; running it here keeps that from
        // changing the order in the middle of a test.
        frames(1);
        takeLog();
    }
    // Refs, because the tests check that these turn false after the views are destroyed.
    engine::Ref<testing_support::TestView> save, shop;
};

TEST_F(UIManagerTest, TheManagerOpensTheTitleScreenAsItIsMade) {
    makeManager();
    EXPECT_EQ(stack(), Strings{"StartView"});
    EXPECT_TRUE(topView()->IsFocusView());
    // Opening a view uses up the request, so a later load without a kind finds nothing waiting.
    EXPECT_EQ(manager->NextView(), ui_view_none);
    EXPECT_EQ(UIManager::instance.get(), manager);
}

TEST_F(UIManagerTest, TheManagerOpensNothingInEditMode) {
    kro::Global::m_runingMode = kro::Game_RuningMode_Edit;
    makeManager();
    EXPECT_TRUE(stack().empty());
    // The title screen stays requested although it was not opened.
    EXPECT_EQ(manager->NextView(), ui_view_mian);
}

TEST_F(UIManagerTest, ASecondDialogTakesTheFocusAndDrawsAbove) {
    makeManager();
    auto* a = dialog(ui_view_dialg_save);
    auto* b = dialog(ui_view_dialg_shopView);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView", "ShopView"}));
    EXPECT_EQ(takeLog(), (Strings{"StartView:in", "StartView:out", "SaveView:in", "SaveView:out", "ShopView:in"}));
    EXPECT_TRUE(b->IsFocusView());
    EXPECT_FALSE(a->IsFocusView());
    // Numbers are handed out from 0 in order of opening: StartView 0, SaveView 1, ShopView 2.
    EXPECT_EQ(a->order(), 1);
    EXPECT_EQ(b->order(), 2);
    EXPECT_EQ(a->m_uiType, ui_view_dialg_save);
    EXPECT_EQ(manager->mNextDialg, ui_view_none);

    frames(1);  // each view's first frame takes a number too
    EXPECT_GT(b->order(), a->order());
    // Three numbers went to the openings and three to the first frames, so 0 to 5 are used and 6
    // is next.
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 6);

    UIManager::DestoryCurActived();
    EXPECT_EQ(takeLog(), (Strings{"ShopView:out", "SaveView:in"}));
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView"}));
    EXPECT_TRUE(a->IsFocusView());
    // Getting the focus back takes a fresh number, which keeps the top view above everything
    // numbered earlier.
    EXPECT_EQ(a->order(), 6);
    // Can still be taken here, as the closed view lives until the next frame.
    engine::Ref<BaseUI> gone(b);
    frames(1);
    EXPECT_FALSE(gone);
}

TEST_F(UIManagerTest, AFullScreenViewReplacesEveryView) {
    openThree();
    engine::Ref<BaseUI> start(manager->m_views.front().get());
    auto p = std::make_shared<uiParam>();
    auto* game = dynamic_cast<testing_support::TestView*>(UIManager::loadView(ui_view_game, p));
    ASSERT_NE(game, nullptr);
    // Views close from the top down, and those uncovered on the way get no "in", since they are
    // closing too.
    EXPECT_EQ(takeLog(), (Strings{"ShopView:out", "SaveView:out", "StartView:out", "GameUI:in"}));
    EXPECT_EQ(stack(), Strings{"GameUI"});
    EXPECT_EQ(UIManager::GetCurrViewObj(), &game->gameObject());
    EXPECT_EQ(game->order(), 0);  // the counter started again
    // The bag is attached as soon as the view is loaded, but initView receives it in the first
    // frame, so the two are checked on either side of it.
    EXPECT_EQ(game->ParamSession(), p);
    EXPECT_EQ(manager->NextView(), ui_view_none);

    frames(1);
    EXPECT_FALSE(start);
    EXPECT_FALSE(save);
    EXPECT_FALSE(shop);
    EXPECT_EQ(game->inits, 1);
    EXPECT_EQ(game->initParam, p);
    EXPECT_EQ(game->order(), 1);
}

TEST_F(UIManagerTest, AKindWithoutADialogTemplateOpensNothing) {
    makeManager();
    auto* a = dialog(ui_view_dialg_save);
    takeLog();
    // Kinds that have no dialog at all fail quietly; those whose template is missing or unusable
    // log a warning or an error.
    struct Case {
        ui_view kind;
        bool logs;
    };
    // taskView has no template in the tests' data; the bag's template has no view on its root.
    for (Case c :
         {Case{ui_view_loading, false}, Case{ui_view_none, false}, Case{ui_view_max, false},
          Case{static_cast<ui_view>(99), false}, Case{ui_view_game, false}, Case{ui_view_view_startCinema, false},
          Case{ui_view_dialg_taskView, true}, Case{ui_view_dialg_bag, true}}) {
        engine::log::Capture cap;
        EXPECT_EQ(UIManager::LoadDialg(c.kind, nullptr), nullptr) << c.kind;
        // The requested kind is remembered even when nothing opens, so mNextDialg does not tell
        // whether a dialog is showing.
        EXPECT_EQ(manager->mNextDialg, c.kind);
        EXPECT_EQ(cap.count(engine::log::Level::error) + cap.count(engine::log::Level::warning) > 0, c.logs) << c.kind;
        EXPECT_EQ(stack(), (Strings{"StartView", "SaveView"}));
        EXPECT_TRUE(a->IsFocusView());
    }
    EXPECT_TRUE(takeLog().empty());
    frames(1);
    EXPECT_EQ(eng.find("bag(Clone)"), nullptr);  // nothing is left behind
}

TEST_F(UIManagerTest, AKindWithoutAFullScreenTemplateEmptiesTheStack) {
    makeManager();
    dialog(ui_view_dialg_save);
    takeLog();
    // Unlike a failed dialog, a failed full-screen load has already cleared the stack when it
    // finds no template, and the kind stays requested.
    EXPECT_EQ(UIManager::loadView(ui_view_dialg_save, nullptr), nullptr);
    EXPECT_EQ(takeLog(), (Strings{"SaveView:out", "StartView:out"}));
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(manager->NextView(), ui_view_dialg_save);

    UIManager::setNextView(ui_view_none);
    EXPECT_EQ(UIManager::loadView(nullptr), nullptr);
    EXPECT_NE(UIManager::loadView(ui_view_mian, nullptr), nullptr);
    // The same call as above, now with a view open, to show that loading with no kind leaves the
    // stack alone.
    UIManager::setNextView(ui_view_none);
    EXPECT_EQ(UIManager::loadView(nullptr), nullptr);
    EXPECT_EQ(stack(), Strings{"StartView"});  // a -1 kind closes nothing
}

TEST_F(UIManagerTest, ClosingTheTopByKind) {
    makeManager();
    dialog(ui_view_dialg_save);
    dialog(ui_view_dialg_save);
    takeLog();
    // The kind has to match the top view, otherwise nothing closes. With false one matching view
    // goes, with true the closing goes on while the top still matches.
    UIManager::DestoryTopWithType(ui_view_dialg_shopView, true);
    UIManager::DestoryTopWithType(ui_view_dialg_save, false);
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView"}));
    dialog(ui_view_dialg_save);
    takeLog();

    UIManager::DestoryTopWithType(ui_view_dialg_save, true);
    EXPECT_EQ(stack(), Strings{"StartView"});
    // The views close one by one, so the second SaveView gains the focus briefly before it closes
    // as well.
    EXPECT_EQ(takeLog(), (Strings{"SaveView:out", "SaveView:in", "SaveView:out", "StartView:in"}));
    EXPECT_TRUE(topView()->IsFocusView());
}

// One way of closing a view. A plain function pointer is enough because the lambdas below capture
// nothing.
struct CloseCase {
    const char* name;
    void (*close)(testing_support::TestView& view);
};

class UIManagerClosing : public UIManagerTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing a view below the top leaves the top as it is; closing the top hands the focus down.
TEST_P(UIManagerClosing, BelowTheTopKeepsTheFocusAndTheTopHandsItDown) {
    openThree();
    // Kept to show that closing a view underneath does not renumber the top one.
    const int order = shop->order();
    GetParam().close(*save);
    EXPECT_EQ(stack(), (Strings{"StartView", "ShopView"}));
    EXPECT_TRUE(takeLog().empty());  // the top stays, so no focus step runs
    EXPECT_TRUE(shop->IsFocusView());
    EXPECT_EQ(shop->order(), order);
    frames(1);
    EXPECT_FALSE(save);

    GetParam().close(*shop);
    EXPECT_EQ(stack(), Strings{"StartView"});
    EXPECT_EQ(takeLog(), (Strings{"ShopView:out", "StartView:in"}));
    frames(1);
    EXPECT_FALSE(shop);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UIManagerClosing,
    ::testing::Values(CloseCase{"OneView", [](testing_support::TestView& v) { UIManager::DestoryView(&v); }},
                      CloseCase{"EveryViewOfItsKind",
                                [](testing_support::TestView& v) { UIManager::DestoryAllByType(v.m_uiType); }}),
    testing_support::caseName);

TEST_F(UIManagerTest, AFocusedViewOffTheStackClosesAloneWithoutTheTop) {
    openThree();
    auto* loose = eng.instantiate("Prefabs/view/SaveView")->getComponent<testing_support::TestView>();
    // A view made by hand does not know the manager yet, and the manager has not put it on its
    // stack.
    loose->setManager(manager);
    loose->requestFocus();  // takes the top's focus, but is not on the stack
    takeLog();
    UIManager::DestoryView(loose);
    // The loose view shares its template with the SaveView on the stack, so this also shows that
    // the one closed is the view passed in, not another with the same name.
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView", "ShopView"}));
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(UIManagerTest, FocusingAViewInTheMiddleMovesItToTheTop) {
    openThree();
    save->requestFocus();
    EXPECT_EQ(stack(), (Strings{"StartView", "ShopView", "SaveView"}));
    EXPECT_EQ(takeLog(), (Strings{"ShopView:out", "SaveView:in"}));
    EXPECT_TRUE(manager->isTopView(save.get()));
    // The moved view takes a new number; without it ShopView would still be drawn above the
    // focused view.
    EXPECT_GT(save->order(), shop->order());
}

TEST_F(UIManagerTest, ClosingOnAnEmptyStackDoesNothing) {
    makeManager();
    // Clearing also sets the draw counter back to 0. The calls that follow must each cope with
    // having no top view.
    manager->clearAllViews();
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
    UIManager::DestoryCurActived();
    UIManager::DestoryTopWithType(ui_view_mian, true);
    UIManager::DestoryAllByType(ui_view_mian);
    UIManager::DestoryView(nullptr);
    EXPECT_EQ(UIManager::GetCurrViewObj(), nullptr);
    EXPECT_FALSE(manager->isTopView(nullptr));
    // The log was not emptied before, so this covers the whole test: the title screen opened and
    // closed, and the later calls added nothing.
    EXPECT_EQ(takeLog(), (Strings{"StartView:in", "StartView:out"}));
}

TEST_F(UIManagerTest, TheBusEventOpensADialogWithItsBag) {
    makeManager();
    // Sends the request as other code would, over the bus: the kind as an int under "type" and the
    // bag under "param". Kind 7 opens ShopView.
    auto send = [](std::shared_ptr<uiParam> p, bool withType) {
        auto b = kro::DataBundle::getDefaultBundle();
        if (withType) b->setValue("type", 7);
        b->setValue("param", std::move(p));
        kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_addDialg, std::move(b));
    };
    auto p = std::make_shared<uiParam>();
    send(p, true);  // before the manager's first frame nobody listens
    EXPECT_EQ(stack(), Strings{"StartView"});

    frames(1);
    send(p, true);
    ASSERT_EQ(stack(), (Strings{"StartView", "ShopView"}));
    EXPECT_EQ(topView()->ParamSession(), p);
    frames(1);
    EXPECT_EQ(topView()->initParam, p);

    engine::log::Capture cap;
    // Without a kind there is nothing to open; the request is dropped with an info message that
    // names the missing key.
    send(p, false);
    EXPECT_EQ(stack(), (Strings{"StartView", "ShopView"}));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"type"}));

    // Destroying the manager ends its listening and resets the static counter. From here the
    // manager pointer is dead, so the checks use static members and not stack(), which reads
    // through it.
    eng.destroy(&manager->gameObject());
    frames(1);
    EXPECT_FALSE(UIManager::instance);
    EXPECT_EQ(UIManager::m_maxCanvasSortLayer, 0);
    send(p, true);
    EXPECT_EQ(UIManager::GetCurrViewObj(), nullptr);
}

TEST_F(UIManagerTest, TheAttackLessonReportsItsStep) {
    Strings steps;
    UIManager::onTeachStep = [&steps](const std::string& s) { steps.push_back(s); };
    makeManager();
    // An ordinary dialog comes first to show that it reports no step.
    dialog(ui_view_dialg_save);
    EXPECT_TRUE(steps.empty());
    EXPECT_NE(dialog(ui_view_dialog_atkteack), nullptr);
    EXPECT_EQ(steps, Strings{"3_gongjijiaoxue"});
}

TEST_F(UIManagerTest, AFadedViewGivesWayToTheNextAndLeavesTheWayBack) {
    makeManager();
    auto* start = topView();
    auto* logo = start->gameObject().find("Logo")->getComponent<engine::ui::Image>();
    auto p = std::make_shared<uiParam>();
    // Fades the title screen for 0.5 s, then opens the game view with the bag. The second kind is
    // the one left as the next view afterwards, so that a load without a kind leads back.
    UIManager::loadViewWithFade(ui_view_game, ui_view_mian, start, 0.5f, p);
    EXPECT_EQ(manager->NextView(), ui_view_game);

    seconds(0.25f);
    // Halfway through, the logo must be partly faded; the wide bounds leave room for any easing
    // curve.
    EXPECT_GT(logo->alpha(), 0.05f);
    EXPECT_LT(logo->alpha(), 0.95f);
    EXPECT_EQ(stack(), Strings{"StartView"});

    // Now 0.55 s in all, just past the fade. The title view is replaced, so start and logo must
    // not be used from here on.
    seconds(0.3f);
    EXPECT_EQ(stack(), Strings{"GameUI"});
    EXPECT_EQ(topView()->ParamSession(), p);
    EXPECT_EQ(manager->NextView(), ui_view_mian);
    EXPECT_NE(UIManager::loadView(nullptr), nullptr);
    EXPECT_EQ(stack(), Strings{"StartView"});
}

TEST_F(UIManagerTest, ADialogSlidesInFromAbove) {
    makeManager();
    auto* shop = dialog(ui_view_dialg_shopView);
    engine::GameObject* panel = shop->gameObject().find("Canvas/Panel");
    // Read before the first frame, because the slide then lifts the panel by 500 and this resting
    // place would be lost.
    float y0 = panel->transform().localPosition().y;
    frames(1);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, y0 + 500);
    float lowest = y0 + 500;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // Keeps the lowest point reached, as the final position alone would not show the
        // overshoot.
        lowest = std::min(lowest, panel->transform().localPosition().y);
    }
    EXPECT_LT(lowest, y0 - 1);  // it overshoots and settles
    EXPECT_NEAR(panel->transform().localPosition().y, y0, 1e-3);
}

}  // namespace

namespace {

// Esc on the desktop taps the focused view's cross: the dialog closes as its own button closes it; a
// hidden cross, or a view without one, is left alone.
TEST_F(UIManagerTest, EscTapsTheCloseButtonOfTheFocusedView) {
    openThree();
    // Builds a close button under a view. Its handler closes the current top view, so a tap shows
    // up as a shorter stack.
    auto cross = [this](engine::GameObject& parent, bool shown) {
        engine::GameObject* o = eng.createObject("Close", &parent);
        o->addComponent<engine::ui::Image>()->setSprite(engine::Sprite::load("ui/close"));
        o->addComponent<engine::ui::Button>()->onClick().add([] { UIManager::DestoryCurActived(); });
        o->setActive(shown);
    };
    auto* input = eng.system<engine::Input>();
    // Press and release each get a frame, so that the next call counts as a new press.
    auto esc = [&] {
        input->keyDown(engine::Key::Escape);
        frames(1);
        input->keyUp(engine::Key::Escape);
        frames(1);
    };
    cross(shop->gameObject(), false);
    esc();
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView", "ShopView"})) << "a hidden cross is not tapped";
    // The hidden cross is still there, so the search has to pass over it and find the visible one.
    cross(shop->gameObject(), true);
    esc();
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView"}));
    esc();
    EXPECT_EQ(stack(), (Strings{"StartView", "SaveView"})) << "the save dialog has no cross";
}

}  // namespace
