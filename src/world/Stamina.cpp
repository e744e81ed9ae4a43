/*
 * Keeps the player's stamina between 0 and 100 and derives the tired and healthy flags from the
 * game time since the last sleep. The frame step drains stamina for running and for a charging
 * attack, and refills it once a pause without drain has passed. Each drain restarts that pause.
 * The two refusal methods return the text to show, or an empty string when the action is allowed.
 */
#include "world/Stamina.h"

#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "actors/player/attackLogic.h"
#include "actors/player/moveControl.h"
#include "data/CodeTexts.h"
#include "data/Global.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "world/GameControl.h"
#include "world/GameHud.h"

using kro::Common::CodeText;
using kro::Common::CodeTexts;

namespace {

constexpr int64_t kFatigueSeconds = 172800;  // two game days since the last rest
constexpr int64_t kRestedSeconds = 7200;     // two game hours
// Compared with a strict less-than, so a power of exactly 60 may run, and one of exactly 70 may
// rest.
constexpr float kRunPower = 60;              // power below which the player cannot run
constexpr float kRestPower = 70;
constexpr int64_t kRestGapSeconds = 36000;  // 10 game hours between rests, plus the last rest's hours

}  // namespace

// The drains and the pause timer need the HUD. Without one both stand still, but stamina goes on
// refilling if the pause had already passed.
void Stamina::refreshStamina(float dt) {
    GameHud* hud = m_gc.hud();
    PlayerLogic* player = m_gc.playerControl();
    if (hud) {
        m_nailiTimer += dt;
        // Shown as a share from 0 to 1, before this frame's drain or refill, so the bar follows a
        // frame later.
        hud->showStamina(m_naili / 100.f);
        const moveControl* mover = player ? player->m_moveLogic.get() : nullptr;
        const moveControl::moveState state = mover ? mover->getCurState() : moveControl::moveState_stop;
        if (state == moveControl::moveState_run) {
            m_nailiTimer = 0;
            m_naili = std::max(m_naili - dt * static_cast<float>(m_naiLiRunSpeed), 0.f);
            if (m_naili == 0) hud->showDefaultToast(CodeTexts::get(CodeText::insufficientStamina));
        }
        // Separate from the running drain above, so a player who runs while charging pays both in
        // one frame. The attack state itself is left out.
        if (isChargingAttack() && state != moveControl::moveState_attack) {
            m_nailiTimer = 0;
            m_naili = std::max(m_naili - dt * static_cast<float>(m_naiLiAtkSpeed), 0.f);
        }
        // Checked after both drains, so the frame that empties the stamina also drops the player
        // from run to walk.
        if (m_naili <= 0 && hud->isCurrentMoveFlagISRun()) hud->keyWalk();
    }
    // A drain above has set the timer to 0, so stamina does not refill while it is being spent.
    // With a refill speed of 10, a frame of 0.1 adds 1, up to 100.
    if (m_nailiTimer > static_cast<float>(m_naiLiHuifu))
        m_naili = std::min(m_naili + dt * static_cast<float>(m_naiLiHuifuSpeed), 100.f);
}

bool Stamina::isChargingAttack() const {
    const PlayerLogic* player = m_gc.playerControl();
    const attackLogic* attack = player ? player->m_atkLogic.get() : nullptr;
    return m_isInAttacking && attack && attack->isInAttack();
}

// A single cost for an attack, apart from the drain per frame; it too restarts the pause before
// stamina refills.
void Stamina::comsumeNaliByAttack() {
    m_naili = std::max(m_naili - m_comsumeNaliByAtk, 0.0f);
    m_nailiTimer = 0;
}

void Stamina::setNaili(float value) { m_naili = std::clamp(value, 0.0f, 100.0f); }

void Stamina::refreshRestState() {
    const int64_t elapsed = int64_t{TimeUnit::GameTime.AllTime()} - PlayerData::m_lastSleepTime;
    // The flag is set above 172800 seconds and cleared below it; at exactly that value it keeps
    // its state. A new sleep time brings the elapsed time down and so clears it.
    if (!PlayerData::m_isPiLao)
        PlayerData::m_isPiLao = elapsed > kFatigueSeconds;
    else if (elapsed < kFatigueSeconds)
        PlayerData::m_isPiLao = false;
    // This method only clears the healthy flag, once more than 7200 seconds have passed since the
    // last sleep.
    if (PlayerData::m_isHealth && elapsed > kRestedSeconds) PlayerData::m_isHealth = false;
    GameHud* hud = m_gc.hud();
    // The flags are settled before this return, so they stay current even with no HUD to show
    // them.
    if (!hud) return;
    // Both flags set: the healthy badge wins.
    if (PlayerData::m_isHealth)
        hud->showHealthBut(false, true);
    else if (PlayerData::m_isPiLao)
        hud->showHealthBut(false, false);
    else
        hud->showHealthBut(true, false);
}

std::string Stamina::runRefusal(const Stamina* stamina) {
    // Power is checked first, so a player short of both is told about power. A null stamina skips
    // only the second check.
    if (PlayerData::getCurPower() < kRunPower) return CodeTexts::get(CodeText::cannotRunPower);
    if (stamina && stamina->naili() <= 0) return CodeTexts::get(CodeText::cannotRunStamina);
    return {};
}

std::string Stamina::restRefusal() {
    if (PlayerData::getCurPower() < kRestPower) return CodeTexts::get(CodeText::cannotRestPower);
    const int64_t elapsed = static_cast<int64_t>(TimeUnit::GameTime.AllTime()) - PlayerData::m_lastSleepTime;
    // After a rest of 8 hours the wait is 8 * 3600 + 36000 = 64800 seconds, or 18 hours, counted
    // from m_lastSleepTime.
    const int64_t needed = static_cast<int64_t>(PlayerData::m_lastSleepNum) * 3600 + kRestGapSeconds;
    if (elapsed >= needed) return {};
    // Part hours are dropped: 52000 seconds after that 8-hour rest, the text gets 14 and 18. The
    // 10 is kRestGapSeconds in hours and must change with it.
    return CodeTexts::format(CodeText::restTooSoon, elapsed / 3600, PlayerData::m_lastSleepNum + 10);
}
