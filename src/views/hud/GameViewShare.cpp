// The HUD's side of the share and review dialog: its button, the review hook and the thanks tip.
#include "framework/AudioManager.h"
#include "framework/UIManager.h"
#include "services/androidMethd.h"
#include "views/hud/GameView.h"

void GameView::answerShare() {
    onMessage("showSharedOrPinlun", [this] { showSharedOrPinlun(); });
}

void GameView::showSharedOrPinlun() {
    if (onBoatOrTutorialMap()) return;
    kro::AudioManager::playAudio("au_Click");
    kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_sharedView, nullptr);
}

// The review leads to the store's review page; the reward tip waits on the HUD for the player's return.
void GameView::goShared() {
    kro::Common::androidMethd::Rate();
    if (auto* tip = m_w.m_rewardTip.get()) tip->setActive(true);
}

void GameView::showShareTip() {
    if (auto* tip = m_w.m_shareTip.get()) tip->setActive(true);
}
