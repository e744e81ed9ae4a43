// The repair panel of the bag and storehouse dialogs.
#include "data/CodeTexts.h"
#include "data/EquipData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/hud/GameView.h"
#include "views/inventory/InventoryDialog.h"
#include "views/inventory/ItemDetailPopup.h"

namespace {

// The height is how far above its resting place the box starts its slide; the repair time is how
// long the bar runs before the repair takes effect.
constexpr float kSlideHeight = 500, kSlideSeconds = 0.4f, kRepairSeconds = 2;

// The panel itself is only switched on and off. Its first child is the box that slides and holds
// the kit buttons, so the lookups for those start here. Null when the panel is gone or has no
// children.
engine::GameObject* box(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* p = panel.get();
    return p && p->childCount() > 0 ? p->child(0) : nullptr;
}

void setFrame(engine::GameObject* box, const char* child, const char* sprite) {
    engine::GameObject* o = box ? box->find(child) : nullptr;
    if (auto* img = o ? o->getComponent<engine::ui::Image>() : nullptr) img->setSprite(engine::Sprite::load(sprite));
}

// The current and the maximum durability of a weapon or piece of equipment; false for any other item.
bool durabilityOf(const MaterialBase& mb, int32_t& current, int32_t& full) {
    if (auto* w = dynamic_cast<const Weapon*>(&mb)) {
        const auto* data = w->getMaterialData<kro::Common::WeaponData>();
        current = w->getDurability();
        // Without definition data the maximum is 0, so useResetDj treats any current value of 0 or
        // more as full and starts no repair.
        full = data ? data->Durability() : 0;
        return true;
    }
    if (auto* e = dynamic_cast<const Equip*>(&mb)) {
        const auto* data = e->getMaterialData<kro::Common::EquipData>();
        current = e->getDurability();
        full = data ? data->Durability() : 0;
        return true;
    }
    return false;
}

// True while the bag or the store still holds this very instance.
bool stillOwned(const std::shared_ptr<MaterialBase>& mb) {
    // Compares instances and not just ids, so another item found under the same id does not count.
    // Both places are asked because worn items are in the store while the rest of the bag's goods
    // are in the bag.
    return playerMaterialManager::Intance().getMaterialById(mb->m_idx) == mb ||
           PlayerData::m_bagData.getMaterialById(mb->m_idx) == mb;
}

const char* noKitText(bool bag, bool weapon, int32_t kit) {
    if (kro::Global::isChinese()) return "道具不足!";
    return bag && weapon && kit == InventoryDialog::kBigRepairKit ? "Insufficient props!" : "Insufficient items!";
}

// The text ends in a colon because completeRepair appends the new values, for example "150/300".
const char* successText(bool bag, bool weapon, int32_t kit) {
    const bool big = kit == InventoryDialog::kBigRepairKit;
    if (kro::Global::isChinese())
        return !bag && !weapon && big ? "修复成功，当前装备耐久为：" : "修复成功，当前武器耐久为：";
    if (bag)
        return weapon && big ? "successful repair，current weapon durability："
                             : "Repairing successful，current durability：";
    return !weapon && big ? "Repairing sucessful，current equipment durability："
                          : "Repairing successful，current weapon durability：";
}

}  // namespace

void InventoryDialog::showResetPancel() {
    const bool lesson = !PlayerData::isTeachComplete(kro::teachIdx_Repair) && mTeachPanel;
    keyExitDetail();
    if (auto* panel = m_resetWeapon.get()) panel->setActive(true);
    if (engine::GameObject* b = box(m_resetWeapon)) {
        // Finishes a slide that is still running before the position is read. Read halfway, a
        // passing height would be taken as the resting place and the box would settle there.
        engine::tween::complete(*b, false);
        const engine::Vec3 p = b->transform().localPosition();
        // A box resting at y = 20 is put at 520 and slides back down to 20.
        b->transform().setLocalPosition({p.x, p.y + kSlideHeight, p.z});
        engine::tween::localMoveY(*b, p.y, kSlideSeconds).ease(engine::Ease::outBack).unscaled(isBag());
    }
    selectResetNum(0);
    refreshResetNum();
    // The lesson's second step points into the panel, so it comes once the panel shows.
    if (lesson) teachRepairTwo();
}

// Kits are counted by definition id in the place the dialog works on, the bag or the store.
// takeRepairKit makes the same choice, so a kit counted here is also the one taken.
int32_t InventoryDialog::repairKitCount(int32_t kit) const {
    return isBag() ? PlayerData::m_bagData.numOfMaterial(kit)
                   : playerMaterialManager::Intance().getMaterialByMatrId(kit);
}

void InventoryDialog::takeRepairKit(int32_t kit) {
    if (isBag())
        PlayerData::m_bagData.removeMateriaByData(kit, 1);
    else
        playerMaterialManager::Intance().RemoveMaterialByDataIdx(kit, 1);
}

// Moves the highlight frame and stores the choice. Any index other than 0 selects the second kit,
// both here and in useResetDj.
void InventoryDialog::selectResetNum(int32_t i) {
    engine::GameObject* b = box(m_resetWeapon);
    setFrame(b, "useOne", i == 0 ? GameView::kCurSlotBox : GameView::kSlotBox);
    setFrame(b, "useTwo", i == 0 ? GameView::kSlotBox : GameView::kCurSlotBox);
    m_selectResetDj = i;
}

void InventoryDialog::keyExitResetPancel() {
    if (auto* panel = m_resetWeapon.get()) panel->setActive(false);
}

void InventoryDialog::refreshResetNum() {
    engine::GameObject* b = box(m_resetWeapon);
    for (auto [child, kit] : {std::pair{"useOne/num", kRepairKit}, std::pair{"useTwo/num", kBigRepairKit}}) {
        engine::GameObject* o = b ? b->find(child) : nullptr;
        // A negative count is shown as 0.
        if (auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr)
            t->setText(std::to_string(std::max(repairKitCount(kit), 0)));
    }
}

// Null when the loading panel or its image is missing; both callers allow for that.
engine::ui::Image* InventoryDialog::repairBar() const {
    engine::GameObject* panel = m_loadPanel.get();
    engine::GameObject* o = panel ? panel->find("img_Loading/Image") : nullptr;
    return o ? o->getComponent<engine::ui::Image>() : nullptr;
}

// Only checks and starts the repair. The durability and the kit stay untouched until the bar has
// run for two seconds and completeRepair is called.
void InventoryDialog::useResetDj() {
    // The bar of the repair under way must end before another starts.
    if (m_repairing) return;
    const std::shared_ptr<MaterialBase> item = m_curSelectedMaterial;
    int32_t current = 0, full = 0;
    if (item && durabilityOf(*item, current, full)) {
        const bool weapon = dynamic_cast<const Weapon*>(item.get()) != nullptr;
        const int32_t kit = m_selectResetDj != 0 ? kBigRepairKit : kRepairKit;
        if (current >= full) {
            showToast(kro::Common::CodeTexts::get(kro::Common::CodeText::durabilityFull));
        } else if (repairKitCount(kit) <= 0) {
            showToast(noKitText(isBag(), weapon, kit));
        } else {
            // Stays set until completeRepair clears it, so further taps meanwhile return at the
            // top.
            m_repairing = true;
            if (auto* panel = m_loadPanel.get()) panel->setActive(true);
            kro::AudioManager::playAudio("au_Casting");
            // The item and the kit are captured by value, so a new selection while the bar runs
            // does not change what is repaired. The shared pointer keeps the item alive even if it
            // is discarded; completeRepair then finds that it is no longer owned.
            auto done = [owner = engine::Ref<InventoryDialog>(this), item, kit] {
                if (auto* view = owner.get()) view->completeRepair(item, kit);
            };
            // Without a bar image, an empty tween of the same length takes its place. The repair
            // still completes, and m_repairing does not stay set. In the bag both run on unscaled
            // time.
            if (engine::ui::Image* bar = repairBar())
                engine::tween::fillAmount(*bar, 1, kRepairSeconds).unscaled(isBag()).onComplete(done);
            else
                engine::tween::value(
                    *this, [] { return 0.f; }, [](float) {}, 1, kRepairSeconds)
                    .unscaled(isBag())
                    .onComplete(done);
        }
    }
    refreshResetNum();
    refreshGoods();
}

void InventoryDialog::completeRepair(const std::shared_ptr<MaterialBase>& item, int32_t kit) {
    // Cleared before any check, since the paths that repair nothing would otherwise block every
    // later repair. The bar goes back to 0 so the next one starts empty.
    m_repairing = false;
    if (engine::ui::Image* bar = repairBar()) bar->setFillAmount(0);
    if (auto* panel = m_loadPanel.get()) panel->setActive(false);
    int32_t current = 0, full = 0;
    // The item may have been discarded meanwhile, and the kit used up: then nothing is repaired.
    if (stillOwned(item) && durabilityOf(*item, current, full)) {
        const bool weapon = dynamic_cast<const Weapon*>(item.get()) != nullptr;
        if (repairKitCount(kit) <= 0) {
            showToast(noKitText(isBag(), weapon, kit));
        } else {
            takeRepairKit(kit);
            // The amount is passed negated to the methods that wear an item down, so -100 or -200
            // gives durability back.
            const int32_t amount = kit == kBigRepairKit ? 200 : 100;
            if (auto* w = dynamic_cast<Weapon*>(item.get()))
                w->useWeapin(-amount);
            else if (auto* e = dynamic_cast<Equip*>(item.get()))
                e->useEquip(-amount);
            // Read again so that the message shows the values after the repair.
            durabilityOf(*item, current, full);
            showToast(successText(isBag(), weapon, kit) + std::to_string(current) + "/" + std::to_string(full));
            // Sent after the kit is taken and the durability changed, so receivers read the new
            // state.
            PlayerDataChangedEvent{.type = PlayerDataChangedEvent::typeWeapons, .data = item}.send();
        }
    }
    refreshResetNum();
    refreshGoods();
}
