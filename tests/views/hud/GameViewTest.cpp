// The HUD frame on its real template: the UI messages, the four toast forms and their timing (also at
// time scale 0), hiding and showing, the head panel's figures and the development fill.
#include <gtest/gtest.h>

#include "data/GameLoader.h"
#include "engine/io/Settings.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/DesktopControls.h"
#include "state/playerMaterialManager.h"
#include "world/WorldTest.h"

namespace {

using kro::Common::GameData;

// Loads the HUD through the UI manager and checks what ends up on its canvas. Toasts are requested
// by broadcast or by direct call, then time is advanced and the remaining texts are read back with
// toasts. Two clocks are in play: seconds advances game time, while the paused tests set the time
// scale to 0 and step the engine frame by frame. The time scale and the running mode are global,
// so tests that change them put them back.
class GameViewTest : public testing_support::WorldTest {
protected:
    GameView* view = nullptr;

    // The cast gives null if the manager returns something other than a GameView. One frame is run
    // so that the view has started before a test uses it.
    GameViewTest() {
        view = dynamic_cast<GameView*>(kro::UI::UIManager::loadView(kro::UI::ui_view_game, nullptr));
        frames(1);
    }
    engine::GameObject* canvas() const { return view->gameObject().find("Canvas"); }
    // The texts of the toasts and top messages now on the HUD canvas, oldest first.
    std::vector<std::string> toasts() const {
        // Toasts are recognised by the object name, which the default and the top form share.
        // Objects already being destroyed are skipped, because they can still hang under the
        // canvas for the rest of the frame.
        std::vector<std::string> out;
        for (auto& c : canvas()->children())
            if (c->name() == "toastText" && !c->isDestroying())
                out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }
    // A null content leaves the key out of the bundle altogether, which differs from sending an
    // empty string. The first test uses this to show that type 0 without a text puts up nothing.
    static void message(int32_t type, const char* content) {
        auto b = kro::DataBundle::getDefaultBundle();
        b->setValue("type", type);
        if (content) b->setValue("content", std::string(content));
        kro::BroadcastCenter::BoradCast(GameData::BROADCAST_UIMessage, std::move(b));
    }
    using Texts = std::vector<std::string>;
};

TEST_F(GameViewTest, UiMessagesOfType0And2ShowAndTheOthersDoNot) {
    message(0, nullptr);
    message(1, "kind one");
    message(5, "kind five");
    EXPECT_EQ(toasts(), Texts{});
    message(0, "No arrows loaded");
    message(2, "Top news");
    EXPECT_EQ(toasts(), (Texts{"No arrows loaded", "Top news"}));
    seconds(2.2f);
    EXPECT_EQ(toasts(), Texts{}) << "both fade out and go";
}

// Tapping the attack stick with no stamina, or running on at none, asks for the same toast again and
// again: one shows at a time, each one goes, and once it has gone the next may come.
TEST_F(GameViewTest, TheSameToastDoesNotStackAndEveryOneEnds) {
    // Each pass asks twice, once by broadcast and once by direct call, so 180 requests over both
    // routes must leave one toast.
    for (int i = 0; i < 90; ++i) {
        message(0, "Insufficient STA!");
        view->showDefaultToast("Insufficient STA!");
        frames(1);
    }
    EXPECT_EQ(toasts(), Texts{"Insufficient STA!"});
    view->showDefaultToast("Map not unlocked!");
    EXPECT_EQ(toasts(), (Texts{"Insufficient STA!", "Map not unlocked!"})) << "another text still shows";
    // Hiding switches the whole canvas off, so a toast that depended on an active canvas to finish
    // would still be there when the HUD returns.
    view->hideControlWidget();  // as under the death panel
    seconds(2.2f);
    view->showControlWidget();
    EXPECT_EQ(toasts(), Texts{}) << "every toast ends, also while the HUD is hidden";
    view->showDefaultToast("Insufficient STA!");
    EXPECT_EQ(toasts(), Texts{"Insufficient STA!"}) << "shown again once the last one has gone";
}

// A new player on the desktop is told the keys once: the first HUD shows them, later ones do not, and
// the tip fades out after a while, also while the game is paused.
TEST_F(GameViewTest, TheDesktopControlsShowOnceAndGo) {
    engine::GameObject* tip = canvas()->find("controls_tip");
    ASSERT_NE(tip, nullptr);
    // The shown mark is kept in the settings beyond one view, so it is removed to make this
    // machine look new; otherwise an earlier run would keep the tip from showing.
    engine::Settings::instance().deleteKey(kro::DesktopControls::kShownKey);
    view->showControlsOnce();
    ASSERT_TRUE(tip->activeInHierarchy());
    EXPECT_EQ(tip->find("Text")->getComponent<engine::ui::Text>()->text(), kro::DesktopControls::text(false));
    engine::Time::setTimeScale(0);
    // 840 steps of 1/60 s make 14 s of real frames with no game time passing, long enough for the
    // tip to fade out.
    for (int i = 0; i < 60 * 14; ++i) eng.step(1.0f / 60);
    engine::Time::setTimeScale(1);
    EXPECT_FALSE(tip->activeSelf());
    view->showControlsOnce();
    EXPECT_FALSE(tip->activeSelf()) << "only once on this machine";
}

// Blank texts are mixed in with real ones for each form: an empty string, a line break and a space
// must not produce a toast. Delays of 0 and -1 both mean at once, so three toasts are up before a
// frame has run, and the two with a real delay wait.
TEST_F(GameViewTest, TheFourToastFormsAndTheirTimesAlsoWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0);
    view->showDefaultToast("now");
    view->showDefaultToastDeley("delay zero", 0);
    view->showDefaultToastDeley("delay minus one", -1);
    view->showDefaultToastDeley("", 0);
    view->showDefaultToastDeley("in two seconds", 2);
    view->showDefaultToastHeightWithText("", 0.5f);
    view->showDefaultToastHeightWithText("\n", 0.5f);  // the goods stored from an empty bag
    view->showDefaultToast(" ");
    view->showDefaultToastHeightWithText("goods stored", 0.5f);
    EXPECT_EQ(toasts(), (Texts{"now", "delay zero", "delay minus one"}));
    for (int i = 0; i < 180; ++i) eng.step(1.0f / 60);  // three seconds of frames, no game time
    EXPECT_EQ(toasts(), Texts{}) << "the default toast rises and fades while the game is paused";
    EXPECT_EQ(view->lastDelayedToast(), "goods stored");
    // Game time starts to count here. At 0.55 s the 0.5 s toast is up, and at 2.05 s the 2 s one
    // joins it while the first has not yet faded.
    engine::Time::setTimeScale(1);
    seconds(0.55f);
    EXPECT_EQ(toasts(), Texts{"goods stored"}) << "the delayed ones wait for game time";
    seconds(1.5f);
    EXPECT_EQ(toasts(), (Texts{"goods stored", "in two seconds"}));
}

// Two toasts wait at the same time, due at 2 s and 2.5 s; the checks fall at 2.05 s and 2.55 s.
// The stored last text is already "second" when the first comes due, so each waiting toast has to
// carry its own text.
TEST_F(GameViewTest, EveryDelayedToastShowsItsOwnText) {
    view->showDefaultToastHeightWithText("first", 2);
    seconds(0.5f);
    view->showDefaultToastHeightWithText("second", 2);
    seconds(1.55f);
    EXPECT_EQ(toasts(), Texts{"first"});
    seconds(0.5f);
    EXPECT_EQ(toasts(), (Texts{"first", "second"}));
    seconds(2.2f);
    view->showDefaultToastStr();
    EXPECT_EQ(toasts(), Texts{"second"}) << "the last text at once";
    // An empty text shows nothing but still replaces the stored last text.
    view->showDefaultToastHeightWithText("", 0.1f);
    EXPECT_EQ(view->lastDelayedToast(), "");
}

TEST_F(GameViewTest, ADelayedToastWithoutACanvasIsDroppedWithALine) {
    // The component is added to a bare object without the template, so it has no canvas. The text
    // is stored all the same, and only the toast is dropped.
    auto* bare = eng.createObject("bare")->addComponent<GameView>();
    bare->showDefaultToastHeightWithText("lost", 0);
    EXPECT_EQ(bare->lastDelayedToast(), "lost");
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"showDefaultToastHeightWithText:m_Canvas==null"}));
}

TEST_F(GameViewTest, HidingTheHudHidesItsCanvasAndShowingBringsItBack) {
    view->hideControlWidget();
    EXPECT_FALSE(canvas()->activeSelf());
    view->showControlWidget();
    EXPECT_TRUE(canvas()->activeSelf());
}

TEST_F(GameViewTest, TheHeadPanelShowsHpAndPowerAsCurrentOverMaximum) {
    PlayerData::m_Hp = 100;
    // A value with a fraction checks both the text and the bar: 85.5 of 100 prints without padding
    // zeros and fills 0.855.
    PlayerData::m_curHp = 85.5f;
    PlayerData::m_curPower = 200;
    view->updatePlayerAttribute();
    auto text = [this](const char* name) {
        return view->widgets().m_headicon->find(name)->getComponent<engine::ui::Text>()->text();
    };
    auto fill = [this](const char* name) {
        return view->widgets().m_headicon->find(name)->getComponent<engine::ui::Image>()->fillAmount();
    };
    EXPECT_EQ(text("txt_hp"), "85.5/100");
    EXPECT_FLOAT_EQ(fill("hp_p"), 0.855f);
    EXPECT_EQ(text("txt_power"), "200/200");
    EXPECT_FLOAT_EQ(fill("power_p"), 1);
    EXPECT_EQ(GameView::number(1.0f / 3), "0.3333333");
    PlayerData::Gold(120);
    // The broadcast carries no amount, so the view has to read the gold from PlayerData when it
    // hears the event.
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent);
    EXPECT_EQ(view->widgets().m_goldText->text(), "120");
}

TEST_F(GameViewTest, AGoneHudHearsNothing) {
    eng.destroy(&view->gameObject());
    // The frame lets the destruction finish before the broadcasts go out. A listener left
    // registered would then call into a dead view, so reaching the end is the whole check.
    frames(1);
    message(0, "after");
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent);
    WeatherUnit::setCurrenyWeather(WeatherType_rain, 10);  // its weather listener is skipped too
    SUCCEED();
}

TEST_F(GameViewTest, TheDevelopmentFillWorksOnlyInTheDebugMode) {
    // The real material list is loaded so that there are goods of each type for the fill to choose
    // from.
    kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
    EXPECT_FALSE(view->widgets().m_addMaterialBtn->activeSelf()) << "not in the shipped mode";
    view->keyAddMateril();
    EXPECT_TRUE(playerMaterialManager::Intance().AllMaterals().empty());
    kro::Global::m_runingMode = kro::Game_RuningMode_Debug;
    view->keyAddMateril();
    // The mode is global and is set back right after the call, before the checks, so that a
    // failing check cannot leave debug mode on for later tests.
    kro::Global::m_runingMode = kro::Game_RuningMode_Release;
    // -1 marks a type not met yet, and the loop keeps the first id of each type. The fill gives 5
    // of a base material and 99 of an ammunition, and leaves food out.
    int32_t base = -1, ammo = -1, food = -1;
    for (const auto& [id, data] : GameData::m_materialData) {
        if (data->m_type == kro::material_type::material_type_base && base < 0) base = id;
        if (data->m_type == kro::material_type::material_type_danyao && ammo < 0) ammo = id;
        if (data->m_type == kro::material_type::material_type_shiwu && food < 0) food = id;
    }
    auto& store = playerMaterialManager::Intance();
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(base), 5);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(ammo), 99);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(food), 0);
    // The material table is static and outlives the fixture, so the loaded list is emptied for the
    // tests that follow.
    GameData::m_materialData.clear();
}

}  // namespace
