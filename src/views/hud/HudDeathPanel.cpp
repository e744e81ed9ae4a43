/*
 * Runs the death panel and the way back to life, plus the progress bar and a few tips. Death drops
 * the panel in and then stops game time; returnHomeClick restarts time, restores part of the
 * health and power, hides the panel and sends the player to a home map through GameControl.
 * Animations work on widgets from m_w, and a running fill is killed before it is reused or hidden.
 */
#include "views/hud/HudDeathPanel.h"

#include <algorithm>
#include <string>

#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "state/PlayerData.h"
#include "state/SocialRewards.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"
#include "world/GameControl.h"

namespace {

constexpr float kPanelDrop = 500;  // units the death panel falls in from

// The path must match an entry of the unlocked list exactly.
bool unlocked(const std::string& path) {
    const auto& maps = PlayerData::m_curUnlockMap;
    return std::find(maps.begin(), maps.end(), path) != maps.end();
}

}  // namespace

void HudDeathPanel::answer() {
    m_hud.onMessage("returnHomeClick", [this] { returnHomeClick(); });
    m_hud.onMessage("hideUnlockSafeTio", [this] { hideUnlockSafeTio(); });
    m_hud.onMessage("GetReward", [this] { GetReward(); });
    m_hud.onMessage("closeShredTip", [this] { closeShredTip(); });
}

// The world stops once the panel has dropped in, and only while it is still up: a revival during the
// drop never leaves the game frozen, and a second death while the panel is up does not raise it again.
void HudDeathPanel::ShowRoleDiedPancel() {
    engine::GameObject* panel = m_w.roleDiedPancel.get();
    if (!panel || panel->activeSelf()) return;
    panel->setActive(true);
    if (auto* mask = m_w.roleDiedMask.get()) mask->setActive(true);
    // The panel's current position is taken as its resting place: at y 300 it jumps to 800 and
    // falls back to 300. It must therefore be at rest whenever this runs.
    const engine::Vec3 at = panel->transform().position();
    panel->transform().setPosition({at.x, at.y + kPanelDrop, at.z});
    engine::Ref<engine::GameObject> shown(panel);
    engine::tween::moveY(*panel, at.y, 0.5f).ease(engine::Ease::outBack).unscaled().onComplete([shown] {
        if (auto* p = shown.get(); p && p->activeSelf()) engine::Time::setTimeScale(0);
    });
}

void HudDeathPanel::returnHomeClick() {
    // A click during the drop finishes it first, so the panel rests at its proper height for the
    // next death. Time is restarted after that, so a stop at the end of the drop can't outlast the
    // revival.
    if (auto* panel = m_w.roleDiedPancel.get()) engine::tween::complete(*panel, false);
    engine::Time::setTimeScale(1);
    // Health is added while power is set outright. Both casts cut the fraction: a maximum of 104
    // gives 20 health, a maximum of 75 gives 37 power.
    PlayerData::addCurHp(static_cast<int32_t>(PlayerData::getMaxHp() * 0.2f));
    PlayerData::setPower(static_cast<int32_t>(PlayerData::getMaxPower() * 0.5f));
    if (auto* panel = m_w.roleDiedPancel.get()) panel->setActive(false);
    if (auto* mask = m_w.roleDiedMask.get()) mask->setActive(false);
    returnCavas();
}

// Home is reached without the expedition page: a player who dies at home is revived there.
void HudDeathPanel::returnCavas() {
    auto* gc = GameControl::s_Instance();
    if (!gc) return;
    const std::string safeRoom = "Prefabs/map/SafeRoom";
    // The target has to be set before toNextMap starts the change.
    gc->setNextMap(unlocked(safeRoom) ? safeRoom : "Prefabs/map/CaveOut", 0, false, false);
    gc->toNextMap();
}

void HudDeathPanel::showTipLoading(float pecentTime, const std::string& txt, std::optional<kro::Callback<>> ua) {
    engine::GameObject* bar = m_w.m_tipLoading.get();
    if (!bar) return;
    bar->setActive(true);
    if (auto* fill = GameView::child<engine::ui::Image>(bar, "Image")) {
        // A fill still running from an earlier call is stopped, so its action can't fire for the
        // new one. The bar stays up when full, until disTipLoading hides it.
        engine::tween::kill(*fill);
        fill->setFillAmount(0);
        auto t = engine::tween::fillAmount(*fill, 1, pecentTime);
        if (ua) t.onComplete([done = *ua] { done(); });
    }
    if (auto* caption = GameView::child<engine::ui::Text>(bar, "Text")) caption->setText(txt);
}

void HudDeathPanel::disTipLoading() {
    engine::GameObject* bar = m_w.m_tipLoading.get();
    if (!bar) return;
    bar->setActive(false);
    if (auto* fill = GameView::child<engine::ui::Image>(bar, "Image")) {
        engine::tween::kill(*fill);
        fill->setFillAmount(0);
    }
}

// Each arming is good for one call: the flag is cleared first, even if the tip widget turns out to
// be missing.
void HudDeathPanel::showUnlockSafeTip() {
    if (!isCanShowSafeRoomTip) return;
    isCanShowSafeRoomTip = false;
    engine::GameObject* tip = m_w.m_unlockSafeRoom.get();
    if (!tip) return;
    tip->setActive(true);
    if (tip->children().empty()) return;
    // Only the first child moves; it starts 500 units above its parent's origin and settles at 0.
    engine::GameObject& card = *tip->children().front();
    card.transform().setLocalPosition({0, kPanelDrop, 0});
    engine::tween::localMoveY(card, 0, 0.75f).ease(engine::Ease::outBack);
}

void HudDeathPanel::hideUnlockSafeTio() {
    if (auto* tip = m_w.m_unlockSafeRoom.get()) tip->setActive(false);
}

// The reward is paid whether or not the tip widget exists.
void HudDeathPanel::GetReward() {
    if (auto* tip = m_w.m_rewardTip.get()) tip->setActive(false);
    SocialRewards::payReview();
}

void HudDeathPanel::closeShredTip() {
    if (auto* tip = m_w.m_shareTip.get()) tip->setActive(false);
}
