// The share and review dialog: the game's artwork in the player's language over a review button until
// the player has gone to review (PlayerData::isPingLun), and a share button afterwards. Reviewing opens
// the store's review page through the HUD, whose reward tip then pays the review reward; sharing posts
// on the player's feed through the social wrapper (logging in first when needed), and the first share
// the network confirms pays the share reward (SocialRewards). A dialog of the view stack (kind
// ui_view_dialog_sharedView, template "Prefabs/view/sharedView"), opened by the HUD's share button.
//
// The dialog waits for one share at a time: its handlers are on the wrapper's share and login
// callbacks from the first share until it goes, and it takes the first answer of the share it waits
// for; a share still unanswered when it goes pays nothing.
//
//   kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_sharedView, nullptr);
#pragma once

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/BaseUI.h"
#include "state/SocialRewards.h"

class sharedView : public kro::UI::BaseUI {
public:
    static constexpr float kExitDelay = 0.6f;  // seconds from the review button to the dialog's close
    static constexpr float kGrowSeconds = 1.5f;

    engine::Ref<engine::GameObject> m_enImage;   // the English artwork
    engine::Ref<engine::GameObject> m_chImage;   // the Chinese artwork
    engine::Ref<engine::GameObject> m_pinglun;   // the review button's panel
    engine::Ref<engine::GameObject> m_fenxiang;  // the share button's panel
    std::string sharedUrl;  // the maker's page on the network: the setting FaceBookUtils::kPageUrlKey
    std::string sharedTip = "Ashvale";
    std::string shredContex = "测试内容";
    std::string sharedDescription = "一款休闲游戏";
    std::string sharedImageurl;

    sharedView();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void goPinglun();
    void shared();
    void keyExit();
    // The outcome of a share: a success closes the dialog with the HUD's thanks (and the reward the
    // first time); a failure or a cancel is told on the dialog.
    void sharedEnd(bool isSuccess, std::string result);

protected:
    // One frame after the first, the panel grows from nothing over kGrowSeconds with an overshoot.
    engine::Routine initViewFinish() override;

private:
    // A login's outcome, while a share waits for it.
    void loginEnd(std::string result);
    void showCaptions();
    void close();
    engine::Routine closeLater();
    void toast(const std::string& text);

    std::optional<SocialRewards::Share> m_share;  // the share waiting for its answer
    bool m_listening = false;                     // sharedEnd and loginEnd are on the wrapper's callbacks
    bool m_reviewed = false;                      // the review button was tapped
};
