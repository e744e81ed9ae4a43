// What the bag dialog and the storehouse dialog have in common: a goods grid beside the character panel
// of the player or of one teammate, the item detail popup of the goods shown, with the item actions and
// the repair panel behind its buttons, the ammunition loading panel of the player's weapon slots, and the
// repair lesson that the popup of its item starts. The base of BagView and StoreHouse; it lives as long as
// the dialog.
//
// The template fields both dialogs share are registered with registerDialog; each dialog names its own
// popup variant for the teammate's held weapon and its teammate, where its repair kits come from, and
// what it redraws after a repair.
//
// The character panel keeps no state: every refresh rewrites the head block (HP and power) and the
// visible block (the player's: attack, defences, resistances, five equipment and three weapon slots; a
// teammate's: the same with one weapon slot) from the player state or the teammate, and a tap on a
// filled slot opens that item's popup.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "actors/teammates/TeammateData.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetFields.h"
#include "framework/BaseUI.h"
#include "framework/ScrollList.h"
#include "state/MaterialBase.h"
#include "views/hud/BulletSelectPanel.h"

class GameView;

class InventoryDialog : public kro::UI::BaseUI, public BulletSelectPanel::Host {
public:
    engine::Ref<kro::UI::ScrollList> m_listView;            // the grid
    engine::Ref<engine::GameObject> m_detailPanel;          // the item detail popup
    int32_t m_numOfRow = 4;                                 // cells per grid row
    engine::Ref<engine::GameObject> m_equipRoot;            // the player's block of the character panel
    engine::Ref<engine::GameObject> m_teamEquipRoot;        // the teammate's block
    bool m_isRole = true;                                   // the player's; false: for the teammate
    engine::Ref<engine::GameObject> m_selectedBulletPanel;  // the ammunition loading panel
    engine::TemplateRef m_bulletSelectedItem;               // and its cell
    std::shared_ptr<MaterialBase> m_curSelectedMaterial;    // the item of the popup opened last
    bool isExeuatTeach = false;                             // this dialog started the repair lesson
    // The lessons (InventoryDialogLessons.cpp): the one guide overlay of the dialog, and the repair
    // lesson's two targets and its closing tip (its first child pops in).
    engine::Ref<engine::GameObject> mTeachPanel;
    engine::Ref<engine::GameObject> repairObjOne;
    engine::Ref<engine::GameObject> repairObjTwo;
    engine::Ref<engine::GameObject> repairTip;
    // The character panel.
    engine::Ref<engine::GameObject> m_headTransform;  // the head block: HP and power gauges
    std::array<float, 3> def{};                       // the defences of the last refresh: normal, light, heavy
    std::array<float, 3> def_kang{};                  // the resistances of the last refresh, by element
    // The repair panel.
    static constexpr int32_t kRepairKit = 121, kBigRepairKit = 137;  // kit 0 adds 100, kit 1 adds 200
    engine::Ref<engine::GameObject> m_resetWeapon;  // the panel; its first child is the box that slides in
    engine::Ref<engine::GameObject> m_loadPanel;    // the progress panel of a running repair
    int32_t m_selectResetDj = 0;                    // the kit chosen, 0 or 1

    // Registers the view type with the template fields of both dialogs; chain the dialog's own.
    template <typename V>
    static engine::ComponentTypeBuilder<V> registerDialog(std::string name) {
        using engine::ui::asMemberOf;
        auto b = kro::UI::BaseUI::registerView<V>(std::move(name));
        b.field("m_listView", asMemberOf<V>(&InventoryDialog::m_listView))
            .field("m_detailPanel", asMemberOf<V>(&InventoryDialog::m_detailPanel))
            .field("m_numOfRow", asMemberOf<V>(&InventoryDialog::m_numOfRow))
            .field("m_equipRoot", asMemberOf<V>(&InventoryDialog::m_equipRoot))
            .field("m_teamEquipRoot", asMemberOf<V>(&InventoryDialog::m_teamEquipRoot))
            .field("m_isRole", asMemberOf<V>(&InventoryDialog::m_isRole))
            .field("m_selectedBulletPanel", asMemberOf<V>(&InventoryDialog::m_selectedBulletPanel))
            .field("m_bulletSelectedItem", asMemberOf<V>(&InventoryDialog::m_bulletSelectedItem))
            .field("m_headTransform", asMemberOf<V>(&InventoryDialog::m_headTransform))
            .field("m_resetWeapon", asMemberOf<V>(&InventoryDialog::m_resetWeapon))
            .field("m_loadPanel", asMemberOf<V>(&InventoryDialog::m_loadPanel))
            .field("repairObjOne", asMemberOf<V>(&InventoryDialog::repairObjOne))
            .field("repairObjTwo", asMemberOf<V>(&InventoryDialog::repairObjTwo))
            .field("repairTip", asMemberOf<V>(&InventoryDialog::repairTip));
        return b;
    }

    explicit InventoryDialog(BulletSelectPanel::Copy copy);

    virtual void keyExit() = 0;
    // Closes both popup variants.
    void keyExitDetail();
    // The item actions of the detail popup, and the repair panel. Equip and unequip run the player's
    // variant when m_isRole, else the teammate's; every action ends with the goods and the character panel
    // redrawn and the popup hidden.
    virtual void keyUse() = 0;
    void keyEquipMaterial();
    void keyUnEquip();
    virtual void keyRemoveMaterial() = 0;
    // Puts the popup's weapon into the first empty weapon slot (the one in hand, but not in the bag during
    // a lesson) or its piece into its place; the piece it replaces is put away.
    void keyEquipMaterial_Player();
    // Puts the popup's weapon or piece on the teammate shown, when the teammate can use it; the one it
    // replaces is put away.
    void keyEquipMaterial_Teamer();
    virtual void keyUnEquip_Player() = 0;
    virtual void keyUnEquip_Teamer() = 0;

    // The repair panel: opening it closes the popups and chooses kit 0; a repair takes the chosen kit
    // and, after a 2 s bar, adds its durability to the popup's item, never above the maximum. One repair
    // runs at a time; it acts on the item and the kit chosen when it started.
    void showResetPancel();
    void selectResetNum(int32_t i);
    void useResetDj();
    void keyExitResetPancel();
    // Writes both kits' counts (at least 0).
    void refreshResetNum();
    bool isRepairing() const { return m_repairing; }

    // The repair lesson (13): the first time the popup of the axe (item 36) opens, the overlay points at
    // the popup's repair button (step 1); the repair panel moves it to the two kits (step 2), and 3.5 s
    // of game time later the lesson is done and the tip pops in. Closing the dialog before leaves the
    // lesson to run again; a second popup of the axe replaces the overlay instead of stacking another.
    void teachRepairTwo();
    void compoleteRepairTeach();
    void hideRepairTip();

    // The ammunition loading panel.
    void keyChangeBullet(int32_t idx) { m_bullets.keyChangeBullet(idx); }
    void keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) override {
        m_bullets.keyEquipBullet(wpidx, mbId, num);
    }
    void keyPutOffBullet(int32_t idx) override { m_bullets.keyPutOffBullet(idx); }
    void keyDisBulletSelectPanel() { m_bullets.keyDisBulletSelectPanel(); }

protected:
    // The popup variant for the teammate's held weapon, and the teammate shown.
    virtual engine::GameObject* detailWeapon() const = 0;
    virtual TeammateData* teammate() const = 0;
    // The repair lesson's first step, started by name as "excuteTeachRepair".
    engine::Routine excuteTeachRepair();
    // The storehouse hides the guide's highlight rectangle in the repair lesson's second step.
    virtual bool hidesClipAtRepairTwo() const { return false; }
    // The popup opened for an item while a lesson's overlay is open (and the repair lesson does not
    // hold it): the overlay moves to the popup's use button (the give button for a teammate), or to its
    // equip button when the item offers no use.
    void pointAtDetailAction();
    // The player equipped a weapon: the bag's equip lesson, while its overlay is open, is done and
    // points at the exit.
    virtual void equipLessonStep() {}

    // Opens the detail popup for the item, sliding on unscaled or game time.
    void showItem(const std::shared_ptr<MaterialBase>& mb, bool unscaled);
    // Starts the repair lesson when the item is its item and the lesson is not done.
    void startRepairLessonFor(const MaterialBase& mb);
    // Shows the player's or the teammate's block of the character panel.
    void showBlocks();
    // Refresh the player's block with the head block, or the teammate's (none without a teammate).
    void showPlayerPanel();
    void showTeammatePanel();
    // A tap on a filled slot of the character panel.
    virtual void openSlotDetail(const std::shared_ptr<MaterialBase>& mb) = 0;

    // The HUD of the running game; null without one.
    static GameView* hud();

    // The item actions' shared steps.
    // A toast on the dialog's canvas: white, over "ui/Toast", font size 20.
    void showToast(const std::string& text);
    // The player weapon slot holding the instance; -1 for none.
    static int32_t playerWeaponSlotOf(const MaterialBase& mb);
    // Empties a player weapon slot; when it was the weapon in hand, nothing is in hand any more and the
    // HUD shows its attack stick again.
    static void emptyPlayerWeaponSlot(int32_t slot);
    // Makes the filled player weapon slot the one in hand on the HUD.
    static void takeInHand(int32_t slot);
    // The first empty player weapon slot, 0 to 2; -1 when all are full.
    static int32_t firstEmptyWeaponSlot();
    // Unloads a player weapon slot: the ammunition goes into the bag when intoBag and all of it fits,
    // else into the store, so none is lost.
    static void unloadWeaponSlot(int32_t slot, bool intoBag);
    // Eats a food or takes a medicine: the sound (none when null), then the HP and power it restores go
    // to the teammate when one is given, else to the player. False, changing nothing, for anything else.
    static bool consume(const MaterialBase& mb, TeammateData* mate, const char* sound);
    // Takes a worn weapon or piece off whoever wears it (the player, else the teammate shown) and clears
    // its in-use flag; false when no slot held it. Loaded ammunition stays on the slot for the caller.
    bool takeOffWorn(MaterialBase& mb);

    // The shared steps of use and discard. Uses up one of the popup's food or medicine, for the teammate
    // shown when forMate (nothing without one), else for the player, with the sound (none when null);
    // false when nothing was used.
    bool useSelected(bool forMate, const char* sound);
    // Discards the popup's item: a worn one is taken off first (with the player's weapon slot unloaded
    // when unloadSlot) and leaves the store; goods of the bag lose bagCount, the storehouse's instance goes.
    void discardSelected(bool unloadSlot, int32_t bagCount);
    // A stored weapon or piece taken off, its in-use flag already cleared: into the bag, then out of the
    // store; it stays in the store when the bag cannot take it. The bag's new instance, or null.
    static std::shared_ptr<MaterialBase> backToBag(MaterialBase& mb);
    // The goods and the character panel redrawn, after an item action or a repair attempt.
    virtual void refreshGoods() = 0;
    // The item actions' end: the goods redrawn and the popup hidden.
    void refreshAfterAction();

    // The bag dialog's goods are the bag's, with its worn items in the store; the storehouse's are the
    // store's. Their texts differ in English too.
    bool isBag() const { return m_copy == BulletSelectPanel::Copy_bag; }
    // The repair panel's kits: the count of a kit (below 0 for none), and taking one.
    int32_t repairKitCount(int32_t kit) const;
    void takeRepairKit(int32_t kit);

private:
    engine::GameObject* bulletPanel() const override { return m_selectedBulletPanel.get(); }
    const engine::TemplateRef& bulletCell() const override { return m_bulletSelectedItem; }

    // Puts the item on as far as the goods go: out of the bag into the store (whose copy, with the same
    // instance index, the slots name from now on, and which is returned), or flagged in use in the store.
    std::shared_ptr<MaterialBase> wear(const std::shared_ptr<MaterialBase>& mb);
    // The worn item a slot named before a new one took its place is put away: back into the bag, or
    // among the storehouse's goods.
    void putAway(int32_t idx);

    // The end of the 2 s bar: the kit is taken, then the item repaired, reported and broadcast.
    void completeRepair(const std::shared_ptr<MaterialBase>& item, int32_t kit);
    // The bar's image, "img_Loading"/"Image" of the progress panel.
    engine::ui::Image* repairBar() const;

    BulletSelectPanel::Copy m_copy;
    BulletSelectPanel m_bullets;
    bool m_repairing = false;
};
