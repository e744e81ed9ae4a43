// The player's side of a fight: hits taken, worn equipment, ailments and the stun.
#include "actors/combat/DebuffLogic.h"
#include "actors/player/PlayerLogic.h"
#include "data/CodeTexts.h"
#include "data/EquipData.h"
#include "data/Global.h"
#include "engine/scene/GameObject.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/playerMaterialManager.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/UIMessageEvent.h"

namespace {

constexpr int32_t kEquipSlots = 5;
constexpr float kStunSeconds = 3;

}  // namespace

// Wears each equipped piece by its own m_DurabilityOff; Attacked runs it once per hit. Empty slots
// are passed over.
void PlayerLogic::wearEquipment() {
    for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
        Equip* piece = PlayerData::getCurUsedEquip(slot);
        const auto* data = piece ? piece->getMaterialData<kro::Common::EquipData>() : nullptr;
        if (!data) continue;
        const int32_t before = piece->getDurability();
        // Both messages judge the durability before this hit. A piece at 10 that loses 12 gives
        // both, while one already at 0 gives neither, so the damage message isn't repeated on
        // later hits.
        if (before >= 8 && before <= 19)
            UIMessageEvent::toast(kro::Common::CodeTexts::get(kro::Common::CodeText::equipmentRunningLow));
        if (before > 0 && before - data->m_DurabilityOff <= 0)
            UIMessageEvent::toast(kro::Common::CodeTexts::get(kro::Common::CodeText::equipmentDamaged));
        piece->useEquip(data->m_DurabilityOff);
        PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeWeapons,
                               .data = playerMaterialManager::Intance().getMaterialById(piece->m_idx)}
            .send();
        // A worn-out piece that can be reset stays in its slot. Others are unmarked and taken out
        // of the slot before removal, so the slot doesn't keep pointing at a removed item; the
        // change event above also needs the item still present to look it up.
        if (piece->getDurability() > 0 || data->isCanReset) continue;
        piece->m_curAttr.m_isUsed = false;
        PlayerData::setUsedEquip(slot, -1);
        playerMaterialManager::Intance().RemoveMaterial(*piece);
    }
}

// The number is cut to a whole one, as Burn and Piosion do for the health they take: 7.9 shows 7
// and costs 7.
void PlayerLogic::showOwnDamage(float damage, engine::Vec3 offset, const std::string& path) const {
    if (auto* gc = GameControl::s_Instance())
        gc->showDamage(static_cast<int32_t>(damage), transform().position() + offset, path, false);
}

void PlayerLogic::Attacked(const AttackAttribute& attr) {
    // A fallen player takes no more hits: nothing wears, and the death panel shows once.
    if (PlayerData::getCurHp() <= 0) return;
    wearEquipment();
    kro::AudioManager::playAudio("au_RoleInjured");
    // Cleared before applyHit and taken from health after it, so the loss of one hit can't carry
    // into the next.
    hitLoss_ = 0;
    applyHit(Hit::roll(attr, PlayerData::getDefences(), PlayerData::getEleDefence(), false), *this);
    if (GameHud* view = GameControl::s_Instance() ? GameControl::s_Instance()->hud() : nullptr;
        view && view->isReturningHome())
        view->stopReturnHome();
    loseHp(hitLoss_);
}

// Shared by hits, burning and poison. At zero health the ailments are cut short, so they don't go
// on working on a fallen player.
void PlayerLogic::loseHp(int32_t hp) {
    PlayerData::addCurHp(-hp);
    if (PlayerData::getCurHp() <= 0) clearBuf();
}

// Keeps one DebuffLogic per type: a repeated ailment restarts the existing one with the new time
// and damage instead of stacking a second.
void PlayerLogic::addDebuf(float delta, float damage, kro::Debuff_type type) {
    for (auto* d : gameObject().getComponents<DebuffLogic>()) {
        if (d->BuffType() != type) continue;
        d->resetDelta(delta, damage);
        return;
    }
    gameObject().addComponent<DebuffLogic>()->initData(*this, delta, damage, type);
}

// Ends ailments by setting their time to 0 and leaves the damage as it was; the components are not
// removed here.
void PlayerLogic::clearBuf() {
    for (auto* d : gameObject().getComponents<DebuffLogic>()) d->resetDelta(0, d->m_damage);
}

void PlayerLogic::Burn(float damage) {
    showOwnDamage(damage, {0, -0.2f, -5}, "Prefabs/fireDamage");
    loseHp(static_cast<int32_t>(damage));
}

void PlayerLogic::Piosion(float damage) {
    showOwnDamage(damage, {0, -0.3f, -5}, "Prefabs/PiosionDamage");
    loseHp(static_cast<int32_t>(damage));
}

// Stuns do not lengthen each other: the input comes back 3 s after the first, whatever follows.
void PlayerLogic::Dizzy() {
    auto* gc = GameControl::s_Instance();
    if (!gc || stunned_) return;
    // The flag pairs one disableInput with one enableInput; stunEnd clears it to allow the next
    // stun.
    stunned_ = true;
    gc->disableInput(0);
    CallBackDelay(kStunSeconds, {this, &PlayerLogic::stunEnd});
}

void PlayerLogic::stunEnd() {
    stunned_ = false;
    if (auto* gc = GameControl::s_Instance()) gc->enableInput();
}

void PlayerLogic::blood(float) {}

void PlayerLogic::xuanyun() {}

void PlayerLogic::IDebuffEnd(kro::Debuff_type) {}

void PlayerLogic::playDeath() { kro::AudioManager::playAudio("au_RoleDie"); }
