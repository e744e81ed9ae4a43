// The storehouse and character dialog of the home base: the goods of the storehouse on five pages by kind
// (weapons and ammunition, equipment, food, medicine, other goods), each sorted by stars, leaving out worn
// weapons and equipment, blueprints and task goods, beside the character panel of the player or of one
// teammate. A tap on an item opens the item detail popup of the bag dialog; the character panel's weapon
// slots open the ammunition loading panel.
//
// A dialog of the view stack (kind ui_view_dialg_storehouse, template "Prefabs/view/storehouse"), opened
// by the HUD's bag button at home for the player, and by the teammate panel for the teammate talked to
// (GameControl::ShowStoreHouse), which names the teammate in the view's param ("TeammateData"); the
// dialog reads it in initView, before it builds itself. The stack owns it until keyExit. Its only data
// are the page lists, rebuilt from the storehouse (playerMaterialManager) by FillData; every list entry
// is a storehouse instance itself.
//
//   auto p = std::make_shared<kro::UI::uiParam>();
//   p->PutObjectValue("TeammateData", mate);   // the teammate's page; none: the player's
//   kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_storehouse, p);
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "views/inventory/InventoryDialog.h"
#include "views/inventory/Page_idx.h"

class StoreHouse : public InventoryDialog {
public:
    using PageList = std::vector<std::shared_ptr<MaterialBase>>;

    engine::Ref<engine::GameObject> m_detailPanel_weapon;    // the popup variant for the teammate's held weapon
    engine::Ref<engine::ui::Text> m_numText;                 // the owned-goods counter
    std::vector<engine::Ref<engine::ui::Button>> mpageBtns;  // the page tabs, in Page_idx order
    Page_idx m_curPageIdx = Page_idx_none;                   // the page on show
    std::map<Page_idx, PageList> m_materials;                // the page lists
    engine::SpritePtr m_spBtnNormal;                         // tab sprite when not selected, when selected
    engine::SpritePtr m_spBtnSelected;
    engine::Ref<engine::GameObject> m_otherBut;  // controls offered for the player only
    engine::Ref<TeammateData> m_teamData;        // the teammate in teammate mode

    StoreHouse();

    void start() override;
    void initView(std::shared_ptr<kro::UI::uiParam> param) override;

    // Rebuilds the five page lists and the counter from the storehouse.
    void FillData();
    // Opens the item detail popup for one storehouse or worn item.
    void keyDetail(const std::shared_ptr<MaterialBase>& mb);
    // Shows page idx (0 to 4).
    void keyPage(int32_t idx);
    void keyExit() override;

    // The grid's providers: the number of rows of the page on show, and row row filled.
    int32_t ScrollCellNum();
    engine::GameObject* scrollListItem(kro::UI::TabviewView* list, int32_t row);

    // The character panel of the player or of the teammate, with the page tabs' counts.
    void updateRoleAttribute();
    void updateRoleAttribute_Player();
    void updateRoleAttribute_Temaer();

    // The item actions on the popup's item, for the player or the teammate: worn items stay in the
    // store, so putting one on or taking it off only flips its in-use flag and fills or empties a slot.
    void keyUse() override;
    void keyUse_Player();
    void keyUse_Teamer();
    void keyUnEquip_Player() override;
    void keyUnEquip_Teamer() override;
    void keyRemoveMaterial() override;

    // The entries of the page on show; none before the first page is chosen.
    const PageList& curPage() const;

protected:
    bool hidesClipAtRepairTwo() const override { return true; }
    engine::GameObject* detailWeapon() const override { return m_detailPanel_weapon.get(); }
    TeammateData* teammate() const override { return m_teamData.get(); }
    void openSlotDetail(const std::shared_ptr<MaterialBase>& mb) override { keyDetail(mb); }
    // The pages rebuilt from the store (so a kit used up, or an item put on, leaves its page), the grid
    // reloaded and the character panel refreshed.
    void refreshGoods() override;

private:
    // BulletSelectPanel::Host.
    void bulletsChanged() override;

    void fillCell(engine::GameObject& cell, int32_t p);
    // The page tabs' counts, of the first n pages.
    void showPageCounts(int32_t n, bool log);
};
