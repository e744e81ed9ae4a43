// The HUD's death panel, quick return home, progress bar, safe-room tip and review reward on their real
// template.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "support/PlayLayer.h"
#include "views/hud/HudTest.h"
#include "world/returnHome.h"

namespace {

using kro::Common::GameData;

class GameViewDeathTest : public testing_support::HudTest {
protected:
    engine::GameObject* panel() const { return view->widgets().roleDiedPancel.get(); }
    // Real seconds of frames, whatever the time scale.
    void realSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) eng.step(1.0f / 60.0f);
    }
};

TEST_F(GameViewDeathTest, DeathFreezesTheWorldUntilTheRevivalAtHome) {
    const float restY = panel()->transform().position().y;
    PlayerData::addCurHp(-400);
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 0);
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_TRUE(view->widgets().roleDiedMask->activeSelf());
    EXPECT_FLOAT_EQ(panel()->transform().position().y, restY + 500);
    PlayerData::addCurHp(-10);  // a second blow while the panel drops raises it no higher
    realSeconds(0.55f);
    EXPECT_FLOAT_EQ(panel()->transform().position().y, restY);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "frozen once the panel is down";

    tap("Canvas/died_panel/btn_revive");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 60) << "20 % of 300";
    EXPECT_FLOAT_EQ(PlayerData::getCurPower(), 100) << "50 % of 200";
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_FALSE(view->widgets().roleDiedMask->activeSelf());
}

// The revival goes home without the expedition page, so a player who dies at home is revived there.
TEST_F(GameViewDeathTest, TheRevivalSwitchesToTheSafeRoomWhenUnlockedElseToTheCave) {
    struct Case {
        const char* name;
        std::vector<const char*> unlocked;
        const char* home;
    };
    for (const Case& c :
         {Case{"cave only", {"Prefabs/map/CaveOut"}, "Prefabs/map/CaveOut"},
          Case{"safe room too", {"Prefabs/map/CaveOut", "Prefabs/map/SafeRoom"}, "Prefabs/map/SafeRoom"}}) {
        PlayerData::m_curUnlockMap.assign(c.unlocked.begin(), c.unlocked.end());
        control->setCurMap("CaveOut");  // died at home
        PlayerData::m_curHp = 0;
        view->ShowRoleDiedPancel();
        view->returnHomeClick();
        EXPECT_EQ(control->maps().nextMap(), c.home) << c.name;
        EXPECT_FALSE(control->maps().opensExpeditionPage()) << c.name;
        EXPECT_TRUE(control->isSwitchingMap()) << c.name << ": the switch itself, not the expedition page";
        seconds(3);
        EXPECT_FALSE(control->isSwitchingMap()) << c.name;
    }
}

// Reviving while the panel still drops must not leave the game frozen when the drop ends.
TEST_F(GameViewDeathTest, ARevivalDuringTheDropNeverFreezesTheGame) {
    const float restY = panel()->transform().position().y;
    PlayerData::addCurHp(-400);
    realSeconds(0.2f);
    view->returnHomeClick();
    realSeconds(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(panel()->transform().position().y, restY);
    PlayerData::addCurHp(-400);  // the next death drops from the same height
    EXPECT_FLOAT_EQ(panel()->transform().position().y, restY + 500);
}

TEST_F(GameViewDeathTest, TheProgressBarRunsItsActionOnlyWhenFull) {
    int done = 0;
    view->showTipLoading(1.5f, "Chopping...", kro::Callback<>([&done] { ++done; }));
    EXPECT_TRUE(shown("Canvas/tip_loading"));
    EXPECT_EQ(text("Canvas/tip_loading/Text"), "Chopping...");
    EXPECT_FLOAT_EQ(image("Canvas/tip_loading/Image").fillAmount(), 0);
    seconds(1.55f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(image("Canvas/tip_loading/Image").fillAmount(), 1);
    view->disTipLoading();
    view->showTipLoading(1.5f, "Chopping...", kro::Callback<>([&done] { ++done; }));
    seconds(0.5f);
    view->disTipLoading();  // broken off: no action
    seconds(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(shown("Canvas/tip_loading"));
    EXPECT_FLOAT_EQ(image("Canvas/tip_loading/Image").fillAmount(), 0);
}

TEST_F(GameViewDeathTest, TheQuickReturnRunsOnceAndCanBeBrokenOff) {
    engine::GameObject* player = eng.createObject("role");
    player->setTag("Player");
    player->transform().setPosition({3, 2, 0});
    view->returnHomes();
    view->returnHomes();  // a second tap starts nothing more
    engine::GameObject* countdown = view->returnHomePanel().countdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(player->children().size(), 1u);
    EXPECT_EQ(countdown->transform().position(), (engine::Vec3{3, 2, 0}));
    EXPECT_TRUE(kro::Global::m_isQuickBackHome);
    EXPECT_TRUE(view->widgets().m_stopReturnBtn->activeSelf());

    view->keyBag();  // the bag button only breaks the return off
    frames(1);
    EXPECT_FALSE(view->returnHomePanel().countdown());
    EXPECT_FALSE(kro::Global::m_isQuickBackHome);
    EXPECT_FALSE(view->widgets().m_stopReturnBtn->activeSelf());

    view->returnHomes();  // at once again; it runs out after 2 s
    ASSERT_TRUE(view->returnHomePanel().countdown());
    seconds(1.9f);
    EXPECT_TRUE(view->returnHomePanel().countdown());
    seconds(0.2f);
    EXPECT_FALSE(view->returnHomePanel().countdown());
    EXPECT_FALSE(kro::Global::m_isQuickBackHome);
    EXPECT_FALSE(view->widgets().m_stopReturnBtn->activeSelf()) << "home is reached: no stop button stays";
    view->stopReturnHome();  // with nothing running it only hides the stop button
    EXPECT_FALSE(view->widgets().m_stopReturnBtn->activeSelf());
}

TEST_F(GameViewDeathTest, TheSafeRoomTipShowsOnceArmedAndTheReviewRewardPaysEachTime) {
    view->showUnlockSafeTip();
    EXPECT_FALSE(shown("Canvas/tip_safeRoom"));
    view->deathPanel().armSafeRoomTip();
    view->showUnlockSafeTip();
    EXPECT_TRUE(shown("Canvas/tip_safeRoom"));
    EXPECT_FLOAT_EQ(at("Canvas/tip_safeRoom/card")->transform().localPosition().y, 500);
    seconds(0.8f);
    EXPECT_FLOAT_EQ(at("Canvas/tip_safeRoom/card")->transform().localPosition().y, 0);
    tap("Canvas/tip_safeRoom/card/btn_close");
    EXPECT_FALSE(shown("Canvas/tip_safeRoom"));
    view->showUnlockSafeTip();
    EXPECT_FALSE(shown("Canvas/tip_safeRoom")) << "once";

    PlayerData::Gold(10);
    view->GetReward();
    view->GetReward();
    EXPECT_EQ(PlayerData::Gold(), 110);
    EXPECT_TRUE(PlayerData::isPingLun);
    EXPECT_EQ(text("Canvas/gold_panel/txt_gold"), "110");
}

}  // namespace
