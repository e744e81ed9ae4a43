/*
 * Changes the player's vitals, slots, workbenches, unlocked maps and video count, all held in one
 * static state, and sends change events for vitals and slots. Weapon and equipment slots hold
 * store indexes that are resolved to objects at each use, so an index can outlast its item. Two
 * looping counters drive hunger: the power drain starts the HP drain when power runs out and stops
 * it once power is back. Both counters must leave the clock before the state that holds them is
 * replaced.
 */
#include "state/PlayerData.h"

#include <algorithm>

#include "data/EquipData.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "framework/TimeUnit.h"
#include "services/talkingDataSdk.h"
#include "state/Equip.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/PlayerHud.h"
#include "state/PlayerSaveFile.h"
#include "state/PlayerWorld.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"

namespace {

template <size_t N>
bool inRange(const std::array<int32_t, N>& slots, int32_t idx, const char* what) {
    if (idx >= 0 && static_cast<size_t>(idx) < slots.size()) return true;
    engine::log::error("{} slot {} does not exist", what, idx);
    return false;
}

// The drains change nothing at home, in the tutorial, for a dead player, and while no game runs.
bool drainsRest() {
    const auto& world = PlayerWorld::current();
    return !world.isRunning() || world.isAtHome() || kro::Global::m_isInTeach || PlayerData::m_curHp <= 0;
}

// Registers step as the end callback of a looping countdown. Without a clock the counter is still
// returned, so the caller's pointer is set although nothing ticks.
std::shared_ptr<kro::TimeCounter> startDrain(float seconds, void (*step)(kro::TimeCounter&)) {
    auto counter = std::make_shared<kro::TimeCounter>(seconds, false);
    counter->mEndCallBack += kro::Callback<kro::TimeCounter&>(step);
    counter->Loop(true);
    if (auto* clock = TimeUnit::s_Instance())
        clock->addTimeCount(counter);
    else
        engine::log::warn("no game clock: the drain of every {} s does not run", seconds);
    return counter;
}

}  // namespace

void PlayerData::addCurHp(int32_t num) {
    if (num < 0) PlayerHud::current().showDamage();
    // Tests the HP before the change and after the damage effect: with a maximum of 300 a hit of
    // 20 at 160 still leaves 140, and from then on neither damage nor healing counts.
    if (kro::Global::m_isInTeach && m_curHp < m_Hp * 0.5f) return;
    m_curHp = std::min(m_curHp + static_cast<float>(num), m_Hp);
    // Puts HP back to 0 before the event goes out, so listeners do not read a negative value.
    if (m_curHp <= 0) died();
    PlayerDataChangedEvent{PlayerDataChangedEvent::typeHp}.send();
}

void PlayerData::died() {
    m_curHp = 0;
    PlayerHud::current().showDeathPanel();
}

void PlayerData::setPower(int32_t num) {
    m_curPower = std::min(static_cast<float>(num), m_power);
    PlayerDataChangedEvent{PlayerDataChangedEvent::typePower}.send();
}

void PlayerData::addCurPower(int32_t num) {
    m_curPower = std::min(m_curPower + static_cast<float>(num), m_power);
    PlayerDataChangedEvent{PlayerDataChangedEvent::typePower}.send();
}

void PlayerData::setUsedWeapon(int32_t idx, int32_t v, bool isUpdateUI) {
    if (!inRange(m_curUsedWp, idx, "weapon")) return;
    m_curUsedWp[idx] = v < 0 ? -1 : v;
    if (isUpdateUI) PlayerDataChangedEvent{PlayerDataChangedEvent::typeSlots}.send();
}

int32_t PlayerData::getUsedWeapon(int32_t idx) {
    // -1 is the ordinary value of m_curUsedWpIdx for no active slot, so it is answered before
    // inRange would log it as an error.
    if (idx == -1 || !inRange(m_curUsedWp, idx, "weapon")) return -1;
    return m_curUsedWp[idx];
}

void PlayerData::setCurUsedWeaponPosIdx(int32_t idx) {
    if (idx < -1 || idx >= getWeaponCount()) return;
    m_curUsedWpIdx = idx;
    PlayerDataChangedEvent{PlayerDataChangedEvent::typeSlots}.send();
}

int32_t PlayerData::getCurBattleWeaponIdx() { return getUsedWeapon(m_curUsedWpIdx); }

Weapon* PlayerData::getCurBattleWeapon() {
    const int32_t idx = getCurBattleWeaponIdx();
    if (idx < 0) return nullptr;
    // Hands out a raw pointer without ownership, so it must not be kept past a change to the
    // store; an index naming something other than a weapon gives null.
    return dynamic_cast<Weapon*>(playerMaterialManager::Intance().getMaterialById(idx).get());
}

void PlayerData::setCurUsedBulletNum(int32_t idx, int32_t n) {
    if (inRange(m_curUsedBulletNum, idx, "ammunition")) m_curUsedBulletNum[idx] = n;
}

int32_t PlayerData::getCurUsedBulletNum(int32_t idx) {
    return inRange(m_curUsedBulletNum, idx, "ammunition") ? m_curUsedBulletNum[idx] : 0;
}

int32_t PlayerData::getCurMinAttack() {
    const Weapon* w = getCurBattleWeapon();
    const auto* data = w ? w->getMaterialData<kro::Common::WeaponData>() : nullptr;
    return data ? data->m_minAtk : 10;
}

int32_t PlayerData::getCurMaxAttack() {
    const Weapon* w = getCurBattleWeapon();
    const auto* data = w ? w->getMaterialData<kro::Common::WeaponData>() : nullptr;
    return data ? data->m_maxAtk : 15;
}

void PlayerData::setUsedEquip(int32_t idx, int32_t v) {
    if (!inRange(m_curUsedEquip, idx, "equipment")) return;
    m_curUsedEquip[idx] = v;
    PlayerDataChangedEvent{PlayerDataChangedEvent::typeSlots}.send();
}

int32_t PlayerData::getUsedEquip(int32_t idx) {
    return inRange(m_curUsedEquip, idx, "equipment") ? m_curUsedEquip[idx] : -1;
}

Equip* PlayerData::getCurUsedEquip(int32_t idx) {
    const int32_t v = getUsedEquip(idx);
    if (v < 0) return nullptr;
    return dynamic_cast<Equip*>(playerMaterialManager::Intance().getMaterialById(v).get());
}

namespace {

// Sums value(definition, i) for i 0..2 over the worn, unbroken pieces, counting only values above 0.
template <typename Value>
std::array<float, 3> sumWorn(Value value) {
    std::array<float, 3> sum{};
    for (int32_t slot = 0; slot < static_cast<int32_t>(PlayerData::m_curUsedEquip.size()); ++slot) {
        if (PlayerData::m_curUsedEquip[slot] < 0) continue;
        const Equip* piece = PlayerData::getCurUsedEquip(slot);
        if (!piece) {
            // A mere query for defences can thus change the state, and no event tells the
            // listeners.
            PlayerData::m_curUsedEquip[slot] = -1;
            continue;
        }
        const auto* data = piece->getMaterialData<kro::Common::EquipData>();
        // A piece worn down to 0 keeps its slot but adds nothing.
        if (!data || piece->getDurability() <= 0) continue;
        for (int32_t i = 0; i < 3; ++i) {
            const float v = value(*data, i);
            // Negative values are dropped, not subtracted: pieces with 4, -2 and 3 give 7.
            if (v > 0) sum[i] += v;
        }
    }
    return sum;
}

}  // namespace

std::array<float, 3> PlayerData::getDefences() {
    return sumWorn([](const kro::Common::EquipData& d, int32_t i) {
        return static_cast<float>(d.getDefense(static_cast<kro::defense_type>(i)));
    });
}

std::array<float, 3> PlayerData::getEleDefence() {
    return sumWorn([](const kro::Common::EquipData& d, int32_t i) { return d.getKangxingDef(i); });
}

int32_t PlayerData::getWorkBenchLevel(ControlBench_type cp) {
    return inRange(WorkBenchLevel, cp, "workbench") ? WorkBenchLevel[cp] : 0;
}

void PlayerData::setWorkBenchLevel(ControlBench_type cp, int32_t level) {
    if (inRange(WorkBenchLevel, cp, "workbench")) WorkBenchLevel[cp] = level;
}

void PlayerData::upgradeWorkBench(ControlBench_type cp) {
    if (!inRange(WorkBenchLevel, cp, "workbench") || WorkBenchLevel[cp] >= ControlBenchData::kTopLevel) return;
    ++WorkBenchLevel[cp];
    if (WorkBenchLevel[cp] == 0) PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeBench, .bench = cp}.send();
}

const WorkBenchUpgrade* PlayerData::nextWorkBenchEntry(ControlBench_type cp) {
    if (!inRange(WorkBenchLevel, cp, "workbench")) return nullptr;
    // Level -1 asks for entry 0. At the top the clamp repeats the last entry, so a result alone
    // does not mean an upgrade is left; buildWorkBench tests the level as well.
    const int32_t level = std::clamp(WorkBenchLevel[cp] + 1, 0, ControlBenchData::kTopLevel);
    return kro::Common::GameData::m_controlBnechData.entry(cp, level);
}

bool PlayerData::buildWorkBench(ControlBench_type cp) {
    const WorkBenchUpgrade* next = nextWorkBenchEntry(cp);
    if (!next || WorkBenchLevel[cp] >= ControlBenchData::kTopLevel) return false;
    playerMaterialManager::Costs costs;
    for (size_t j = 0; j < next->m_materiaIdx.size() && j < next->m_materiaNum.size(); ++j)
        costs.emplace_back(next->m_materiaIdx[j], next->m_materiaNum[j]);
    if (!playerMaterialManager::Intance().useMaterials(costs)) return false;
    upgradeWorkBench(cp);
    return true;
}

int32_t PlayerData::getKillMonsterNum(const std::string& name) {
    auto it = m_killEnemyNum.find(name);
    return it == m_killEnemyNum.end() ? 0 : it->second;
}

// Empties the caller's pointer even without a clock. PowerCost and HPCost compare against that
// pointer, so a counter that still ticks afterwards drains nothing.
void PlayerData::takeOffClock(std::shared_ptr<kro::TimeCounter>& counter) {
    if (!counter) return;
    if (auto* clock = TimeUnit::s_Instance()) clock->removeTimeCount(counter);
    counter.reset();
}

void PlayerData::resetState() {
    // The counters come off first, because the fresh state drops these pointers and nothing here
    // could then name them for removal.
    takeOffClock(m_powerCostTimeCounter);
    takeOffClock(m_hpCostTimeCounter);
    s_state = State{};
    playerMaterialManager::Intance().reset();
}

void PlayerData::newGameState() {
    resetState();
    m_bagData.Slots(10);
    m_curHp = m_Hp;
    m_curPower = m_power;
    m_curUnlockMap.push_back("Prefabs/map/Seaside_01");
}

void PlayerData::init() {
    newGameState();
    addPowerCounter();
    saveToFile();
}

void PlayerData::addPowerCounter() {
    // Otherwise the old counter would stay on the clock's list, ticking to no effect.
    takeOffClock(m_powerCostTimeCounter);
    m_powerCostTimeCounter = startDrain(kro::Global::m_powerRate, &PlayerData::PowerCost);
}

// Besides the shared rest conditions, power holds still until a main task with an id of 1 or more
// is active.
void PlayerData::PowerCost(kro::TimeCounter& counter) {
    // A counter taken off the clock ticks to the end of its frame; only the current one drains.
    if (&counter != m_powerCostTimeCounter.get() || drainsRest() || getCurMainTask() < 1) return;
    m_curPower -= m_isPiLao ? kro::Global::m_noHealthCostPower : kro::Global::m_pwoerCostPerRate;
    // Strictly below 0: at a cost of 5, power 5 lands on 0 and HP is spared for one more tick; the
    // next gives -5, which is set back to 0 and starts the HP drain.
    if (m_curPower < 0) {
        m_curPower = 0;
        // A running HP drain is kept, since replacing it at each power tick would begin its
        // countdown afresh and could put the HP loss off for good.
        if (!m_hpCostTimeCounter) m_hpCostTimeCounter = startDrain(kro::Global::m_hpRate, &PlayerData::HPCost);
    } else {
        // Restored power ends the HP drain here, at the next power tick, not at the moment it is
        // restored.
        takeOffClock(m_hpCostTimeCounter);
    }
    PlayerDataChangedEvent{PlayerDataChangedEvent::typePower}.send();
}

void PlayerData::HPCost(kro::TimeCounter& counter) {
    if (&counter != m_hpCostTimeCounter.get() || drainsRest()) return;
    m_curHp -= kro::Global::m_hpCostPerRate;
    // After this HP is 0 and drainsRest() holds the next tick back, so one death is counted and
    // shown once.
    if (m_curHp <= 0) {
        if (auto* sdk = talkingDataSdk::_instance()) sdk->deadNum(1);
        died();
    }
    PlayerDataChangedEvent{PlayerDataChangedEvent::typeHp}.send();
}

bool PlayerData::unlockMap(const std::string& path) {
    if (std::find(m_curUnlockMap.begin(), m_curUnlockMap.end(), path) != m_curUnlockMap.end()) return false;
    m_curUnlockMap.push_back(path);
    if (auto* sdk = talkingDataSdk::_instance()) sdk->mapUnlock(path);
    m_lastUnLockMap = path;
    return true;
}

int32_t PlayerData::videosWatchedOn(std::chrono::system_clock::time_point now) {
    // The stored count is not cleared at midnight: after five videos yesterday m_watchNum is still
    // 5, but today reads 0.
    return m_lastWatchTime && PlayerSaveFile::sameLocalDate(*m_lastWatchTime, now) ? m_watchNum : 0;
}

void PlayerData::addWatchedVideo(std::chrono::system_clock::time_point now) {
    // Must come before the new time is stored; the other way round, yesterday's count would pass
    // for today's and go on growing.
    m_watchNum = videosWatchedOn(now) + 1;
    m_lastWatchTime = now;
}
