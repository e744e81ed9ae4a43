/*
 * Starts, tracks and breaks off the countdown that takes the player home. returnHomes makes it
 * from a prefab, sets its returnHome timer and hangs it on the player; follow adopts one made
 * elsewhere. Both leave it in m_curReturnPrefab, and the ways to stop it go through
 * returnCanBreak, so a countdown whose isCanBreak is false runs on.
 */
#include "views/hud/HudReturnHome.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "views/hud/HudWidgets.h"
#include "world/GameControl.h"
#include "world/returnHome.h"

namespace {

constexpr float kQuickReturnSeconds = 2;

returnHome* countdownOf(engine::GameObject* o) { return o ? o->getComponent<returnHome>() : nullptr; }

}  // namespace

void HudReturnHome::returnHomes() {
    // One quick return at a time: a second tap while the flag is set does nothing.
    if (kro::Global::m_isQuickBackHome) return;
    auto tmpl = m_w.m_returnBack.get();
    engine::GameObject* countdown = tmpl ? m_hud.engine().instantiate(*tmpl) : nullptr;
    returnHome* timer = countdownOf(countdown);
    // Covers a missing prefab as well as one without the timer. The test comes before the button
    // and the flag are touched, so a failed start does not block the next try.
    if (!timer) {
        engine::log::error("the return-home countdown '{}' has no returnHome", m_w.m_returnBack.path());
        if (countdown) m_hud.engine().destroy(countdown);
        return;
    }
    if (auto* stop = m_w.m_stopReturnBtn.get()) stop->setActive(true);
    kro::Global::m_isQuickBackHome = true;
    kro::AudioManager::playAudio("au_Click");
    m_curReturnPrefab.reset(countdown);
    timer->returnTime = kQuickReturnSeconds;
    timer->tipText.clear();
    timer->isCanBreak = true;
    if (engine::GameObject* player = m_hud.engine().findWithTag("Player")) {
        countdown->setParent(player, true);
        // Parenting alone would keep the old place in the world; the zero local position puts the
        // countdown at the player's origin.
        countdown->transform().setLocalPosition({0, 0, 0});
    }
}

void HudReturnHome::answer() {
    m_hud.onMessage("returnHomes", [this] { returnHomes(); });
    m_hud.onMessage("stopReturnHome", [this] { stopReturnHome(); });
}

// The timer's fields are left as they came, so its own isCanBreak decides whether it can be
// stopped.
void HudReturnHome::follow(engine::GameObject* countdown) { m_curReturnPrefab.reset(countdown); }

bool HudReturnHome::returnCanBreak() const {
    const returnHome* timer = countdownOf(m_curReturnPrefab.get());
    return timer && timer->isCanBreak;
}

void HudReturnHome::stopReturnHome() {
    // The button goes even when the countdown may not be broken off and runs on.
    hideStopButton();
    if (returnCanBreak()) m_hud.engine().destroy(m_curReturnPrefab.get());
}

void HudReturnHome::hideStopButton() {
    if (auto* stop = m_w.m_stopReturnBtn.get()) stop->setActive(false);
}

void HudReturnHome::showReturnHomeButton(bool show) {
    if (auto* back = m_w.m_returnHomeBut.get()) back->setActive(show);
}

void HudReturnHome::breakReturnHome() {
    if (returnCanBreak()) m_hud.engine().destroy(m_curReturnPrefab.get());
}
