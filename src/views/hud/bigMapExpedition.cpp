// The world map dialog's expedition page: the storehouse pages and the bag's slots with the moves between
// them, the worn gear, and the storehouse lesson that walks the player through taking a food along.
#include <algorithm>
#include <optional>

#include "data/AmmoData.h"
#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "state/Equip.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/GuidView.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "views/hud/bigMap.h"
#include "views/inventory/ItemCell.h"
#include "world/GameControl.h"

using kro::Common::GameData;

namespace {

// Shows the storehouse and the bag side by side, moves items between them and draws the worn gear.
// FillData sorts the storehouse into one list per page in m_materials, and flushNormalSlot cuts
// the bag's goods into m_normalSlot. The two scroll lists ask for their row counts and rows
// through callbacks, which turn row and column into an index into these caches. A tapped cell
// calls moveItem, which changes the stores, rebuilds both caches and only then reloads the lists,
// since the cells take their items from the caches. While the storehouse lesson is unfinished,
// opening the food page and moving an item there also lead to its next step.
constexpr int32_t kLessonFood = 8;  // the food the lesson hands out
// updateRoleAttri looks these slots up by name, from equip_0 to equip_4 and from wp0 to wp2.
constexpr int32_t kEquipSlots = 5, kWeaponSlots = 3;

using viewkit::setActive;
using viewkit::setSprite;

void setButtonSprite(const engine::Ref<engine::ui::Button>& button, const engine::SpritePtr& sprite) {
    if (auto* b = button.get()) setSprite(&b->gameObject(), sprite);
}

// The worn item in a gear slot (or none): its icon, durability bar and stars in place of the slot's
// caption and empty-slot picture. The slot has no tap action.
void showGear(engine::GameObject& slot, const MaterialBase* mb) {
    ItemCell::resetButton(slot);
    // An empty slot and an item without a definition are drawn alike, with caption and empty
    // picture.
    const kro::Common::MaterialData* data = mb ? ItemCell::definitionOf(mb->m_matIdx) : nullptr;
    setActive(&slot, "name", !data);
    setActive(&slot, "Image", !data);
    for (const char* child : {"icon", "njd", "njdbg", "stars"}) setActive(&slot, child, data != nullptr);
    if (!data) return;
    setSprite(slot.find("icon"), engine::Sprite::load(data->m_icon));
    ItemCell::showStars(slot.find("stars"), data->m_starNum);
    const ItemAttr* attr = ItemAttr::of(*mb);
    const int32_t full = ItemCell::fullDurability(*data);
    // The bar shows the share that is left, so 30 of 120 fills a quarter. An item without
    // attributes or without a full value gets an empty bar, and the check also prevents a division
    // by zero.
    if (auto* bar = slot.find("njd") ? slot.find("njd")->getComponent<engine::ui::Image>() : nullptr)
        bar->setFillAmount(attr && full > 0 ? static_cast<float>(attr->m_curDurability) / static_cast<float>(full) : 0);
}

}  // namespace

// A page without an entry gives one shared empty list, so callers need no check. The reference
// holds only until FillData clears m_materials.
const bigMap::PageList& bigMap::curPage() const {
    static const PageList none;
    auto it = m_materials.find(m_curPageIdx);
    return it == m_materials.end() ? none : it->second;
}

void bigMap::FillData() {
    auto& store = playerMaterialManager::Intance();
    // While the lesson runs, an empty bag and a storehouse without food get one food to take along.
    const bool noFood = std::none_of(store.AllMaterals().begin(), store.AllMaterals().end(),
                                     [](const auto& mb) { return ItemCell::storePageOf(*mb) == Page_idx_sw; });
    // m_lessonFoodGiven limits the gift to one per view, however often a move brings the code back
    // here.
    if (!m_lessonFoodGiven && !PlayerData::isTeachComplete(kro::teachIdx_cangku) &&
        PlayerData::m_bagData.m_usedSlots == 0 && noFood) {
        m_lessonFoodGiven = true;
        store.AddMaterial(kLessonFood, 1);
    }
    m_materials.clear();
    for (int32_t p = Page_idx_wq; p < Page_idx_max; ++p) m_materials[static_cast<Page_idx>(p)];
    int64_t total = 0;
    for (const auto& mb : store.AllMaterals()) {
        // The total counts pieces, including items that belong to no page, while the page buttons
        // count entries. Stacks of 30 and 5 add 35 here but only 2 to their page.
        total += mb->m_num;
        if (const Page_idx page = ItemCell::storePageOf(*mb); page != Page_idx_none) m_materials[page].push_back(mb);
    }
    if (auto* t = m_StoreNumText.get()) t->setText("(" + std::to_string(total) + ")");
    showPageCounts();
    // Sorting may reorder the entries at each refill. Taps are not affected, as they carry the
    // item's m_idx and not its position.
    for (auto& [page, list] : m_materials)
        ItemCell::sortByStars(list, [](const std::shared_ptr<MaterialBase>& mb) { return mb->m_matIdx; });
}

// Button p shows the count of page p, so mpageBtns has to be in the order of the Page_idx values.
void bigMap::showPageCounts() {
    for (size_t p = 0; p < mpageBtns.size(); ++p) {
        auto it = m_materials.find(static_cast<Page_idx>(p));
        const size_t n = it == m_materials.end() ? 0 : it->second.size();
        if (auto* b = mpageBtns[p].get())
            if (auto* t = b->gameObject().find("txt_num"))
                if (auto* text = t->getComponent<engine::ui::Text>()) text->setText(std::to_string(n));
    }
}

void bigMap::flushNormalSlot() {
    const BagData& bag = PlayerData::m_bagData;
    // A negative slot count becomes 0 before the cast, which would otherwise turn it into a huge
    // size. assign also resets the slots, so nothing of the previous division remains.
    m_normalSlot.assign(static_cast<size_t>(std::max(bag.Slots(), 0)), slotItem{});
    ItemCell::splitIntoSlots(bag.m_normalGoods, m_normalSlot, true);
    if (auto* t = m_SlotText.get()) t->setText(std::to_string(bag.m_usedSlots) + "/" + std::to_string(bag.Slots()));
}

// The row count of the bag list depends on the number of slots, so the list is reloaded as a
// whole. The storehouse side does not depend on it and stays as it is.
void bigMap::slotChange(const std::string& /*name*/, kro::DataBundle* /*bundle*/) {
    flushNormalSlot();
    if (auto* list = m_bagView.get()) list->reloadData();
}

void bigMap::showPickItemView() {
    if (auto* page = m_ItemView.get()) page->setActive(true);
    if (auto* list = m_bagView.get()) {
        // The callbacks are bound before the reload, which needs them for the row count and the
        // rows.
        list->fillRowsBy({this, &bigMap::bagScrollCellNum}, {this, &bigMap::bagScrollListItem});
        list->reloadData();
    }
    if (auto* list = m_storeView.get()) {
        list->fillRowsBy({this, &bigMap::StoreScrollCellNum}, {this, &bigMap::StorescrollListItem});
        list->reloadData();
    }
}

void bigMap::reloadLists() {
    if (auto* list = m_bagView.get()) list->reloadData();
    if (auto* list = m_storeView.get()) list->reloadData();
}

int32_t bigMap::StoreScrollCellNum() {
    const auto n = static_cast<int32_t>(curPage().size());
    const int32_t row = std::max(m_numOfRow, 1);
    // Rounds up: 13 items at five per row make two full rows and a third with three. An empty page
    // has no rows. The lower limit of 1 above prevents a division by zero.
    return n / row + (n % row != 0 ? 1 : 0);
}

int32_t bigMap::bagScrollCellNum() {
    // With 12 slots at five per row this gives 2 + 1 + 1 = 4 rows, whose 20 cells show the 12
    // slots and 8 locks. A bag without slots still gets one row of locks.
    const int32_t k = std::max(PlayerData::m_bagData.Slots(), 0);
    const int32_t row = std::max(m_numOfRow, 1);
    return k / row + (k % row != 0 ? 1 : 0) + 1;  // and a row of locked cells
}

engine::GameObject* bigMap::StorescrollListItem(kro::UI::TabviewView* list, int32_t row) {
    auto* grid = m_storeView.get();
    engine::GameObject* cells = grid ? grid->tabCellAtIndex(list, row) : nullptr;
    if (!cells) return nullptr;
    cells->transform().setLocalScale({1, 1, 1});
    // Counting from zero, column 3 of row 2 is item 13 at five per row. The child count ends the
    // loop early when the row template has fewer cells than m_numOfRow.
    for (int32_t i = 0; i < m_numOfRow && static_cast<size_t>(i) < cells->childCount(); ++i)
        fillStoreCell(*cells->child(static_cast<size_t>(i)), row * m_numOfRow + i);
    return cells;
}

engine::GameObject* bigMap::bagScrollListItem(kro::UI::TabviewView* list, int32_t row) {
    auto* grid = m_bagView.get();
    engine::GameObject* cells = grid ? grid->tabCellAtIndex(list, row) : nullptr;
    if (!cells) return nullptr;
    cells->transform().setLocalScale({1, 1, 1});
    // Indices beyond the bag's slots are passed on as well; fillBagCell draws those as locked.
    for (int32_t i = 0; i < m_numOfRow && static_cast<size_t>(i) < cells->childCount(); ++i)
        fillBagCell(*cells->child(static_cast<size_t>(i)), row * m_numOfRow + i);
    return cells;
}

void bigMap::fillStoreCell(engine::GameObject& cell, int32_t k) {
    // The previous tap action is dropped first, so that filling a cell again does not make one tap
    // move two items.
    engine::ui::Button* button = ItemCell::resetButton(cell);
    setActive(&cell, "lock", false);
    const PageList& page = curPage();
    // The last row may run past the end of the page. With 13 items at five per row, cells 13 and
    // 14 stay null and are hidden below.
    const std::shared_ptr<MaterialBase> mb =
        k < static_cast<int32_t>(page.size()) ? page[static_cast<size_t>(k)] : nullptr;
    const kro::Common::MaterialData* data = mb ? ItemCell::definitionOf(mb->m_matIdx) : nullptr;
    if (!data) {
        ItemCell::hide(cell);
        return;
    }
    const ItemAttr* attr = ItemAttr::of(*mb);
    ItemCell::show(cell, *data, mb->m_num, true, attr ? std::optional<int32_t>(attr->m_curDurability) : std::nullopt);
    // The listener keeps the item's m_idx, since its position can change with the next refill. The
    // -1 tells moveItem that the item comes from the storehouse.
    if (button)
        button->onClick().add([self = engine::Ref<bigMap>(this), idx = mb->m_idx] {
            if (auto* view = self.get()) view->moveItem(idx, -1);
        });
}

void bigMap::fillBagCell(engine::GameObject& cell, int32_t j) {
    engine::ui::Button* button = ItemCell::resetButton(cell);
    // Hidden first, so that each early return below leaves an empty cell behind.
    ItemCell::hide(cell);
    // Cells past the last slot fill up the final row and the extra one. They show the lock, and a
    // tap on them leads to the shop.
    if (j >= static_cast<int32_t>(m_normalSlot.size())) {
        setActive(&cell, "lock", true);
        if (button)
            button->onClick().add([] {
                if (GameView* hud = GameView::current()) hud->showMainShop();
            });
        return;
    }
    setActive(&cell, "lock", false);
    const slotItem& s = m_normalSlot[static_cast<size_t>(j)];
    // A negative data index marks an empty slot, just as a negative durability below means that
    // none is shown.
    const kro::Common::MaterialData* data = s.m_Dataidx >= 0 ? ItemCell::definitionOf(s.m_Dataidx) : nullptr;
    if (!data) return;
    ItemCell::show(cell, *data, s.m_num, true,
                   s.m_Durability >= 0 ? std::optional<int32_t>(s.m_Durability) : std::nullopt);
    // The slot number goes along with the item's index because moveItem takes the amount from that
    // slot, not from the whole item.
    if (button)
        button->onClick().add([self = engine::Ref<bigMap>(this), idx = s.m_mbIdx, j] {
            if (auto* view = self.get()) view->moveItem(idx, j);
        });
}

void bigMap::keyPage(int32_t idx) {
    kro::AudioManager::playAudio("au_Click");
    // A tap on the open page or a number outside the pages ends after the click sound, before the
    // cast to Page_idx below.
    if (idx == m_curPageIdx || idx < Page_idx_wq || idx >= Page_idx_max) return;
    // A page without a button gives an empty reference, which setButtonSprite passes over. It is
    // static because the lambda returns it by reference.
    auto button = [this](int32_t p) -> const engine::Ref<engine::ui::Button>& {
        static const engine::Ref<engine::ui::Button> none;
        return p >= 0 && static_cast<size_t>(p) < mpageBtns.size() ? mpageBtns[static_cast<size_t>(p)] : none;
    };
    setButtonSprite(button(m_curPageIdx), m_spBtnNormal);
    setButtonSprite(button(idx), m_spBtnSelected);
    // The page has to change before the reload, as the row count and the cells read it through
    // curPage.
    m_curPageIdx = static_cast<Page_idx>(idx);
    if (auto* list = m_storeView.get()) list->reloadData();
    // Comes after the reload because the lesson points at the first cell of the list.
    if (idx == Page_idx_sw && !PlayerData::isTeachComplete(kro::teachIdx_cangku)) teachFoodPage();
}

// A negative slotIdx moves from the storehouse to the bag, any other from that bag slot to the
// storehouse. A refused move returns before the caches are rebuilt.
void bigMap::moveItem(int32_t idx, int32_t slotIdx) {
    kro::AudioManager::playAudio("au_Click");
    auto& store = playerMaterialManager::Intance();
    BagData& bag = PlayerData::m_bagData;
    if (slotIdx < 0) {
        std::shared_ptr<MaterialBase> mb = store.getMaterialById(idx);
        const kro::Common::MaterialData* data = mb ? mb->definition() : nullptr;
        if (!data) return;
        if (bag.CanFillNumOfMaterialDataId(mb->m_matIdx) <= 0) {
            if (auto* canvas = gameObject().child(0))
                ShowToast(engine::ui::RectTransform::of(*canvas),
                          kro::Common::CodeTexts::get(kro::Common::CodeText::bagIsFull), engine::Color::white(),
                          GameView::kToastSprite, 20, false);
            return;
        }
        // One tap moves at most one full stack. An entry of 45 with a capacity of 20 sends 20
        // across, and a capacity below 1 counts as 1.
        const int32_t count =
            std::min({store.getMaterialNumByMaterialDataIdx(mb->m_matIdx), std::max(data->m_Capacity, 1), mb->m_num});
        if (!bag.AddMaterialFromStoreHouse(*mb, count)) return;
    } else {
        std::shared_ptr<MaterialBase> mb = bag.m_normalGoods.find(idx);
        if (!mb || slotIdx >= static_cast<int32_t>(m_normalSlot.size())) return;
        const int32_t c = m_normalSlot[static_cast<size_t>(slotIdx)].m_num;
        // Weapons and gear are handed over as the object, since a data index and a count could not
        // carry values such as durability.
        if (dynamic_cast<const Weapon*>(mb.get()) || dynamic_cast<const Equip*>(mb.get()))
            store.AddMaterial(*mb);
        else
            store.AddMaterial(mb->m_matIdx, c);
        // Only the tapped slot's amount leaves the bag. The shared pointer above keeps the item
        // valid until the move is done.
        bag.removeMaterial(idx, c, false);
    }
    flushNormalSlot();
    FillData();
    reloadLists();
    // Any completed move on the food page counts for the lesson, in either direction.
    if (m_curPageIdx == Page_idx_sw && !PlayerData::isTeachComplete(kro::teachIdx_cangku)) teachMoveDone();
}

void bigMap::updateRoleAttri() {
    engine::GameObject* root = m_equipRoot.get();
    if (!root) return;
    auto& store = playerMaterialManager::Intance();
    for (int32_t i = 0; i < kEquipSlots; ++i)
        if (engine::GameObject* slot = root->find("equip_" + std::to_string(i))) {
            const int32_t id = PlayerData::getUsedEquip(i);
            showGear(*slot, id < 0 ? nullptr : store.getMaterialById(id).get());
        }
    for (int32_t e = 0; e < kWeaponSlots; ++e) {
        engine::GameObject* slot = root->find("wp" + std::to_string(e));
        if (!slot) continue;
        const int32_t id = PlayerData::getUsedWeapon(e);
        // Held in a local because the weapon data below is still read from it after showGear.
        const std::shared_ptr<MaterialBase> mb = id < 0 ? nullptr : store.getMaterialById(id);
        showGear(*slot, mb.get());
        engine::GameObject* box = slot->find("bulletbg");
        const auto* weapon = mb ? mb->getMaterialData<kro::Common::WeaponData>() : nullptr;
        const auto at = weapon ? weapon->m_atkType : kro::attack_type{};
        // Only these three attack types use ammunition; the box is hidden for other weapons and
        // for an empty slot.
        const bool shoots =
            weapon && (at == kro::attack_type::attack_typ_bullet || at == kro::attack_type::attack_typ_arrow ||
                       at == kro::attack_type::attack_typ_fish);
        if (!box) continue;
        if (!shoots) {
            box->setActive(false);
            continue;
        }
        // Ammunition is recorded per weapon slot, so e selects both the kind here and the number
        // shown below.
        const int32_t ammo = PlayerData::m_curUsedBullet[static_cast<size_t>(e)];
        const kro::Common::MaterialData* ammoData = ammo < 0 ? nullptr : ItemCell::definitionOf(ammo);
        // A shooting weapon without ammunition loses the picture and the number, while the box
        // itself is not switched off.
        setActive(box, "bullet", ammoData != nullptr);
        setActive(box, "Text", ammoData != nullptr);
        if (!ammoData) continue;
        setSprite(box->find("bullet"), engine::Sprite::load(ammoData->m_icon));
        if (auto* t = box->find("Text") ? box->find("Text")->getComponent<engine::ui::Text>() : nullptr)
            t->setText(std::to_string(PlayerData::getCurUsedBulletNum(e)));
    }
}
