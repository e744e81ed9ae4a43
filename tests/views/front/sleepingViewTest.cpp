// The rest dialog on its real template: the hours on offer, the rest's effects on HP, power and the
// clock, the black resting screen, and the saved toast only after a save that was written.
#include <gtest/gtest.h>

#include "data/GameLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "views/front/FrontViewTest.h"
#include "views/front/sleepingView.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

using kro::Global;

namespace {

class SleepingViewTest : public testing_support::FrontViewTest {
protected:
    // A member initialiser runs before the constructor's body, so the HUD already stands when
    // makeManager() is called.
    GameControl* control = makeHud();

    SleepingViewTest() {
        makeManager(false);
        Global::mCurSavePath = slot(0);
        // 80000 seconds are 22 hours (79200), 13 minutes and 20 seconds, so each dialog opens at
        // 22:13.
        TimeUnit::GameTime.AllTime(80000);
    }

    sleepingView* open(float power, float hp) {
        // Power and HP are set before the dialog loads, because the hours it offers depend on the
        // power.
        PlayerData::m_curPower = power;
        PlayerData::m_curHp = hp;
        auto* v = dynamic_cast<sleepingView*>(UIManager::LoadDialg(kro::UI::ui_view_dialog_sleepView, nullptr));
        frames(1);
        return v;
    }
    std::vector<std::string> toasts() const { return toastsOn(hudCanvas); }
    static engine::GameObject* blackTips() {
        // Gives null as well when another dialog covers the black screen, since just the top view
        // is examined.
        auto* o = top();
        return o && o->name().starts_with("UI_blacktips") ? o : nullptr;
    }
};

// Each value stands apart from its caption, and every caption ends with its colon: "Power used: 140".
TEST_F(SleepingViewTest, EachValueStandsApartFromItsCaption) {
    sleepingView* v = open(200, 150);
    ASSERT_NE(v, nullptr);
    for (auto [label, value] : {std::pair{"SeleLabel", "SeleTime"}, std::pair{"EndLabel", "EndTime"},
                                std::pair{"CostLabel", "CostPower"}, std::pair{"HpLabel", "GetHp"}}) {
        SCOPED_TRACE(label);
        engine::GameObject* l = v->gameObject().find(std::string("Canvas/Panel/") + label);
        engine::GameObject* n = v->gameObject().find(std::string("Canvas/Panel/") + value);
        ASSERT_TRUE(l && n);
        const engine::Rect lr = engine::ui::RectTransform::of(*l).worldBounds();
        const engine::Rect nr = engine::ui::RectTransform::of(*n).worldBounds();
        // Compares the caption's right edge with the value's left edge: a caption ending at x =
        // 100 needs its value to start at 106 or further right.
        EXPECT_GE(nr.x, lr.x + lr.width + 6) << "the right-aligned caption and the left-aligned value keep a gap";
        const std::string caption = l->getComponent<engine::ui::Text>()->text();
        EXPECT_TRUE(caption.ends_with(":") || caption.ends_with("：")) << caption;
    }
}

TEST_F(SleepingViewTest, FourteenHoursFromFullPowerTradePowerForHpAndMoveTheClock) {
    // Each hour costs 10 power and gives 8 HP. Fourteen hours take 140, leaving 60 of 200, and add
    // 112, raising 150 to 262. The end time passes midnight, so 22:13 becomes 12:13 PM.
    sleepingView* v = open(200, 150);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(clock->m_IsGameTimePause);
    EXPECT_EQ(v->minTime, 1);
    EXPECT_EQ(v->maxTime, 14);
    EXPECT_EQ(v->m_curSeletTime, 14);
    EXPECT_EQ(v->m_slider->value(), 14);
    EXPECT_EQ(v->m_minTime->text(), "1 Hours");
    EXPECT_EQ(v->m_maxTime->text(), "14 Hours");
    EXPECT_EQ(v->m_seleTime->text(), "14");
    EXPECT_EQ(v->m_costPower->text(), "140");
    EXPECT_EQ(v->m_getHp->text(), "112");
    EXPECT_EQ(v->m_endTime->text(), "12:13 PM");  // 22:13 and fourteen hours

    v->sleep();
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 262);
    EXPECT_FLOAT_EQ(PlayerData::getCurPower(), 60);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), 80000 + 50400);
    EXPECT_EQ(PlayerData::m_lastSleepNum, 14);
    // The stored sleep time is the moment of waking, 80000 + 14 * 3600 = 130400, not the moment
    // the rest began.
    EXPECT_EQ(PlayerData::m_lastSleepTime, 80000 + 50400);
    EXPECT_TRUE(PlayerData::m_isHealth);
    EXPECT_FALSE(PlayerData::m_isPiLao);
    frames(1);
    EXPECT_FALSE(clock->m_IsGameTimePause);  // the dialog is gone
    EXPECT_NE(blackTips(), nullptr);
}

TEST_F(SleepingViewTest, TheHoursOnOfferAreWholeAndFollowThePower) {
    struct Case {
        float power;
        int32_t min, max;
    } cases[] = {{65, 0, 0}, {70, 1, 1}, {75, 1, 1}, {79.9f, 1, 1}, {80, 1, 2}, {200, 1, 14}};
    for (const auto& c : cases) {
        sleepingView* v = open(c.power, 100);
        EXPECT_EQ(v->minTime, c.min) << c.power;
        EXPECT_EQ(v->maxTime, c.max) << c.power;
        EXPECT_TRUE(v->m_slider->m_wholeNumbers) << c.power;
        // With a maximum of 14 this sets 13.6, which rounds to 14. With a maximum of 0 it sets
        // -0.4, which ends at 0.
        v->m_slider->setValue(c.max - 0.4f);  // a drag between two marks lands on a whole hour
        EXPECT_EQ(v->m_curSeletTime, c.max) << c.power;
        // Steps beyond either end stop at the limits: 5 more stays at the maximum and 20 less
        // lands on the minimum.
        v->addtime(5);
        EXPECT_EQ(v->m_curSeletTime, c.max) << c.power;
        v->addtime(-20);
        EXPECT_EQ(v->m_curSeletTime, c.min) << c.power;
        EXPECT_EQ(v->m_seleTime->text(), std::to_string(c.min)) << c.power;
        v->keyExit();
        frames(1);
    }
}

TEST_F(SleepingViewTest, OneHourAtLowPowerAndNoneBelowSeventy) {
    sleepingView* v = open(75, 100);
    v->sleep();
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 108);
    EXPECT_FLOAT_EQ(PlayerData::getCurPower(), 65);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), 80000 + 3600);
    seconds(3.7f);  // the black screen goes

    sleepingView* tired = open(65, 100);
    // The clock has already moved by the hour slept above, so the unchanged time is compared with
    // this reading and not with 80000.
    const int32_t before = TimeUnit::GameTime.AllTime();
    tired->sleep();
    frames(1);
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 100);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), before);
    EXPECT_EQ(blackTips(), nullptr);  // nothing but the close
    EXPECT_EQ(top(), nullptr);
}

TEST_F(SleepingViewTest, TheBlackScreenTypesTheRestingTextThenSavesAndSaysSo) {
    sleepingView* v = open(200, 150);
    v->sleep();
    // After 2.2 seconds the text is complete but nothing has been saved, hence no toast yet.
    // Another 1.5 seconds bring the total to 3.7, when the screen has gone and the toast is up.
    seconds(2.2f);
    ASSERT_NE(blackTips(), nullptr);
    EXPECT_EQ(textOf(blackTips()->findDeep("Text")), "Resting...");
    EXPECT_TRUE(toasts().empty());
    seconds(1.5f);
    EXPECT_EQ(blackTips(), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Progress saved!"});
}

TEST_F(SleepingViewTest, AFailedSaveSaysSoInsteadOfTheSavedToast) {
    // The failure text comes from the message table, which is loaded here in English. The table is
    // shared state, so it is emptied again at the end of the test.
    kro::Common::GameLoader::ParserMsg(kro::Common::GameData::m_msg, "xmlData/msg", kro::res_Location_en);
    // A temporary file that cannot be made: nothing can be written.
    std::filesystem::create_directories(slot(0) + "gamedata.assets.tmp/x");
    sleepingView* v = open(200, 150);
    v->sleep();
    seconds(3.7f);
    EXPECT_EQ(blackTips(), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{"The game could not be saved. Your saves are as they were."});
    kro::Common::GameData::m_msg.clear();
}

TEST_F(SleepingViewTest, TheBlackScreenClosesItselfNotADialogOpenedOverIt) {
    sleepingView* v = open(200, 150);
    v->sleep();
    // Two frames let the rest dialog go and the black screen come up, so the save dialog opened
    // next lies above it.
    frames(2);
    auto* over = UIManager::LoadDialg(kro::UI::ui_view_dialg_save, nullptr);
    ASSERT_NE(over, nullptr);
    seconds(3.7f);
    EXPECT_EQ(top(), &over->gameObject());
    // One remaining view, together with the check above, shows that the black screen removed
    // itself from underneath.
    ASSERT_EQ(UIManager::instance->m_views.size(), 1u);
}

TEST_F(SleepingViewTest, TheRestingTextIsChineseOnlyForSimplifiedChinese) {
    struct Case {
        kro::res_Location lang;
        const char* resting;
        const char* saved;
    } cases[] = {{kro::res_Location_ch, "正在休息...", "当前游戏已保存!"},
                 {kro::res_Location_cht, "Resting...", "当前游戏已保存!"}};
    // Each case runs the full 3.7 seconds, so the black screen has gone before the next dialog
    // opens. The saved toast is Chinese for both scripts, unlike the resting text.
    for (const auto& c : cases) {
        Global::m_curLanguage = c.lang;
        open(200, 150)->sleep();
        seconds(2.2f);
        ASSERT_NE(blackTips(), nullptr);
        EXPECT_EQ(textOf(blackTips()->findDeep("Text")), c.resting) << c.lang;
        seconds(1.5f);
        // Takes the newest toast, because one from the case before may still be on the canvas.
        EXPECT_EQ(toasts().back(), c.saved) << c.lang;
    }
}

}  // namespace
