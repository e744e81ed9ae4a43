// The bag dialog: what the player carries away from home, as a grid of cells, four to a row, one cell per
// bag slot (a stack fills as many cells as its count needs at its stack size), followed by locked cells
// (the rest of the last row and two more rows) that lead to the shop, where more slots are bought. Two
// tabs switch between the normal goods, sorted by stars, and the mission goods. Beside the grid is the
// character panel; a tap on an item opens the item detail popup, whose buttons run the item actions and
// the repair panel, and the character panel's weapon slots open the ammunition loading panel.
//
// A dialog of the view stack (kind ui_view_dialg_bag, template "Prefabs/view/bag"), opened by the HUD's
// bag button away from home; the stack owns it until keyExit. It owns no goods: every rebuild reads the
// bag (PlayerData::m_bagData) and the item definitions, and every action on the bag rebuilds it. It
// follows "BROADCAST_BagSlotChange" (bag slots bought in the shop, also while the shop lies over it)
// from its creation to its destruction.
//
// A grid row (ScrollList::mCellItem) has four cells, each a button with an image (its background) and
// the children "lock", "icon", "Text", "njdbg", "njd", "stars" and "name".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DataBundle.h"
#include "views/inventory/InventoryDialog.h"
#include "views/trade/slotItem.h"

// The bag dialog's pages.
enum BagPage : int32_t {
    page_normal = 1,
    page_mission = 2,
};

class BagView : public InventoryDialog {
public:
    std::vector<slotItem> m_normalSlot;              // cells of the normal page
    std::vector<slotItem> m_taskSlot;                // cells of the mission page
    engine::Ref<engine::GameObject> m_datailWeapon;  // the popup variant for the teammate's held weapon
    BagPage m_curPage = static_cast<BagPage>(0);     // the page on show; none before the first frame
    int32_t m_seleSlotIndex = -1;                    // the count of the item cell tapped last
    engine::Ref<engine::ui::Text> m_SlotText;        // the slot counter
    engine::Ref<engine::ui::Image> m_btnNormal;      // the tabs
    engine::Ref<engine::ui::Image> m_btnTask;
    engine::SpritePtr m_select;  // tab sprite when selected, when not
    engine::SpritePtr m_unselect;
    engine::Ref<engine::ui::Image> m_curSelectSlotImg;  // the cell highlighted by the last tap
    engine::SpritePtr m_slotSelectImg;                  // cell sprite when highlighted, when not
    engine::SpritePtr m_SlotunselectImg;
    engine::Ref<engine::GameObject> m_RootBg;  // the root that slides in
    engine::Ref<TeammateData> teamData;        // the teammate shown in teammate mode

    BagView();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

    // Rebuilds the cells of the page on show and reloads the grid.
    void reloadData();
    // Opens the item detail popup for one bag or worn item.
    void showDetail(const std::shared_ptr<MaterialBase>& mb);
    void keyNormal();
    void keyTask();
    void keyExit() override;
    // "BROADCAST_BagSlotChange": the grid is rebuilt.
    void slotChange(const std::string& name, kro::DataBundle* bundle);

    // The grid's providers: the number of rows, and row row filled.
    int32_t ScrollCellNum();
    engine::GameObject* scrollListItem(kro::UI::TabviewView* list, int32_t row);

    // The character panel of the player or of the teammate.
    void updateRoleAttribute();
    void updatePlayerIns();
    void updatePlayerIns_TeamMate();

    // The item actions on the popup's item, for the player or the teammate: worn items live in the
    // store, so putting one on moves it out of the bag and taking it off moves it back, which needs room.
    void keyUse() override;
    void keyUse_Player();
    void keyUse_Teammer();
    void keyUnEquip_Player() override;
    void keyUnEquip_Teamer() override;
    void keyRemoveMaterial() override;
    void keyRemoveMaterial_Player();
    void keyRemoveMaterial_Temaer();

    // The lessons (BagViewLessons.cpp). The teammate lesson's steps: 0 opens it (the teammate panel's
    // refresh) or ends it, 1 (the template's first explanation) moves it to the second.
    void teammateTeach(int32_t idx);
    engine::Ref<engine::GameObject> m_teachTargetObj;  // the equip lesson's cell

    // The cells of the page on show.
    const std::vector<slotItem>& usedSlot() const { return m_curPage == page_mission ? m_taskSlot : m_normalSlot; }

protected:
    engine::Routine initViewFinish() override;
    engine::GameObject* detailWeapon() const override { return m_datailWeapon.get(); }
    TeammateData* teammate() const override { return teamData.get(); }
    void openSlotDetail(const std::shared_ptr<MaterialBase>& mb) override { showDetail(mb); }
    // The grid rebuilt and the character panel refreshed.
    void refreshGoods() override;

private:
    // BulletSelectPanel::Host.
    void bulletsChanged() override;
    void showBagFull(const std::string& text) override;

    // A tap on an item cell: the cell's highlight, then the popup of the instance.
    void showDetail(engine::ui::Image* cellImage, int32_t idx, int32_t num);
    void fillCell(engine::GameObject& cell, int32_t p);
    engine::GameObject* firstWeaponCell() const;
    void startEquipLesson();
    engine::Routine excuteTeach();
    void equipLessonStep() override;
};
