// What the bag dialog and the storehouse dialog have in common: a goods grid beside the character panel
// of the player or of one teammate, the item detail popup of the goods shown, with the item actions and
// the repair panel behind its buttons, the ammunition loading panel of the player's weapon slots, and the
// repair lesson that the popup of its item starts. The base of BagView and StoreHouse; it lives as long as
// the dialog.
//
// The template fields both dialogs share are registered with registerDialog; each dialog names its own
// popup variant for the teammate's held weapon and its teammate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "actors/teammates/TeammateData.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/Ref.h"
#include "engine/ui/WidgetFields.h"
#include "framework/BaseUI.h"
#include "framework/ScrollList.h"
#include "state/MaterialBase.h"
#include "views/hud/BulletSelectPanel.h"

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
            .field("m_bulletSelectedItem", asMemberOf<V>(&InventoryDialog::m_bulletSelectedItem));
        return b;
    }

    explicit InventoryDialog(BulletSelectPanel::Copy copy);

    virtual void keyExit() = 0;
    // Closes both popup variants.
    void keyExitDetail();
    // The item actions of the detail popup, and the repair panel.
    virtual void keyUse() = 0;
    virtual void keyEquipMaterial() = 0;
    virtual void keyUnEquip() = 0;
    virtual void keyRemoveMaterial() = 0;
    virtual void showResetPancel() = 0;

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
    virtual const TeammateData* teammate() const = 0;
    // The repair lesson's first step, started by name as "excuteTeachRepair".
    virtual engine::Routine excuteTeachRepair() = 0;

    // Opens the detail popup for the item, sliding on unscaled or game time.
    void showItem(const std::shared_ptr<MaterialBase>& mb, bool unscaled);
    // Starts the repair lesson when the item is its item and the lesson is not done.
    void startRepairLessonFor(const MaterialBase& mb);
    // Shows the player's or the teammate's block of the character panel.
    void showBlocks();

private:
    engine::GameObject* bulletPanel() const override { return m_selectedBulletPanel.get(); }
    const engine::TemplateRef& bulletCell() const override { return m_bulletSelectedItem; }

    BulletSelectPanel m_bullets;
};
