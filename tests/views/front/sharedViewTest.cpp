// The share and review dialog on its real template over the real HUD, with the desktop social network:
// its artwork, texts and buttons in each language; the review through the HUD's reward tip; what each
// answer of the network gives the player, the share reward paid once; and the dialog's handlers leaving
// the social wrapper with it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/io/Settings.h"
#include "game/ProcessReset.h"
#include "platform/DesktopSocialNetwork.h"
#include "services/FaceBookUtils.h"
#include "state/SocialRewards.h"
#include "views/front/sharedView.h"
#include "views/hud/HudTest.h"
#include "world/MapScript.h"

namespace {

using Answer = platform::DesktopSocialNetwork::Answer;
using kro::UI::UIManager;

// Runs the share dialog over the HUD that the base fixture builds, with cleared settings holding a
// test app id and page address, and with 100 gold, so one paid reward reads as 150. A test scripts
// the desktop network's answers, opens the dialog, calls shared() and steps frames, because the
// login and the share are answered on later frames. It then reads the gold, PlayerData::isShared,
// the toasts and the wrapper's callback lists. isShared turns true as soon as a share begins and
// goes back to false if that share fails or its dialog closes first, so when a test reads it
// matters.
class sharedViewTest : public testing_support::HudTest {
protected:
    sharedViewTest() {
        auto& settings = engine::Settings::instance();
        settings.open(engine::App::persistentDataPath() / "settings.json");
        // The settings object is shared by the whole process, so values from an earlier test are
        // removed before this fixture writes its own two keys. The destructor clears them again
        // for whatever runs next.
        settings.deleteAll();
        settings.setString(FaceBookUtils::kAppIdKey, "123456789012345");
        settings.setString(FaceBookUtils::kPageUrlKey, "https://social.example/ashvale");
        PlayerData::Gold(100);
    }
    ~sharedViewTest() override { engine::Settings::instance().deleteAll(); }

    platform::DesktopSocialNetwork& network() {
        // A reference cast throws std::bad_cast if another network is installed, so a test stops
        // there instead of scripting answers nobody gives.
        return dynamic_cast<platform::DesktopSocialNetwork&>(FaceBookUtils::FaceBookInstance().network());
    }
    sharedView* open() {
        auto* v = dynamic_cast<sharedView*>(UIManager::LoadDialg(kro::UI::ui_view_dialog_sharedView, nullptr));
        frames(1);
        return v;
    }
    static sharedView* top() {
        engine::GameObject* o = UIManager::GetCurrViewObj();
        // Looks at the topmost view alone. dialogOpen() is therefore false both when no view is
        // open and when some other view lies on top.
        return o ? o->getComponent<sharedView>() : nullptr;
    }
    static bool dialogOpen() { return top() != nullptr; }
    static bool activeAt(sharedView* v, const std::string& path) {
        engine::GameObject* o = v->gameObject().find(path);
        return o && o->activeSelf();
    }
    static std::string textAt(sharedView* v, const std::string& path) {
        // The result of find() is used unchecked, so the path must exist in the template and carry
        // a Text.
        return v->gameObject().find(path)->getComponent<engine::ui::Text>()->text();
    }
    static std::vector<std::string> dialogToasts(sharedView* v) {
        std::vector<std::string> out;
        // Toasts are direct children of the dialog's Canvas. They are listed in child order, which
        // the login test relies on when it expects two of them.
        for (auto& c : v->gameObject().find("Canvas")->children())
            if (c->name() == "toastText") out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }
    // Taps share and lets the social network answer (its start, the login and the share).
    void share(sharedView* v) {
        v->shared();
        frames(3);
    }
};

TEST_F(sharedViewTest, ArtworkTextsAndButtonsFollowTheLanguageAndTheReview) {
    struct Case {
        kro::res_Location language;
        bool reviewed;
        bool chineseArt;
        const char* title;
        const char* button;
    };
    // Traditional Chinese gets the Chinese texts but the English artwork, so the picture and the
    // wording are separate columns here. The reviewed flag picks the block: false shows m_pinglun
    // with the review button, true shows m_fenxiang with the share button.
    for (const Case& c : {Case{kro::res_Location_en, false, false, "Enjoying Ashvale?", "Rate"},
                          Case{kro::res_Location_ch, false, true, "喜欢灰谷吗？", "去评价"},
                          Case{kro::res_Location_cht, true, false, "喜欢灰谷吗？", "分享"},
                          Case{kro::res_Location_en, true, false, "Enjoying Ashvale?", "Share"}}) {
        kro::Global::m_curLanguage = c.language;
        PlayerData::isPingLun = c.reviewed;
        sharedView* v = open();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_chImage->activeSelf(), c.chineseArt) << c.title;
        EXPECT_EQ(v->m_enImage->activeSelf(), !c.chineseArt) << c.title;
        EXPECT_EQ(v->m_pinglun->activeSelf(), !c.reviewed) << c.title;
        EXPECT_EQ(v->m_fenxiang->activeSelf(), c.reviewed) << c.title;
        EXPECT_EQ(textAt(v, "Canvas/Panel/Title"), c.title);
        const std::string button =
            c.reviewed ? "Canvas/Panel/fenxiang/btn_share/Text" : "Canvas/Panel/pinglun/btn_review/Text";
        EXPECT_EQ(textAt(v, button), c.button);
        EXPECT_EQ(v->sharedUrl, "https://social.example/ashvale");
        v->keyExit();
        frames(1);
        EXPECT_FALSE(dialogOpen());
    }
    kro::Global::m_curLanguage = kro::res_Location_en;
    sharedView* v = open();
    EXPECT_EQ(textAt(v, "Canvas/Panel/fenxiang/Text"),
              "Share Ashvale with your friends: your first share earns 50 gold!");
    // The caption is checked on a newly opened dialog after the flag changes. With isShared true
    // the promise of 50 gold is gone from the text.
    PlayerData::isShared = true;
    v->keyExit();
    v = open();
    EXPECT_EQ(textAt(v, "Canvas/Panel/fenxiang/Text"), "Share Ashvale with your friends!");
}

TEST_F(sharedViewTest, ThePanelGrowsInFromNothing) {
    sharedView* v = open();
    engine::GameObject* panel = v->gameObject().find("Canvas/Panel");
    frames(1);
    // Two frames have passed by now, one in open() and one here, and the panel is still at scale
    // 0.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0);
    seconds(sharedView::kGrowSeconds + 0.1f);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
}

// The HUD's button opens the dialog; its review goes to the store's review page, whose reward tip pays.
TEST_F(sharedViewTest, TheReviewOpensTheReviewPageAndTheRewardTipThenTheShareButtonStays) {
    tap("Canvas/btn_share");
    ASSERT_TRUE(dialogOpen());
    sharedView* v = top();
    v->goPinglun();
    // A second call while the dialog is still waiting to close. It must not earn a second reward,
    // which the 150 gold below confirms: 100 plus 50 once.
    v->goPinglun();
    EXPECT_TRUE(PlayerData::isPingLun);
    EXPECT_TRUE(shown("Canvas/tip_reward"));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"android: MainActivity.Rate()"}));
    // The dialog outlives the review call by kExitDelay. It is checked 0.1 s before that moment
    // and, after another 0.2 s, 0.1 s past it.
    seconds(sharedView::kExitDelay - 0.1f);
    EXPECT_TRUE(dialogOpen());
    seconds(0.2f);
    EXPECT_FALSE(dialogOpen());
    tap("Canvas/tip_reward/card/btn_receive");
    EXPECT_EQ(PlayerData::Gold(), 150);
    EXPECT_FALSE(shown("Canvas/tip_reward"));

    v = open();
    EXPECT_TRUE(v->m_fenxiang->activeSelf());
    EXPECT_FALSE(v->m_pinglun->activeSelf());
}

TEST_F(sharedViewTest, TheHudOffersNoShareOnTheBoatOrTheTutorialMaps) {
    auto* map = eng.createObject("Tutorial(Clone)")->addComponent<MapScript>();
    control->attachMap(map);
    // Calls the HUD's opening method directly, so the refusal has to come from that method and not
    // from a hidden button.
    view->showSharedOrPinlun();
    frames(1);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(sharedViewTest, EachAnswerOfTheNetworkAndWhatThePlayerGets) {
    struct Case {
        const char* name;
        Answer answer;
        int32_t gold;
        bool shared;        // PlayerData::isShared afterwards
        bool open;          // the dialog is still open
        const char* toast;  // on the dialog
    };
    // While no answer has come, isShared stays true and the dialog stays open. A duplicate counts
    // as a confirmed share: 100 becomes 150, the dialog closes itself and the HUD's thank-you tip
    // appears.
    for (const Case& c : {Case{"failure", Answer::failure, 100, false, true, "Sharing failed"},
                          Case{"cancel", Answer::cancel, 100, false, true, "Sharing cancelled"},
                          Case{"no answer", Answer::none, 100, true, true, nullptr},
                          Case{"duplicate", Answer::duplicate, 150, true, false, nullptr}}) {
        // Gold and flag are set back for each case, since the share reward is paid once and an
        // earlier case would otherwise decide the next.
        PlayerData::Gold(100);
        PlayerData::isShared = false;
        network().scriptShares({c.answer});
        sharedView* v = open();
        share(v);
        EXPECT_EQ(PlayerData::Gold(), c.gold) << c.name;
        EXPECT_EQ(PlayerData::isShared, c.shared) << c.name;
        EXPECT_EQ(dialogOpen(), c.open) << c.name;
        EXPECT_EQ(shown("Canvas/tip_share"), !c.open) << c.name;
        // The dialog is touched just in the cases with a toast, where it is still open. After the
        // duplicate it has already gone and v must not be used.
        if (c.toast) {
            EXPECT_EQ(dialogToasts(v), std::vector<std::string>{c.toast}) << c.name;
        }
        if (c.open) v->keyExit();
        frames(1);
        // Both lists must be empty once the dialog has gone, however the share ended. A handler
        // left behind would be called for a dialog that no longer exists.
        EXPECT_TRUE(FaceBookUtils::FaceBookInstance().mShareCallBack.empty()) << c.name << ": the handler left";
        EXPECT_TRUE(FaceBookUtils::FaceBookInstance().mLoginCallBack.empty()) << c.name;
        // True for the duplicate alone. The unanswered share, which still read true above, has
        // been taken back by closing the dialog.
        EXPECT_EQ(PlayerData::isShared, c.gold > 100) << c.name << ": only a confirmed share counts";
        view->closeShredTip();
    }
}

TEST_F(sharedViewTest, OnlyTheFirstConfirmedSharePaysAndAnAnswerAfterTheDialogWentPaysNothing) {
    // The dialog goes while its share waits for the login: the post that follows reaches no dialog.
    sharedView* v = open();
    // No frame passes between shared() and keyExit(), so the login is still pending when the
    // dialog closes.
    v->shared();
    EXPECT_TRUE(PlayerData::isShared);
    v->keyExit();
    frames(4);
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"social: feed share"}));
    EXPECT_EQ(PlayerData::Gold(), 100);
    // The post was sent, but nobody was left to confirm it, so the flag is false again. That keeps
    // the first reward available for the share below.
    EXPECT_FALSE(PlayerData::isShared);

    v = open();
    share(v);
    EXPECT_EQ(PlayerData::Gold(), 150);
    EXPECT_EQ(toasts(), std::vector<std::string>{"You got 50 gold!"});
    EXPECT_EQ(text("Canvas/gold_panel/txt_gold"), "150");
    EXPECT_TRUE(shown("Canvas/tip_share"));
    view->closeShredTip();

    v = open();
    share(v);
    EXPECT_EQ(PlayerData::Gold(), 150);
    EXPECT_FALSE(dialogOpen());
    EXPECT_TRUE(shown("Canvas/tip_share")) << "thanked again, not paid";
}

TEST_F(sharedViewTest, AFailedLoginIsToldAndTheShareWaitsForTheNextOne) {
    // Two answers are scripted. The third login has none and succeeds, which lets the waiting
    // share go through.
    network().scriptLogins({Answer::cancel, Answer::failure});
    sharedView* v = open();
    share(v);
    EXPECT_EQ(dialogToasts(v), std::vector<std::string>{"Login cancelled"});
    v->shared();
    frames(1);
    EXPECT_EQ(dialogToasts(v), (std::vector<std::string>{"Login cancelled", "Could not log in"}));
    // A failed login does not end the share: the flag stays true through both failures. After the
    // third call the reward is paid once, 100 to 150, although shared() ran three times.
    EXPECT_TRUE(PlayerData::isShared);
    share(v);
    EXPECT_EQ(PlayerData::Gold(), 150);
    EXPECT_FALSE(dialogOpen());
}

TEST(SocialRewards, TheFirstConfirmedSharePaysOnceAndAShareThatDidNotHappenCostsNothing) {
    // There is no fixture here, so the process state is reset by hand. Gold starts from 0, which
    // is why the total can be compared with kGold alone.
    game::resetProcess();
    SocialRewards::Share failed = SocialRewards::Share::begin();
    EXPECT_TRUE(PlayerData::isShared);
    EXPECT_FALSE(failed.end(false));
    EXPECT_FALSE(PlayerData::isShared);
    SocialRewards::Share dropped = SocialRewards::Share::begin();
    dropped.drop();
    EXPECT_FALSE(PlayerData::isShared);
    EXPECT_FALSE(dropped.end(true)) << "after its drop an answer changes nothing";

    SocialRewards::Share first = SocialRewards::Share::begin();
    // The second share begins while the first has already set isShared, so pays() is false for it
    // even though neither has ended. end() returns true just for the call that pays, so repeating
    // it on the first share returns false too.
    SocialRewards::Share second = SocialRewards::Share::begin();
    EXPECT_TRUE(first.pays());
    EXPECT_FALSE(second.pays());
    EXPECT_TRUE(first.end(true));
    EXPECT_FALSE(first.end(true));
    EXPECT_FALSE(second.end(true));
    EXPECT_EQ(PlayerData::Gold(), SocialRewards::kGold);
    EXPECT_TRUE(PlayerData::isShared);

    // Adding 50 to a balance 10 below the int32 maximum would overflow by 40. The gold stops at
    // the maximum instead, and the review still counts.
    PlayerData::Gold(std::numeric_limits<int32_t>::max() - 10);
    SocialRewards::payReview();
    EXPECT_EQ(PlayerData::Gold(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(PlayerData::isPingLun);
}

}  // namespace
