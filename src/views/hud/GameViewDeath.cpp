// The HUD's moments that take the player home or make the player wait: the death panel and the revival
// at home, the quick return home, the gathering's progress bar, the safe-room tip and the review reward.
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
#include "world/GameControl.h"
#include "world/returnHome.h"

namespace {

// Covers the moments that interrupt play: it stops the game clock behind the death panel, revives
// the player and starts the switch to the home map. returnHomeClick goes home at once through
// returnCavas, while returnHomes hangs a countdown on the player that stopReturnHome can destroy.
// m_curReturnPrefab and the global m_isQuickBackHome carry that countdown's state between calls.
// The tips and the progress bar are independent of this and only show, animate and hide their own
// objects.
constexpr float kPanelDrop = 500;  // units the death panel falls in from
constexpr float kQuickReturnSeconds = 2;

bool unlocked(const std::string& path) {
    const auto& maps = PlayerData::m_curUnlockMap;
    return std::find(maps.begin(), maps.end(), path) != maps.end();
}

returnHome* countdownOf(engine::GameObject* o) { return o ? o->getComponent<returnHome>() : nullptr; }

}  // namespace

// The strings are the keys the messages arrive under, so they must match the sender's spelling to
// the letter, hideUnlockSafeTio included.
void GameView::answerDeathPanel() {
    onMessage("returnHomeClick", [this] { returnHomeClick(); });
    onMessage("returnHomes", [this] { returnHomes(); });
    onMessage("stopReturnHome", [this] { stopReturnHome(); });
    onMessage("hideUnlockSafeTio", [this] { hideUnlockSafeTio(); });
    onMessage("GetReward", [this] { GetReward(); });
    onMessage("closeShredTip", [this] { closeShredTip(); });
}

// The world stops once the panel has dropped in, and only while it is still up: a revival during the
// drop never leaves the game frozen, and a second death while the panel is up does not raise it again.
void GameView::ShowRoleDiedPancel() {
    engine::GameObject* panel = roleDiedPancel.get();
    if (!panel || panel->activeSelf()) return;
    panel->setActive(true);
    if (auto* mask = roleDiedMask.get()) mask->setActive(true);
    // The resting place is read before the panel is lifted, because it is the tween's target: a
    // panel resting at y 300 starts at 800 and drops back to 300.
    const engine::Vec3 at = panel->transform().position();
    panel->transform().setPosition({at.x, at.y + kPanelDrop, at.z});
    engine::Ref<engine::GameObject> shown(panel);
    engine::tween::moveY(*panel, at.y, 0.5f).ease(engine::Ease::outBack).unscaled().onComplete([shown] {
        if (auto* p = shown.get(); p && p->activeSelf()) engine::Time::setTimeScale(0);
    });
}

void GameView::returnHomeClick() {
    // The drop is finished off first, so that whatever its completion may do to the time scale is
    // overruled by the 1 set next.
    if (auto* panel = roleDiedPancel.get()) engine::tween::complete(*panel, false);
    engine::Time::setTimeScale(1);
    // Health is added to what is there, while power is set outright to half its maximum. The casts
    // cut the fraction: a maximum health of 104 gives 20 points.
    PlayerData::addCurHp(static_cast<int32_t>(PlayerData::getMaxHp() * 0.2f));
    PlayerData::setPower(static_cast<int32_t>(PlayerData::getMaxPower() * 0.5f));
    if (auto* panel = roleDiedPancel.get()) panel->setActive(false);
    if (auto* mask = roleDiedMask.get()) mask->setActive(false);
    returnCavas();
}

// Home is reached without the expedition page: a player who dies at home is revived there.
void GameView::returnCavas() {
    auto* gc = GameControl::s_Instance();
    if (!gc) return;
    const std::string safeRoom = "Prefabs/map/SafeRoom";
    // The target is set first, because toNextMap takes no argument.
    gc->setNextMap(unlocked(safeRoom) ? safeRoom : "Prefabs/map/CaveOut", 0, false, false);
    gc->toNextMap();
}

void GameView::showTipLoading(float pecentTime, const std::string& txt, std::optional<kro::Callback<>> ua) {
    engine::GameObject* bar = m_tipLoading.get();
    if (!bar) return;
    bar->setActive(true);
    if (auto* fill = child<engine::ui::Image>(bar, "Image")) {
        // A bar shown again while still filling loses its old tween first; otherwise two tweens
        // would drive one fill and the earlier callback could still come.
        engine::tween::kill(*fill);
        fill->setFillAmount(0);
        auto t = engine::tween::fillAmount(*fill, 1, pecentTime);
        // The callback hangs on the fill's tween, so it comes when the bar is full, after
        // pecentTime, and needs the Image child.
        if (ua) t.onComplete([done = *ua] { done(); });
    }
    if (auto* caption = child<engine::ui::Text>(bar, "Text")) caption->setText(txt);
}

void GameView::disTipLoading() {
    engine::GameObject* bar = m_tipLoading.get();
    if (!bar) return;
    bar->setActive(false);
    if (auto* fill = child<engine::ui::Image>(bar, "Image")) {
        // Killing the tween is what cancels the wait: the callback given to showTipLoading is not
        // left to run behind a hidden bar.
        engine::tween::kill(*fill);
        fill->setFillAmount(0);
    }
}

void GameView::returnHomes() {
    // One quick return at a time: while the flag is set, further presses do nothing.
    if (kro::Global::m_isQuickBackHome) return;
    auto tmpl = m_returnBack.get();
    engine::GameObject* countdown = tmpl ? engine().instantiate(*tmpl) : nullptr;
    returnHome* timer = countdownOf(countdown);
    // The flag and the stop button are touched only after this check, so a failed start leaves the
    // way open for another press.
    if (!timer) {
        engine::log::error("the return-home countdown '{}' has no returnHome", m_returnBack.path());
        if (countdown) engine().destroy(countdown);
        return;
    }
    if (auto* stop = m_stopReturnBtn.get()) stop->setActive(true);
    kro::Global::m_isQuickBackHome = true;
    kro::AudioManager::playAudio("au_Click");
    m_curReturnPrefab.reset(countdown);
    timer->returnTime = kQuickReturnSeconds;
    timer->tipText.clear();
    // Marks this countdown as one that stopReturnHome may destroy.
    timer->isCanBreak = true;
    if (engine::GameObject* player = engine().findWithTag("Player")) {
        countdown->setParent(player, true);
        countdown->transform().setLocalPosition({0, 0, 0});
    }
}

// Also false when no countdown exists, so a true answer means there is an object to destroy.
bool GameView::returnCanBreak() const {
    const returnHome* timer = countdownOf(m_curReturnPrefab.get());
    return timer && timer->isCanBreak;
}

void GameView::stopReturnHome() {
    if (auto* stop = m_stopReturnBtn.get()) stop->setActive(false);
    if (returnCanBreak()) engine().destroy(m_curReturnPrefab.get());
}

void GameView::showUnlockSafeTip() {
    if (!isCanShowSafeRoomTip) return;
    // Cleared before the lookup, so the chance is used up even when there is no tip object.
    isCanShowSafeRoomTip = false;
    engine::GameObject* tip = m_unlockSafeRoom.get();
    if (!tip) return;
    tip->setActive(true);
    if (tip->children().empty()) return;
    // Only the first child moves: it starts 500 above and drops to local y 0, while the tip around
    // it stays put.
    engine::GameObject& card = *tip->children().front();
    card.transform().setLocalPosition({0, kPanelDrop, 0});
    engine::tween::localMoveY(card, 0, 0.75f).ease(engine::Ease::outBack);
}

void GameView::hideUnlockSafeTio() {
    if (auto* tip = m_unlockSafeRoom.get()) tip->setActive(false);
}

void GameView::GetReward() {
    if (auto* tip = m_rewardTip.get()) tip->setActive(false);
    SocialRewards::payReview();
}

void GameView::closeShredTip() {
    if (auto* tip = m_shareTip.get()) tip->setActive(false);
}
