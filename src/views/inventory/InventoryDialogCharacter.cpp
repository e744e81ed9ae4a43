// The character panel of the bag and storehouse dialogs.
#include "data/EquipData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/Equip.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "views/inventory/InventoryDialog.h"
#include "views/inventory/ItemCell.h"

using kro::Common::GameData;

namespace {

using viewkit::setActive;
using viewkit::setText;

// The gauge is set to current / full, so 30 of 120 gives 0.25. A maximum of 0 or less gives an
// empty gauge instead of a division by zero. A null root, a path that finds nothing or an object
// without an Image leaves the picture as it was.
void setFill(engine::GameObject* root, const char* path, float current, float full) {
    engine::GameObject* o = root ? root->find(path) : nullptr;
    if (auto* img = o ? o->getComponent<engine::ui::Image>() : nullptr)
        img->setFillAmount(full > 0 ? current / full : 0);
}

void setIcon(engine::GameObject& root, const char* child, const std::string& path) {
    engine::GameObject* o = root.find(child);
    if (auto* img = o ? o->getComponent<engine::ui::Image>() : nullptr) img->setSprite(engine::Sprite::load(path));
}

// The head block: HP and power as current "/" maximum with their gauges.
void showHead(engine::GameObject* head, float hp, float maxHp, float power, float maxPower) {
    setText(head, "txt_hp", GameView::number(hp) + "/" + GameView::number(maxHp));
    setText(head, "txt_power", GameView::number(power) + "/" + GameView::number(maxPower));
    setFill(head, "hp_p", hp, maxHp);
    setFill(head, "power_p", power, maxPower);
}

// The instance of a slot's id when it is of the class the slot holds; null for an empty slot.
template <typename T>
std::shared_ptr<T> held(int32_t idx) {
    // A negative id stands for an empty slot and is not looked up. The lookup goes to the store
    // only, not to the bag, which is why wear() moves a bag item into the store before its id goes
    // into a slot. An instance of another class casts to null, so showSlot draws that slot as
    // empty.
    return idx < 0 ? nullptr : std::dynamic_pointer_cast<T>(playerMaterialManager::Intance().getMaterialById(idx));
}

// One slot: its tap listeners dropped; empty, its empty-slot picture; filled, the item's icon, durability
// and stars, and a tap opens the item's popup. True when filled.
template <typename T, typename Data>
bool showSlot(engine::GameObject* slot, const std::shared_ptr<T>& item, const char* emptyPicture,
              const std::function<void(const std::shared_ptr<MaterialBase>&)>& open) {
    if (!slot) return false;
    auto* button = slot->getComponent<engine::ui::Button>();
    // Every call for a filled slot adds a listener further down. Without this removal, a tap after
    // several refreshes would open the popup once per refresh, also for items that have left the
    // slot.
    if (button) button->onClick().removeAll();
    const Data* data = item ? item->template getMaterialData<Data>() : nullptr;
    // The empty-slot picture and the item's parts are switched by the same test, so they never
    // show together. An item whose definition data is null counts as empty too.
    setActive(*slot, emptyPicture, !data);
    setActive(*slot, "name", false);
    for (const char* part : {"icon", "njd", "njdbg", "stars"}) setActive(*slot, part, data != nullptr);
    if (!data) return false;
    setIcon(*slot, "icon", data->m_icon);
    setFill(slot, "njd", static_cast<float>(item->getDurability()), static_cast<float>(data->Durability()));
    ItemCell::showStars(slot->find("stars"), data->m_starNum);
    if (button)
        button->onClick().add([open, weak = std::weak_ptr<MaterialBase>(item)] {
            if (auto mb = weak.lock()) open(mb);
        });
    return true;
}

// Decides whether a weapon slot shows its ammunition box; a weapon of any other attack type gets
// the box hidden.
bool takesAmmunition(kro::attack_type at) {
    using enum kro::attack_type;
    return at == attack_typ_bullet || at == attack_typ_arrow || at == attack_typ_fish;
}

// A resistance as the panels show it: in hundredths.
std::string resistance(float fraction) { return GameView::number(fraction * 100); }

}  // namespace

// Reads its values from PlayerData at each call, so it has to run again after a slot, a durability
// or an attribute changes.
void InventoryDialog::showPlayerPanel() {
    showHead(m_headTransform.get(), PlayerData::getCurHp(), PlayerData::getMaxHp(), PlayerData::getCurPower(),
             PlayerData::getMaxPower());
    engine::GameObject* block = m_equipRoot.get();
    // Both members are set before the check for the block, so they are up to date even when the
    // dialog has no equipment block to draw them in.
    def_kang = PlayerData::getEleDefence();
    def = PlayerData::getDefences();
    if (!block) return;
    // The text sits on the first child of "att", not on "att" itself, and reads as a range such as
    // "12~18".
    if (engine::GameObject* att = block->find("att"); att && att->childCount() > 0)
        if (auto* t = att->child(0)->getComponent<engine::ui::Text>())
            t->setText(std::to_string(PlayerData::getCurMinAttack()) + "~" +
                       std::to_string(PlayerData::getCurMaxAttack()));
    const bool ch = kro::Global::m_curLanguage == kro::res_Location_ch;
    setText(block, "def_nor", (ch ? "普通:" : "normal:") + GameView::number(def[0]));
    setText(block, "def_qing", (ch ? "轻甲:" : "Light :") + GameView::number(def[1]));
    setText(block, "def_zhong", (ch ? "重甲:" : "Heavy :") + GameView::number(def[2]));
    // The resistances are kept as fractions: 0.25 is multiplied by 100 and reads as 25. The
    // defences above are passed on unscaled.
    setText(block, "def_du", (ch ? "毒抗:" : "P RES :") + resistance(def_kang[0]));
    setText(block, "def_huo", (ch ? "火抗:" : "F RES :") + resistance(def_kang[1]));
    setText(block, "def_dian", (ch ? "电抗:" : "E RES :") + resistance(def_kang[2]));

    // The reference to the dialog is resolved at the tap, so a listener that outlives the dialog
    // does nothing.
    const auto open = [owner = engine::Ref<InventoryDialog>(this)](const std::shared_ptr<MaterialBase>& mb) {
        if (auto* view = owner.get()) view->openSlotDetail(mb);
    };
    // The index i names both the child "equip_i" and the slot in PlayerData. It is the same place
    // that keyEquipMaterial_Player derives from the item's type.
    for (int32_t i = 0; i < 5; ++i)
        showSlot<Equip, kro::Common::EquipData>(block->find("equip_" + std::to_string(i)),
                                                held<Equip>(PlayerData::getUsedEquip(i)), "wpBg", open);
    for (int32_t e = 0; e < PlayerData::getWeaponCount(); ++e) {
        engine::GameObject* slot = block->find("wp" + std::to_string(e));
        auto weapon = held<Weapon>(PlayerData::getUsedWeapon(e));
        const bool filled = showSlot<Weapon, kro::Common::WeaponData>(slot, weapon, "wpBg", open);
        engine::GameObject* box = slot ? slot->find("bulletbg") : nullptr;
        // Covers a missing slot object as well as a slot without an ammunition box.
        if (!box) continue;
        // A true result from showSlot implies that the weapon and its data are not null, so the
        // weapon may be dereferenced here.
        const auto* data = filled ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
        box->setActive(data && takesAmmunition(data->m_atkType));
        if (!box->activeSelf()) continue;
        // The entry is a definition id, not the id of an instance, so it is looked up in the item
        // table. A negative value means that nothing is loaded; testing it first keeps
        // definitionOf from logging an error for it.
        const int32_t ammo = PlayerData::m_curUsedBullet[static_cast<size_t>(e)];
        const kro::Common::MaterialData* ammoData = ammo < 0 ? nullptr : ItemCell::definitionOf(ammo);
        setActive(*box, "bullet", ammoData != nullptr);
        setActive(*box, "Text", ammoData != nullptr);
        if (!ammoData) continue;
        setIcon(*box, "bullet", ammoData->m_icon);
        setText(box, "Text", std::to_string(PlayerData::getCurUsedBulletNum(e)));
    }
}

// Fills the same head block as the player's panel but its own equipment block. Without a teammate
// it returns at once and leaves what is on screen.
void InventoryDialog::showTeammatePanel() {
    TeammateData* mate = teammate();
    if (!mate) return;
    showHead(m_headTransform.get(), static_cast<float>(mate->getCurHp()), static_cast<float>(mate->getMaxHp()),
             static_cast<float>(mate->getCurPower()), static_cast<float>(mate->getMaxPower()));
    engine::GameObject* block = m_teamEquipRoot.get();
    if (!block) return;
    setText(block, "txt_atk/atk", "：" + std::to_string(mate->getCurrAtk()));
    // Defences and resistances read as the player's do: defences as they are, resistances in hundredths.
    def_kang = mate->getCurEleDef();
    setText(block, "txt_kang/txt_du/du", "  ：" + resistance(def_kang[0]));
    setText(block, "txt_kang/txt_huo/huo", "  ：" + resistance(def_kang[1]));
    setText(block, "txt_kang/txt_dian/dian", "  ：" + resistance(def_kang[2]));
    def = mate->getCurrDef();
    setText(block, "txt_def/txt_du/pu", "  ：" + GameView::number(def[0]));
    setText(block, "txt_def/txt_huo/qing", "  ：" + GameView::number(def[1]));
    setText(block, "txt_def/txt_dian/zhong", "  ：" + GameView::number(def[2]));

    const auto open = [owner = engine::Ref<InventoryDialog>(this)](const std::shared_ptr<MaterialBase>& mb) {
        if (auto* view = owner.get()) view->openSlotDetail(mb);
    };
    // Shares showSlot with the player's panel; only the name of the empty-slot picture differs,
    // "Image" instead of "wpBg".
    for (int32_t i = 0; i < 5; ++i)
        showSlot<Equip, kro::Common::EquipData>(block->find("equip_" + std::to_string(i)),
                                                held<Equip>(mate->getCurUsedEquipIdx(i)), "Image", open);
    engine::GameObject* wp = block->find("wp");
    // A teammate has a single weapon slot, "wp", without a number. The block may lack it: showSlot
    // accepts null, and the line below checks for it.
    showSlot<Weapon, kro::Common::WeaponData>(wp, held<Weapon>(mate->getCurUsedWeaponIdx()), "Image", open);
    if (wp) setActive(*wp, "bulletbg", false);  // a teammate's weapon is never loaded
}
