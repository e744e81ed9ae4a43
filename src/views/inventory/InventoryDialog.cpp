/*
 * Holds the steps that the bag and storehouse dialogs share for showing, wearing, taking off and
 * consuming an item. Messages sent by name reach handlers registered in the constructor, several
 * of them supplied by the derived dialog. Opening a popup records its item as the selection, and
 * later actions work on that selection. Worn state is kept as instance indices in the player's or
 * teammate's slots plus an in-use flag on the item, and the two must change together. The weapon
 * in hand is switched through the HUD when one exists, otherwise directly in the player state.
 */
#include "views/inventory/InventoryDialog.h"

#include "data/FoodData.h"
#include "data/Global.h"
#include "data/HerbData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/ItemAttr.h"
#include "state/Medicine.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/hud/GameView.h"
#include "views/inventory/ItemDetailPopup.h"
#include "world/GameControl.h"

// The handlers call virtual methods from inside lambdas, so dispatch happens when a message
// arrives, by which time the derived dialog is complete.
InventoryDialog::InventoryDialog(BulletSelectPanel::Copy copy) : m_copy(copy), m_bullets(copy, *this, *this) {
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyExitDetail", [this] { keyExitDetail(); });
    onMessage("keyUse", [this] { keyUse(); });
    onMessage("keyEquipMaterial", [this] { keyEquipMaterial(); });
    onMessage("keyUnEquip", [this] { keyUnEquip(); });
    onMessage("keyRemoveMaterial", [this] { keyRemoveMaterial(); });
    onMessage("showResetPancel", [this] { showResetPancel(); });
    onMessage("selectResetNum", [this](const engine::Value& v) { selectResetNum(engine::valueAs<int32_t>(v, 0)); });
    onMessage("useResetDj", [this] { useResetDj(); });
    onMessage("keyExitResetPancel", [this] { keyExitResetPancel(); });
    // A message without a usable number becomes -1 here, whereas the repair kit choice above falls
    // back to kit 0.
    onMessage("keyChangeBullet", [this](const engine::Value& v) { keyChangeBullet(engine::valueAs<int32_t>(v, -1)); });
    onMessage("keyDisBulletSelectPanel", [this] { keyDisBulletSelectPanel(); });
    onRoutine("excuteTeachRepair", [this] { return excuteTeachRepair(); });
    onMessage("compoleteRepairTeach", [this] { compoleteRepairTeach(); });
    onMessage("hideRepairTip", [this] { hideRepairTip(); });
}

// Hides the popup but leaves m_curSelectedMaterial set, so the last item stays selected.
void InventoryDialog::keyExitDetail() {
    kro::AudioManager::playAudio("au_Click");
    if (auto* o = m_detailPanel.get()) o->setActive(false);
    if (auto* o = detailWeapon()) o->setActive(false);
}

void InventoryDialog::showItem(const std::shared_ptr<MaterialBase>& mb, bool unscaled) {
    const TeammateData* mate = teammate();
    // Compares instance indices, so a spare weapon of the same kind still opens the ordinary
    // popup. In player mode this is false whatever the teammate holds.
    const bool teammatesWeapon = !m_isRole && mate && mb->m_idx == mate->getCurUsedWeaponIdx();
    m_curSelectedMaterial = mb;
    ItemDetailPopup::open(m_detailPanel.get(), detailWeapon(), teammatesWeapon, *mb, !m_isRole, unscaled);
}

void InventoryDialog::startRepairLessonFor(const MaterialBase& mb) {
    if (!ItemDetailPopup::startsRepairLesson(mb)) return;
    isExeuatTeach = true;
    startRoutine("excuteTeachRepair");
}

void InventoryDialog::showBlocks() {
    if (auto* o = m_equipRoot.get()) o->setActive(m_isRole);
    if (auto* o = m_teamEquipRoot.get()) o->setActive(!m_isRole);
}

GameView* InventoryDialog::hud() { return GameView::current(); }

void InventoryDialog::showToast(const std::string& text) {
    if (auto* canvas = m_Canvas.get())
        ShowToast(engine::ui::RectTransform::of(canvas->gameObject()), text, engine::Color::white(),
                  GameView::kToastSprite, 20, false);
}

int32_t InventoryDialog::playerWeaponSlotOf(const MaterialBase& mb) {
    for (int32_t s = 0; s < PlayerData::getWeaponCount(); ++s)
        if (PlayerData::getUsedWeapon(s) == mb.m_idx) return s;
    return -1;
}

// The slot is cleared before the HUD switch, so the switch already finds it empty. Emptying a slot
// that is not in hand leaves the HUD alone.
void InventoryDialog::emptyPlayerWeaponSlot(int32_t slot) {
    PlayerData::setUsedWeapon(slot, -1, true);
    if (slot != PlayerData::getCurUsedWeaponPosIdx()) return;
    // The HUD's own switch puts the weapon away: with the current slot tapped again nothing is in hand,
    // and a rod's fishing button gives way to the attack stick.
    if (GameView* view = hud())
        view->keyChangeWP(slot);
    else
        PlayerData::setCurUsedWeaponPosIdx(-1);
}

void InventoryDialog::takeInHand(int32_t slot) {
    if (slot == PlayerData::getCurUsedWeaponPosIdx()) return;  // in hand already; a second switch would put it away
    if (GameView* view = hud())
        view->keyChangeWP(slot);
    else
        PlayerData::setCurUsedWeaponPosIdx(slot);
}

int32_t InventoryDialog::firstEmptyWeaponSlot() {
    for (int32_t s = 0; s < PlayerData::getWeaponCount(); ++s)
        if (PlayerData::getUsedWeapon(s) < 0) return s;
    return -1;
}

void InventoryDialog::unloadWeaponSlot(int32_t slot, bool intoBag) {
    const auto i = static_cast<size_t>(slot);
    // Kind and count are read before the slot is reset below. The slot must be a valid index,
    // since -1 would turn into a huge array position.
    const int32_t ammo = PlayerData::m_curUsedBullet[i];
    const int32_t rounds = PlayerData::getCurUsedBulletNum(slot);
    if (ammo != -1 && rounds >= 1) {
        // The load is never split: with 30 rounds and bag room for 20, all 30 go to the store.
        if (intoBag && PlayerData::m_bagData.CanFillNumOfMaterialDataId(ammo) >= rounds)
            PlayerData::m_bagData.addMaterial(ammo, rounds, nullptr);
        else
            playerMaterialManager::Intance().AddMaterial(ammo, rounds);
    }
    // Runs even when no rounds were left, so a spent slot does not keep its old ammunition kind.
    PlayerData::m_curUsedBullet[i] = -1;
    PlayerData::setCurUsedBulletNum(slot, 0);
}

// Applies the effect only; removing the used unit from the goods is left to the caller.
bool InventoryDialog::consume(const MaterialBase& mb, TeammateData* mate, const char* sound) {
    const kro::Common::RestoreData* restore = nullptr;
    if (dynamic_cast<const Food*>(&mb))
        restore = mb.getMaterialData<kro::Common::FoodData>();
    else if (dynamic_cast<const Medicine*>(&mb))
        restore = mb.getMaterialData<kro::Common::HerbData>();
    if (!restore) return false;
    const float hp = restore->m_addPlayerHp, power = restore->m_addPlayerPower;
    if (sound) kro::AudioManager::playAudio(sound);
    // Amounts are cut to whole numbers, so 12.7 restores 12 and 0.5 restores nothing. Zero or
    // negative values are skipped and never drain the target.
    if (hp > 0) {
        if (mate)
            mate->addCurHp(static_cast<int32_t>(hp));
        else
            PlayerData::addCurHp(static_cast<int32_t>(hp));
    }
    if (power > 0) {
        if (mate)
            mate->addCurPower(static_cast<int32_t>(power));
        else
            PlayerData::addCurPower(static_cast<int32_t>(power));
    }
    return true;
}

// Look up a weapon's player slot before calling this if its ammunition must be unloaded, because
// playerWeaponSlotOf no longer finds the weapon afterwards.
bool InventoryDialog::takeOffWorn(MaterialBase& mb) {
    TeammateData* mate = m_isRole ? nullptr : teammate();
    bool held = false;
    if (dynamic_cast<Weapon*>(&mb)) {
        if (const int32_t s = playerWeaponSlotOf(mb); s >= 0) {
            emptyPlayerWeaponSlot(s);
            held = true;
        } else if (mate && mate->getCurUsedWeaponIdx() == mb.m_idx) {
            mate->setCurUsedWeaon(-1);
            held = true;
        }
    } else if (dynamic_cast<Equip*>(&mb)) {
        // Equipment types count from 1 and places from 0, so type 3 is worn in place 2.
        const int32_t place = static_cast<int32_t>(mb.getType()) - 1;
        if (PlayerData::getUsedEquip(place) == mb.m_idx) {
            PlayerData::setUsedEquip(place, -1);
            held = true;
        } else if (mate && mate->getCurUsedEquipIdx(place) == mb.m_idx) {
            mate->setCurUsedEquipIdx(place, -1);
            held = true;
        }
    }
    // The flag is cleared even when no slot held the item, so a false result does not mean the
    // item was left unchanged.
    if (ItemAttr* attr = ItemAttr::of(mb)) attr->m_isUsed = false;
    return held;
}
