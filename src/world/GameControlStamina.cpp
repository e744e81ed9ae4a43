// The game controller's per-frame rules of stamina and of the fatigue and rested flags.
#include <algorithm>

#include "actors/player/attackLogic.h"
#include "data/Global.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "world/GameControl.h"

namespace {

constexpr int64_t kFatigueSeconds = 172800;  // two game days since the last rest
constexpr int64_t kRestedSeconds = 7200;     // two game hours

}  // namespace

// Draws the gauge before draining, so the icon shows the value left by the previous frame. Without
// a HUD the timer stands still and nothing drains.
void GameControl::refreshStamina(float dt) {
    GameView* view = m_gameView.get();
    PlayerLogic* player = m_playerControl.get();
    if (view) {
        m_nailiTimer += dt;
        if (auto* icon = view->m_naiLiIcon.get()) icon->setFillAmount(m_naili / 100.f);
        const moveControl* mover = player ? player->m_moveLogic.get() : nullptr;
        const moveControl::moveState state = mover ? mover->getCurState() : moveControl::moveState_stop;
        if (state == moveControl::moveState_run) {
            m_nailiTimer = 0;
            // The float cast keeps the drain fractional: 50 stamina at speed 10 and a dt of 0.02
            // becomes 49.8. The floor of 0 makes the exact test below work.
            m_naili = std::max(m_naili - dt * static_cast<float>(m_naiLiRunSpeed), 0.f);
            if (m_naili == 0) view->showDefaultToast(kro::Global::isChinese() ? "耐力不足!" : "Insufficient STA!");
        }
        if (isChargingAttack() && state != moveControl::moveState_attack) {
            m_nailiTimer = 0;
            m_naili = std::max(m_naili - dt * static_cast<float>(m_naiLiAtkSpeed), 0.f);
        }
        // At zero the run button is put back to walking, whether running or charging spent the
        // last of it.
        if (m_naili <= 0 && view->isCurrentMoveFlagISRun()) view->keyWalk();
    }
    // Running and charging set the timer to 0, so recovery waits until more than m_naiLiHuifu
    // seconds have passed without either.
    if (m_nailiTimer > static_cast<float>(m_naiLiHuifu))
        m_naili = std::min(m_naili + dt * static_cast<float>(m_naiLiHuifuSpeed), 100.f);
}

bool GameControl::isChargingAttack() const {
    const PlayerLogic* player = m_playerControl.get();
    const attackLogic* attack = player ? player->m_atkLogic.get() : nullptr;
    return m_isInAttacking && attack && attack->isInAttack();
}

// At exactly kFatigueSeconds the fatigue flag keeps its value. The healthy flag is only cleared
// here, so it has to be set elsewhere.
void GameControl::refreshRestState() {
    const int64_t elapsed = int64_t{TimeUnit::GameTime.AllTime()} - PlayerData::m_lastSleepTime;
    if (!PlayerData::m_isPiLao)
        PlayerData::m_isPiLao = elapsed > kFatigueSeconds;
    else if (elapsed < kFatigueSeconds)
        PlayerData::m_isPiLao = false;
    if (PlayerData::m_isHealth && elapsed > kRestedSeconds) PlayerData::m_isHealth = false;
    GameView* view = m_gameView.get();
    if (!view) return;
    // Both flags set: the healthy badge wins.
    if (PlayerData::m_isHealth)
        view->showHealthBut(false, true);
    else if (PlayerData::m_isPiLao)
        view->showHealthBut(false, false);
    else
        view->showHealthBut(true, false);
}
