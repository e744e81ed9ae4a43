/*
 * Runs the goods side of the storehouse dialog: it sorts the player's store into page lists and
 * shows the chosen page in a scrolling grid. FillData builds the lists, keyPage picks one, and the
 * grid then asks ScrollCellNum for its rows and scrollListItem for the content of each, both
 * reading the current page. The lists share ownership of the store's instances, and a change to
 * the store's goods shows only after FillData and then a grid reload. initView has to run before
 * start, which depends on the mode it sets.
 */
#include "views/inventory/StoreHouse.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "views/inventory/ItemCell.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    InventoryDialog::registerDialog<StoreHouse>("StoreHouse")
        .field("m_detailPanel_weapon", &StoreHouse::m_detailPanel_weapon)
        .field("m_numText", &StoreHouse::m_numText)
        .field("mpageBtns", &StoreHouse::mpageBtns)
        .field("m_spBtnNormal", &StoreHouse::m_spBtnNormal)
        .field("m_spBtnSelected", &StoreHouse::m_spBtnSelected)
        .field("m_otherBut", &StoreHouse::m_otherBut);
});

using kro::material_type;

namespace {

void setSprite(const engine::Ref<engine::ui::Button>& button, const engine::SpritePtr& sprite) {
    auto* b = button.get();
    if (auto* img = b ? b->gameObject().getComponent<engine::ui::Image>() : nullptr) img->setSprite(sprite);
}

}  // namespace

StoreHouse::StoreHouse() : InventoryDialog(BulletSelectPanel::Copy_storehouse) {
    onMessage("keyPage", [this](const engine::Value& v) { keyPage(engine::valueAs<int32_t>(v, -1)); });
}

void StoreHouse::start() {
    BaseUI::start();
    showBlocks();
    if (auto* o = m_otherBut.get()) o->setActive(m_isRole);
    FillData();
    updateRoleAttribute();
    // No page is chosen yet, so curPage is empty here; keyPage below selects the first page and
    // triggers the reload that fills the grid.
    if (auto* list = m_listView.get())
        list->fillRowsBy({this, &StoreHouse::ScrollCellNum}, {this, &StoreHouse::scrollListItem});
    keyPage(Page_idx_wq);
}

void StoreHouse::initView(std::shared_ptr<kro::UI::uiParam> param) {
    if (!param) return;
    if (auto* mate = param->GetObjectValue<TeammateData*>("TeammateData", nullptr)) {
        m_isRole = false;
        m_teamData.reset(mate);
    }
}

void StoreHouse::FillData() {
    m_materials.clear();
    for (int32_t p = Page_idx_wq; p < Page_idx_max; ++p) m_materials[static_cast<Page_idx>(p)];
    int64_t count = 0;
    for (const auto& mb : playerMaterialManager::Intance().AllMaterals()) {
        const Page_idx page = ItemCell::storePageOf(*mb);
        // Blueprints and task goods are not counted; worn weapons and equipment are.
        if (page != Page_idx_none || mb->isEquip() || dynamic_cast<const Weapon*>(mb.get())) count += mb->m_num;
        if (page != Page_idx_none) m_materials[page].push_back(mb);
    }
    if (auto* t = m_numText.get()) t->setText("(" + std::to_string(count) + ")");
    for (auto& [page, list] : m_materials)
        ItemCell::sortByStars(list, [](const std::shared_ptr<MaterialBase>& mb) { return mb->m_matIdx; });
}

// Returns a reference, so the case without a page needs a lasting empty list instead of a
// temporary.
const StoreHouse::PageList& StoreHouse::curPage() const {
    static const PageList none;
    auto it = m_materials.find(m_curPageIdx);
    return it == m_materials.end() ? none : it->second;
}

int32_t StoreHouse::ScrollCellNum() {
    const auto n = static_cast<int32_t>(curPage().size());
    // Rounds up for a partly filled last row: 11 goods at 4 per row give 2 + 1 = 3 rows. The floor
    // of 1 keeps an unset row width from dividing by zero.
    const int32_t row = std::max(m_numOfRow, 1);
    return n / row + (n % row != 0 ? 1 : 0);
}

engine::GameObject* StoreHouse::scrollListItem(kro::UI::TabviewView* list, int32_t row) {
    auto* grid = m_listView.get();
    engine::GameObject* cells = grid ? grid->tabCellAtIndex(list, row) : nullptr;
    if (!cells) return nullptr;
    cells->transform().setLocalScale({1, 1, 1});
    if (m_numOfRow <= 0) return cells;
    // Cell i of a row shows entry i + row * m_numOfRow, so with 4 per row, row 2 covers entries 8
    // to 11. Positions past the end of the page are still passed on, for fillCell to hide them.
    for (int32_t i = 0; i < m_numOfRow && static_cast<size_t>(i) < cells->childCount(); ++i)
        fillCell(*cells->child(static_cast<size_t>(i)), i + row * m_numOfRow);
    return cells;
}

void StoreHouse::fillCell(engine::GameObject& cell, int32_t p) {
    engine::ui::Button* button = ItemCell::resetButton(cell);
    const PageList& list = curPage();
    const std::shared_ptr<MaterialBase> mb =
        p >= 0 && static_cast<size_t>(p) < list.size() ? list[static_cast<size_t>(p)] : nullptr;
    const kro::Common::MaterialData* data = mb ? ItemCell::definitionOf(mb->m_matIdx) : nullptr;
    if (!data) {
        ItemCell::hide(cell);
        return;
    }
    const ItemAttr* attr = ItemAttr::of(*mb);
    // Holds for a weapon or equipment that has attributes, in use or not; other goods pass no
    // durability to the cell.
    const bool worn = attr && (mb->getType() == material_type::material_type_wuqi || mb->isEquip());
    ItemCell::show(cell, *data, mb->m_num, mb->m_num > 1,
                   worn ? std::optional<int32_t>(attr->m_curDurability) : std::nullopt);
    if (!button) return;
    if (!m_isRole && !ItemCell::teammateMayTake(mb.get(), m_teamData.get())) button->setInteractable(false);
    // The handler holds the item weakly: once its last owner has let go, lock gives null and
    // keyDetail ignores the tap. The view reference covers a dialog that is gone by then.
    button->onClick().add([owner = engine::Ref<StoreHouse>(this), item = std::weak_ptr<MaterialBase>(mb)] {
        if (auto* view = owner.get()) view->keyDetail(item.lock());
    });
}

void StoreHouse::keyDetail(const std::shared_ptr<MaterialBase>& mb) {
    if (!mb) return;
    kro::AudioManager::playAudio("au_Click");
    startRepairLessonFor(*mb);
    showItem(mb, false);
}

void StoreHouse::keyPage(int32_t idx) {
    kro::AudioManager::playAudio("au_Click");
    if (idx == m_curPageIdx) return;
    if (idx < Page_idx_wq || idx >= Page_idx_max) {
        engine::log::warn("{}: there is no storehouse page {}", gameObject().path(), idx);
        return;
    }
    // Gives an empty reference outside the tab list. On the first call the old page is -1, so
    // there is no tab to reset and setSprite does nothing for it.
    auto tab = [this](int32_t p) -> const engine::Ref<engine::ui::Button>& {
        static const engine::Ref<engine::ui::Button> none;
        return p >= 0 && static_cast<size_t>(p) < mpageBtns.size() ? mpageBtns[static_cast<size_t>(p)] : none;
    };
    setSprite(tab(m_curPageIdx), m_spBtnNormal);
    setSprite(tab(idx), m_spBtnSelected);
    // Must be set before the reload, because the grid's providers find their list through it.
    m_curPageIdx = static_cast<Page_idx>(idx);
    if (auto* list = m_listView.get()) list->reloadData();
}

void StoreHouse::keyExit() { kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_storehouse, false); }

void StoreHouse::bulletsChanged() {
    updateRoleAttribute();
    FillData();
    if (auto* list = m_listView.get()) list->reloadData();
}
