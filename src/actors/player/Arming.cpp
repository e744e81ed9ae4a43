/*
 * Moves weapons and rounds between the bag, the material store and the slot records of PlayerData.
 * On a field map the unused weapons of the bag are picked once, then each slot in turn is armed if
 * empty and loaded, so a weapon armed in a pass gets its rounds in that same pass. Wear goes the
 * other way: a weapon that reaches 0 leaves use and its slot is unloaded before the weapon itself
 * may be dropped. The HUD is refreshed only after the records have changed.
 */
#include "actors/player/Arming.h"

#include <algorithm>
#include <array>

#include "data/CodeTexts.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "state/BagData.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/UIMessageEvent.h"

namespace {

constexpr int32_t kMaxRoundsInSlot = 30;

// Null for no weapon as well as for one without a definition, so callers need a single check.
const kro::Common::WeaponData* definitionOf(const MaterialBase* weapon) {
    return weapon ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
}

// The bag's weapons that sit in no slot, best three by the arming rule: the first found lands in the
// last entry, the second in the middle one, the third in the first; later ones replace what they beat.
std::array<int32_t, 3> armingCandidates() {
    std::array<int32_t, 3> c{-1, -1, -1};
    for (const auto& mb : PlayerData::m_bagData.m_normalGoods) {
        const auto* weapon = dynamic_cast<const Weapon*>(mb.get());
        if (!weapon || weapon->m_curAttr.m_isUsed) continue;
        const int32_t v = weapon->m_idx;
        // An entry can only be replaced once the next one is filled, which makes the array fill
        // from the back. Ids 5, 8, 3 give {3, 8, 5}; a following 6 beats the 3 and gives {6, 8,
        // 5}. The replaced id is dropped, not moved along.
        if (v > c[0] && c[1] != -1)
            c[0] = v;
        else if (v > c[1] && c[2] != -1)
            c[1] = v;
        else if (v > c[2])
            c[2] = v;
    }
    return c;
}

void armSlot(int32_t slot, std::array<int32_t, 3>& candidates) {
    auto it = std::find_if(candidates.begin(), candidates.end(), [](int32_t c) { return c != -1; });
    if (it == candidates.end()) return;
    // The local shared pointer keeps the weapon alive while it is removed from the bag below.
    auto weapon = std::dynamic_pointer_cast<Weapon>(PlayerData::m_bagData.getMaterialById(*it));
    if (weapon) {
        weapon->m_curAttr.m_isUsed = true;
        playerMaterialManager::Intance().AddMaterial(*weapon);
        PlayerData::setUsedWeapon(slot, weapon->m_idx, false);
        PlayerData::m_bagData.removeMaterial(weapon->m_idx, 1, false);
        // Each armed slot becomes the one in use, so after a pass that arms several the last of
        // them is current.
        PlayerData::setCurUsedWeaponPosIdx(slot);
    }
    *it = -1;
}

// Loads the slot's weapon with the first ammunition of its kind in the bag, up to 30 rounds. Rounds
// already loaded stay: the same ammunition is topped up, another kind is left as it is.
void loadSlot(int32_t slot) {
    const auto weapon = playerMaterialManager::Intance().getMaterialById(PlayerData::getUsedWeapon(slot));
    const auto* data = definitionOf(weapon.get());
    if (!data) return;
    const auto bullets = PlayerData::m_bagData.getAllBullets(data->m_atkType);
    if (bullets.empty()) return;
    const int32_t id = bullets.front()->m_matIdx;
    const int32_t loaded = PlayerData::getCurUsedBulletNum(slot);
    // A slot whose count is below 1 may change its ammunition, whatever id it still records.
    const bool sameOrNone = PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] == id || loaded < 1;
    if (!sameOrNone) return;
    const int32_t already = PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] == id ? std::max(loaded, 0) : 0;
    // With 12 rounds of the same id loaded and 40 in the bag, 18 move and the slot holds 30; with
    // 5 in the bag it ends at 17. A full slot gives 0 and returns.
    const int32_t n = std::min(bullets.front()->m_num, kMaxRoundsInSlot - already);
    if (n <= 0) return;
    PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = id;
    PlayerData::setCurUsedBulletNum(slot, already + n);
    playerMaterialManager::Intance().AddMaterial(id, n);
    PlayerData::m_bagData.removeMateriaByData(id, n);
}

}  // namespace

void Arming::checkWeapon() {
    if (m_gc.isInHome()) return;
    // Gathered once and shared by the slots: armSlot blanks what it takes, so no candidate is
    // handed out twice.
    auto candidates = armingCandidates();
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) {
        if (PlayerData::getUsedWeapon(slot) == -1) armSlot(slot, candidates);
        loadSlot(slot);
    }
    if (GameHud* view = m_gc.hud()) view->updateWeaponUI();
}

void Arming::deleDurial() {
    wearCurrentWeapon(false);
    if (GameHud* view = m_gc.hud()) view->updateWeaponUI();
}

void Arming::returnSlotRounds(int32_t slot) {
    const auto s = static_cast<size_t>(slot);
    const int32_t id = PlayerData::m_curUsedBullet[s];
    const int32_t n = PlayerData::getCurUsedBulletNum(slot);
    // An unloaded slot returns nothing, but its id and count are still reset together below.
    if (id != -1 && n >= 1) {
        if (m_gc.isInHome())
            playerMaterialManager::Intance().AddMaterial(id, n);
        else
            PlayerData::m_bagData.addMaterial(id, n, nullptr);
    }
    PlayerData::m_curUsedBullet[s] = -1;
    PlayerData::setCurUsedBulletNum(slot, 0);
}

void Arming::wearCurrentWeapon(bool bow) {
    Weapon* weapon = PlayerData::getCurBattleWeapon();
    const auto* data = definitionOf(weapon);
    if (!data) return;
    weapon->useWeapin(data->m_DurabilityOff);
    const int32_t durability = weapon->getDurability();
    using kro::Common::CodeText;
    // Tested after the wear, so the toast comes again with each strike that leaves 2 to 19. At 1
    // there is none, and 0 goes on to the break below.
    if (durability >= 2 && durability <= 19)
        UIMessageEvent::toast(
            kro::Common::CodeTexts::get(bow ? CodeText::weaponRunningLow : CodeText::weaponRunningOut));
    if (durability > 0) return;
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) {
        if (PlayerData::getUsedWeapon(slot) != weapon->m_idx) continue;
        // Read before anything is removed: once RemoveMaterial has run, neither the weapon nor its
        // definition is touched again. A repairable weapon keeps its slot and only stops being the
        // one in use.
        const bool repairable = data->isCanReset;
        PlayerData::setCurUsedWeaponPosIdx(-1);
        returnSlotRounds(slot);
        if (!repairable) {
            PlayerData::setUsedWeapon(slot, -1, true);
            playerMaterialManager::Intance().RemoveMaterial(*weapon);
        }
        UIMessageEvent::toast(kro::Common::CodeTexts::get(bow ? CodeText::weaponDamaged : CodeText::weaponNeedsRepair));
        return;
    }
}
