/*
 * Runs a trader's shop dialog on two grids, the bag's and the trader's offers, with a deal panel
 * between them. Choosing an offer stores it with its displayed stock and sets the first quantity;
 * the step buttons then change that quantity and redraw price and needs. Both ways of paying check
 * everything before they change the bag or the gold, then meet in afterDeal(), which lowers the
 * trader's stock, redraws both grids and chooses an offer again. The slot vectors are snapshots
 * for drawing, so they must be rebuilt before their list reloads.
 */
#include "views/trade/ShopView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "actors/npcs/NpcScript.h"
#include "data/CodeTexts.h"
#include "data/EquipData.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "views/inventory/ItemCell.h"
#include "views/trade/BagGrid.h"
#include "world/GameControl.h"

// Ties each quoted field name to a member when this constant is initialised. The names are plain
// strings, so renaming a member does not rename its field. The trader is not among them;
// setNpcItem() supplies it.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<ShopView>("ShopView")
        .field("m_listView", &ShopView::m_listView)
        .field("m_npcView", &ShopView::m_npcView)
        .field("m_dealBg", &ShopView::m_dealBg)
        .field("m_detailPanel", &ShopView::m_detailPanel)
        .field("m_goldText", &ShopView::m_goldText)
        .field("m_numOfRow", &ShopView::m_numOfRow)
        .field("m_npcNumOfRow", &ShopView::m_npcNumOfRow)
        .field("m_SlotText", &ShopView::m_SlotText)
        .field("m_RootBg", &ShopView::m_RootBg)
        .field("m_NpcImage", &ShopView::m_NpcImage)
        .field("m_detailMask", &ShopView::m_detailMask);
});

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

constexpr int32_t kLockedRows = 1;  // locked cells below the bag's slots, for the shop
constexpr int32_t kToastFontSize = 20;
constexpr float kDetailSeconds = 0.4f;
constexpr float kAmountSlack = 1e-4f;  // float noise of amount x units (0.1 x 10) is no fraction
// Need i sits in row i / 3, cell i % 3: the fifth need (i = 4) goes to row 1, cell 1.
constexpr size_t kNeedsPerRow = 3;

using viewkit::setActive;
using viewkit::setText;

// Takes null, so the result of dealNode() can be passed in directly.
engine::ui::Button* buttonOf(engine::GameObject* o) { return o ? o->getComponent<engine::ui::Button>() : nullptr; }

void failure() { kro::AudioManager::playAudio("au_TransactionFailure"); }

}  // namespace

// Maps message names to methods. The strings are the contract with the sender and have to stay as
// they are when a method is renamed.
ShopView::ShopView() {
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyExitDetail", [this] { keyExitDetail(); });
    onMessage("keyRemoveMaterial", [this] { keyRemoveMaterial(); });
    onMessage("BuyItem", [this] { BuyItem(); });
    onMessage("GoldBuyItem", [this] { GoldBuyItem(); });
    onMessage("keyMinus", [this] { keyMinus(); });
    onMessage("keyPlus", [this] { keyPlus(); });
}

// The row callbacks are installed before the first reload of either list, and both grids are
// filled before an offer is chosen.
void ShopView::start() {
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BagSlotChange, {this, &ShopView::slotChange});
    BaseUI::start();
    BagGrid::fillRowsBy(m_listView.get(), {this, &ShopView::ScrollCellNum}, {this, &ShopView::scrollListItem});
    BagGrid::fillRowsBy(m_npcView.get(), {this, &ShopView::NpcCellNum}, {this, &ShopView::NpcListItem});
    flushNpcItem();
    reloadData();
    chooseFirst();
}

// Names the same object and method as start() did, so that no broadcast reaches the view after its
// end.
void ShopView::onDestroy() {
    kro::BroadcastCenter::removeAllListenersByActions({this, &ShopView::slotChange});
    BaseUI::onDestroy();
}

// Without a parameter, or without a trader in it, the view stays unbound: offers() is null and the
// deal panel hides.
void ShopView::initView(std::shared_ptr<kro::UI::uiParam> param) {
    if (param) setNpcItem(param->GetObjectValue<NpcScript*>("NpcScript", nullptr));
}

engine::Routine ShopView::initViewFinish() { co_await engine::nextFrame(); }

void ShopView::setNpcItem(NpcScript* npc) {
    if (!npc) return;
    // Bound before the portrait is looked at, so a trader without a picture can still trade.
    m_npc.reset(npc);
    engine::ui::Image* portrait = m_NpcImage.get();
    if (!portrait || !npc->m_icon) return;
    portrait->setSprite(npc->m_icon);
    portrait->setNativeSize();
}

std::vector<std::shared_ptr<NpcMateria>>* ShopView::offers() const {
    NpcScript* npc = m_npc.get();
    return npc ? &npc->m_npcCurMaterias : nullptr;
}

// The cast drops any fraction: only whole units count as stock.
int32_t ShopView::stockOf(const NpcMateria& m) const { return static_cast<int32_t>(m.m_owned.m_MateriaNum); }

// With a step of 5, a stock of 12 starts at 5 and a stock of 3 starts at 3. No chosen offer, or a
// stock of zero or less, gives 0, which refused() turns down.
int32_t ShopView::firstQuantity() const {
    return m_dealMateria ? std::min(m_dealMateria->addNum, std::max(m_chosenCount, 0)) : 0;
}

// 0.25 for each of 5 units is 1.25, which becomes 2. For 0.1 x 10 the slack leaves 0.9999 to round
// up to 1, where noise just above 1 would have given 2.
int32_t ShopView::neededCount(float perUnit, int32_t units) {
    return static_cast<int32_t>(std::ceil(perUnit * static_cast<float>(units) - kAmountSlack));
}

void ShopView::bindButton(const std::string& path, void (ShopView::*action)()) {
    engine::ui::Button* button = buttonOf(dealNode(path));
    if (!button) return;
    // ChooseItem() binds the buttons anew for each choice. Without the removal the listeners would
    // pile up, and one tap would step or buy several times.
    button->onClick().removeAll();
    // The listener holds a Ref, not a bare this, so a click after the view has gone does nothing.
    button->onClick().add([owner = engine::Ref<ShopView>(this), action] {
        if (auto* v = owner.get()) (v->*action)();
    });
}

engine::GameObject* ShopView::dealNode(const std::string& path) const {
    engine::GameObject* deal = m_dealBg.get();
    return deal ? deal->find(path) : nullptr;
}

// Fills the deal panel from scratch for one offer. An id that is negative, undefined or not
// offered by the trader returns before m_dealMateria changes, so the earlier choice stays in
// force.
void ShopView::ChooseItem(int32_t dataIdx, int32_t num) {
    kro::AudioManager::playAudio("au_Click");
    if (dataIdx < 0) {
        engine::log::error("传入了错误的商品id");
        return;
    }
    const MaterialData* data = ItemCell::definitionOf(dataIdx);
    NpcScript* npc = m_npc.get();
    std::shared_ptr<NpcMateria> offer = npc ? npc->getMateria(dataIdx) : nullptr;
    if (!data || !offer) return;
    m_dealMateria = offer;
    // Upper limit for the plus button and, through firstQuantity(), the cap on the starting
    // quantity.
    m_chosenCount = num;
    setActive(m_dealBg.get(), true);
    setText(dealNode("needBg/btn/btnBuy/price"), std::to_string(offer->price));
    if (auto* icon = dealNode("IconBg/icon"))
        if (auto* img = icon->getComponent<engine::ui::Image>()) img->setSprite(engine::Sprite::load(data->m_icon));
    setText(dealNode("IconName"), data->m_Name);
    std::string des = data->m_Describ;
    // A '#' in the description data stands for a line break.
    std::replace(des.begin(), des.end(), '#', '\n');
    if (engine::GameObject* text = dealNode("desScroll/Content/Text")) {
        setText(text, des);
        auto* content = dealNode("desScroll/Content");
        auto* t = text->getComponent<engine::ui::Text>();
        if (content && t) {
            auto& rect = engine::ui::RectTransform::of(*content);
            // Has to follow setText(), because the height is measured from the new text; the
            // scroll content then spans the whole description at unchanged width.
            rect.setSizeDelta({rect.sizeDelta().x, t->preferredHeight()});
        }
    }
    engine::GameObject* needBg = dealNode("needBg");
    // Blanks both rows first, so an offer with two needs does not keep the cells of one that had
    // five. The second row appears only for more than three needs, and its cells are switched off
    // whole until the loop below fills them.
    for (size_t r = 0; r < 2; ++r) {
        engine::GameObject* row = needBg ? needBg->child(r) : nullptr;
        if (!row) continue;
        row->setActive(r == 0 || offer->m_need.size() > kNeedsPerRow);
        for (size_t i = 0; i < row->childCount(); ++i) {
            engine::GameObject* cell = row->child(i);
            for (const char* part : {"Icon", "Text1", "Text2", "Text"}) setActive(cell->find(part), false);
            if (r == 1) cell->setActive(false);
        }
    }
    for (size_t i = 0; i < offer->m_need.size() && needBg; ++i) {
        engine::GameObject* row = needBg->child(i / kNeedsPerRow);
        engine::GameObject* cell = row ? row->child(i % kNeedsPerRow) : nullptr;
        const MaterialData* need = ItemCell::definitionOf(offer->m_need[i].m_MateriaIdx);
        if (!cell || !need) continue;
        cell->setActive(true);
        for (const char* part : {"Icon", "Text1", "Text2", "Text"}) setActive(cell->find(part), true);
        if (auto* img = cell->find("Icon")->getComponent<engine::ui::Image>())
            img->setSprite(engine::Sprite::load(need->m_icon));
        // Only the held count is written here. The amount asked for and the colour depend on the
        // quantity and come from showQuantity().
        setText(cell->find("Text1"),
                std::to_string(PlayerData::m_bagData.numOfMaterial(offer->m_need[i].m_MateriaIdx)));
    }
    // A starting point for the keyMinus() call at the end, not the quantity finally shown.
    m_dealNum = 1;
    setText(dealNode("needBg/num/txtNum"), std::to_string(m_dealNum));
    bindButton("needBg/num/btnRed", &ShopView::keyMinus);
    bindButton("needBg/num/btnAdd", &ShopView::keyPlus);
    bindButton("needBg/btn/btnChange", &ShopView::BuyItem);
    bindButton("needBg/btn/btnBuy", &ShopView::GoldBuyItem);
    // Stepping down from 1 lands on the first quantity: with a step of 5 and a stock of 12, 1 - 5
    // = -4 is replaced by 5. The same call draws the price, amounts and button states through
    // showQuantity().
    keyMinus();
}

// The quantity with its price and step buttons, and the amounts asked for at it: each held count black
// when the bag holds enough, red otherwise.
void ShopView::showQuantity() {
    if (!m_dealMateria) return;
    if (auto* minus = buttonOf(dealNode("needBg/num/btnRed"))) minus->setInteractable(m_dealNum > firstQuantity());
    // Compared with the stock given when the offer was chosen; keyPlus() itself caps at the
    // offer's current stock.
    if (auto* plus = buttonOf(dealNode("needBg/num/btnAdd"))) plus->setInteractable(m_dealNum < m_chosenCount);
    setText(dealNode("needBg/num/txtNum"), std::to_string(m_dealNum));
    setText(dealNode("needBg/btn/btnBuy/price"), std::to_string(m_dealMateria->price * m_dealNum));
    engine::GameObject* needBg = dealNode("needBg");
    for (size_t i = 0; i < m_dealMateria->m_need.size() && needBg; ++i) {
        engine::GameObject* row = needBg->child(i / kNeedsPerRow);
        engine::GameObject* cell = row ? row->child(i % kNeedsPerRow) : nullptr;
        if (!cell) continue;
        const MateriaPairs& need = m_dealMateria->m_need[i];
        // Seven significant digits hide float noise, so 0.1 x 3 reads 0.3. The exact amount is
        // shown, but the test below uses the rounded-up one: 1.25 needs 2 in the bag, and a held
        // count of 1 turns red.
        setText(cell->find("Text2"), fmt::format("{:.7g}", need.m_MateriaNum * static_cast<float>(m_dealNum)));
        const bool enough =
            PlayerData::m_bagData.numOfMaterial(need.m_MateriaIdx) >= neededCount(need.m_MateriaNum, m_dealNum);
        if (auto* held = cell->find("Text1") ? cell->find("Text1")->getComponent<engine::ui::Text>() : nullptr)
            held->setColor(enough ? engine::Color::black() : kro::Global::m_red);
    }
}

// A step that reaches zero or less returns to the first quantity: with steps of 5, 5 - 5 = 0
// becomes 5 again, and with a stock of 3, 3 - 5 = -2 becomes 3.
void ShopView::keyMinus() {
    if (!m_dealMateria) return;
    m_dealNum -= m_dealMateria->addNum;
    if (m_dealNum <= 0) m_dealNum = firstQuantity();
    showQuantity();
}

// The last step may be a short one: from 10 with a step of 5 and a stock of 12, 15 is cut to 12.
void ShopView::keyPlus() {
    if (!m_dealMateria) return;
    m_dealNum += m_dealMateria->addNum;
    m_dealNum = std::min(m_dealNum, stockOf(*m_dealMateria));
    showQuantity();
}

// Reads m_dealMateria unchecked, so callers test it first. Stock is examined before quantity
// because a sold-out offer also has a quantity of 0 and would otherwise get the wrong message.
bool ShopView::refused(bool boxedQuantityToast) {
    if (m_dealMateria->m_owned.m_MateriaNum == 0) {
        failure();
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::soldOut), true);
        return true;
    }
    if (m_dealNum == 0) {
        failure();
        toast("How many do you want to buy?", boxedQuantityToast);
        return true;
    }
    return false;
}

// Barter. Each need and the room in the bag are checked before anything moves, so a refusal leaves
// the bag as it was.
void ShopView::BuyItem() {
    if (!m_dealMateria) return;
    if (refused(true)) return;
    const NpcMateria& offer = *m_dealMateria;
    auto& bag = PlayerData::m_bagData;
    for (const MateriaPairs& need : offer.m_need)
        if (neededCount(need.m_MateriaNum, m_dealNum) > bag.numOfMaterial(need.m_MateriaIdx)) {
            failure();
            toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientQuantity), true);
            return;
        }
    // Room is tested while the goods to be given away are still in the bag, so slots they would
    // free do not count. It also matches the order below, which adds before it takes.
    if (bag.CanFillNumOfMaterialDataId(offer.m_owned.m_MateriaIdx) < m_dealNum) {
        failure();
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::notEnoughSlot), true);
        return;
    }
    kro::AudioManager::playAudio("au_SuccessfulTrade");
    // Copied out because offer refers into m_dealMateria, which afterDeal() replaces; offer must
    // not be used after that call.
    const int32_t owned = offer.m_owned.m_MateriaIdx;
    addToBag(owned, m_dealNum);
    // Uses the same rounding as the check above, so what was tested is what is taken.
    for (const MateriaPairs& need : offer.m_need)
        takeFromBag(need.m_MateriaIdx, neededCount(need.m_MateriaNum, m_dealNum));
    afterDeal(owned);
}

void ShopView::GoldBuyItem() {
    kro::AudioManager::playAudio("au_Click");
    if (!m_dealMateria) return;
    if (refused(false)) return;
    const NpcMateria& offer = *m_dealMateria;
    // Counts empty slots against units, so 5 units need 5 empty slots; BuyItem() asks the bag how
    // many of this very item fit.
    if (PlayerData::m_bagData.getEmptySlots() < m_dealNum) {
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::notEnoughSlot), true);
        return;
    }
    // Multiplied in 64 bits: a price of 50000 times 50000 units is 2500000000, more than an
    // int32_t holds. The total is compared with the gold before it is narrowed again, so the
    // subtraction cannot go below zero.
    const int64_t total = static_cast<int64_t>(offer.price) * m_dealNum;
    if (total > PlayerData::Gold()) {
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientGold), true);
        return;
    }
    PlayerData::Gold(static_cast<int32_t>(PlayerData::Gold() - total));
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent);
    kro::AudioManager::playAudio("au_SuccessfulTrade");
    // Kept apart from offer for the same reason as in BuyItem(): afterDeal() replaces the chosen
    // offer.
    const int32_t owned = offer.m_owned.m_MateriaIdx;
    addToBag(owned, m_dealNum);
    afterDeal(owned);
}

// Common end of both deals. The trader's stock goes down first, while m_dealNum still holds the
// quantity bought, since ChooseItem() resets it. The offer is then fetched again, as the trader
// may no longer have it: if it does, it is chosen with its new stock, otherwise the first offer
// takes its place.
void ShopView::afterDeal(int32_t ownedId) {
    NpcScript* npc = m_npc.get();
    if (npc) npc->buyItem(ownedId, m_dealNum);
    m_dealMateria = npc ? npc->getMateria(ownedId) : nullptr;
    reloadData();
    flushNpcItem();
    if (m_dealMateria)
        ChooseItem(ownedId, stockOf(*m_dealMateria));
    else
        chooseFirst();
}

// The first offer, as a tap of the offer grid's first cell would choose it; without offers the deal
// panel has nothing to show and hides.
void ShopView::chooseFirst() {
    auto* list = offers();
    if (!list || list->empty() || !list->front()) {
        m_dealMateria.reset();
        setActive(m_dealBg.get(), false);
        return;
    }
    ChooseItem(list->front()->m_owned.m_MateriaIdx, stockOf(*list->front()));
}

// An unknown id or a count of zero or less adds nothing. Three single pieces make three calls of
// one unit, while other goods go in with one call.
void ShopView::addToBag(int32_t id, int32_t units) {
    const MaterialData* data = ItemCell::definitionOf(id);
    if (!data || units <= 0) return;
    auto& bag = PlayerData::m_bagData;
    if (!MaterialBase::isSinglePiece(*data)) {
        bag.addMaterial(id, units, nullptr);
        return;
    }
    for (int32_t i = 0; i < units; ++i) bag.addMaterial(id, 1, nullptr);
}

// Works through the entries one after another, normal goods before task goods: 7 units from
// entries of 5 and 4 take 5 and then 2. The entry is looked up again on each pass because the
// removal changes the bag. If the goods run out it stops short without a report, so BuyItem()
// checks the counts beforehand.
void ShopView::takeFromBag(int32_t id, int32_t count) {
    auto& bag = PlayerData::m_bagData;
    while (count > 0) {
        auto entry = bag.m_normalGoods.firstOf(id);
        if (!entry) entry = bag.m_taskGoods.firstOf(id);
        if (!entry) return;
        const int32_t taken = std::min(count, entry->m_num);
        bag.removeMaterial(entry->m_idx, taken, false);
        count -= taken;
    }
}

void ShopView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    // The view stack owns this view and may destroy it here, so no member should be touched after
    // this call.
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_shopView, false);
}

void ShopView::showDetail(int32_t instanceId, int32_t count) {
    setActive(m_detailMask.get(), true);
    kro::AudioManager::playAudio("au_Click");
    // Searches the normal goods only. The item and count are kept because keyRemoveMaterial() acts
    // on them later; if nothing is found the selection is empty and the overload below draws
    // nothing.
    m_curSelectedMaterial = PlayerData::m_bagData.m_normalGoods.find(instanceId);
    m_curSeletSlotNum = count;
    showDetail(m_curSelectedMaterial);
}

void ShopView::showDetail(const std::shared_ptr<MaterialBase>& item) {
    if (item) BagGrid::showDetail(m_detailPanel.get(), *item, kDetailSeconds, true);
}

// Only hides the panel. The selected item stays stored until the next tap on a filled bag cell or
// a discard replaces it.
void ShopView::keyExitDetail() {
    setActive(m_detailMask.get(), false);
    kro::AudioManager::playAudio("au_Click");
    setActive(m_detailPanel.get(), false);
}

// The selection is released after the discard, so the view keeps no share in an item that has left
// the bag, and the grid is rebuilt from what remains.
void ShopView::keyRemoveMaterial() {
    kro::AudioManager::playAudio("au_Click");
    BagGrid::discard(m_curSelectedMaterial, m_curSeletSlotNum);
    m_curSelectedMaterial.reset();
    setActive(m_detailMask.get(), false);
    setActive(m_detailPanel.get(), false);
    reloadData();
}

// Slots are rebuilt before the list reloads, because scrollListItem() draws from m_usedSlot and
// not from the bag itself.
void ShopView::reloadData() {
    flushNormalSlot();
    if (auto* list = m_listView.get()) list->reloadData();
}

// Also refreshes the used/total label and the gold, which is how a payment in gold becomes visible
// after a deal.
void ShopView::flushNormalSlot() {
    BagGrid::bagSlots(m_normalSlot);
    m_usedSlot = m_normalSlot;
    const auto& bag = PlayerData::m_bagData;
    if (auto* label = m_SlotText.get())
        label->setText(std::to_string(bag.m_usedSlots) + "/" + std::to_string(bag.Slots()));
    if (auto* gold = m_goldText.get()) gold->setText(std::to_string(PlayerData::Gold()));
}

// Rebuilds the offer cells in the trader's order, skipping null offers, and pads the last row: 5
// offers at 4 per row make 8 cells. Without offers there are no cells. m_npcNumOfRow must not be
// zero, as it is the divisor.
void ShopView::flushNpcItem() {
    m_npcSlot.clear();
    if (auto* list = offers())
        for (const auto& offer : *list) {
            if (!offer) continue;
            const int32_t id = offer->m_owned.m_MateriaIdx;
            const MaterialData* data = ItemCell::definitionOf(id);
            // The cast of a null definition is null as well, so an unknown id counts as no
            // equipment and data is not dereferenced on the next line.
            const bool equipment = dynamic_cast<const kro::Common::EquipData*>(data) != nullptr;
            // The values are given by position, so they depend on the field order of slotItem.
            // Goods other than equipment carry -1 as durability.
            m_npcSlot.push_back({id, equipment ? ItemCell::fullDurability(*data) : -1, stockOf(*offer), 0});
        }
    while (m_npcSlot.size() % static_cast<size_t>(m_npcNumOfRow) != 0) m_npcSlot.push_back({});
    if (auto* list = m_npcView.get()) list->reloadData();
}

// A changed slot count moves the locked cells and the number of rows, so the whole bag grid is
// rebuilt; the offers are not affected.
void ShopView::slotChange(const std::string& /*name*/, kro::DataBundle* /*bundle*/) { reloadData(); }

// Rows for the slots, a partly used one counted whole, plus the locked row: 18 slots at 4 per row
// give 4 + 1 + 1 = 6, and 16 give 4 + 0 + 1 = 5.
int32_t ShopView::ScrollCellNum() {
    const int32_t capacity = std::max(PlayerData::m_bagData.Slots(), 0);
    return capacity / m_numOfRow + (capacity % m_numOfRow > 0 ? 1 : 0) + kLockedRows;
}

int32_t ShopView::NpcCellNum() { return BagGrid::rowsFor(m_npcSlot.size(), m_npcNumOfRow); }

engine::GameObject* ShopView::scrollListItem(kro::UI::TabviewView* list, int32_t row) {
    engine::GameObject* rowObject = BagGrid::rowOf(m_listView.get(), list, row);
    if (!rowObject) return nullptr;
    rowObject->transform().setLocalPosition({0, 0, 0});
    engine::Ref<ShopView> owner(this);
    const int32_t capacity = PlayerData::m_bagData.Slots();
    for (int32_t i = 0; i < m_numOfRow && static_cast<size_t>(i) < rowObject->childCount(); ++i) {
        engine::GameObject& cell = *rowObject->child(static_cast<size_t>(i));
        auto* button = cell.getComponent<engine::ui::Button>();
        // Cells are numbered across the rows: cell 1 of row 2 at 4 per row is index 9. With a
        // capacity of 18, row 4 has two open cells (16, 17) and two locked ones (18, 19).
        const int32_t index = row * m_numOfRow + i;
        const bool locked = index >= capacity;
        setActive(cell.find("lock"), locked);
        // The slot list may be shorter than the capacity, so the index is checked before the entry
        // is read; a negative m_Dataidx marks an empty slot.
        const bool filled = !locked && static_cast<size_t>(index) < m_usedSlot.size() &&
                            m_usedSlot[static_cast<size_t>(index)].m_Dataidx >= 0;
        const slotItem slot = filled ? m_usedSlot[static_cast<size_t>(index)] : slotItem{};
        BagGrid::showCell(cell, slot);
        if (!button) continue;
        // A locked cell leads to the main shop and a filled one to its details. An empty open cell
        // gets no action.
        if (locked) {
            button->onClick().add([] {
                if (GameView* hud = GameView::current()) hud->showMainShop();
            });
        } else if (filled) {
            // The slot is captured by value, so the tap reports the instance and count this cell
            // was drawn with, even if m_usedSlot has been rebuilt since.
            button->onClick().add([owner, slot] {
                if (auto* v = owner.get()) v->showDetail(slot.m_mbIdx, slot.m_num);
            });
        }
    }
    return rowObject;
}

// Counterpart of scrollListItem() for the offers, without locked cells. An index past the end is
// drawn as an empty slot.
engine::GameObject* ShopView::NpcListItem(kro::UI::TabviewView* list, int32_t row) {
    engine::GameObject* rowObject = BagGrid::rowOf(m_npcView.get(), list, row);
    if (!rowObject) return nullptr;
    engine::Ref<ShopView> owner(this);
    for (int32_t i = 0; i < m_npcNumOfRow && static_cast<size_t>(i) < rowObject->childCount(); ++i) {
        engine::GameObject& cell = *rowObject->child(static_cast<size_t>(i));
        setActive(cell.find("lock"), false);
        const auto index = static_cast<size_t>(row * m_npcNumOfRow + i);
        const slotItem slot = index < m_npcSlot.size() ? m_npcSlot[index] : slotItem{};
        BagGrid::showCell(cell, slot);
        auto* button = cell.getComponent<engine::ui::Button>();
        // Only cells with an offer react. The number passed on is the stock drawn in the cell,
        // which ChooseItem() keeps as its limit.
        if (slot.m_Dataidx >= 0 && button)
            button->onClick().add([owner, slot] {
                if (auto* v = owner.get()) v->ChooseItem(slot.m_Dataidx, slot.m_num);
            });
    }
    return rowObject;
}

// Hangs the message on the view's own "Canvas" child; without that child no message appears. The
// flag picks the ShowToast() overload that draws the "ui/Toast" background.
void ShopView::toast(const std::string& text, bool withBackground) {
    engine::GameObject* canvas = gameObject().find("Canvas");
    if (!canvas) return;
    auto& rect = engine::ui::RectTransform::of(*canvas);
    if (withBackground)
        ShowToast(rect, text, engine::Color::white(), "ui/Toast", kToastFontSize, false);
    else
        ShowToast(rect, text, engine::Color::white(), kToastFontSize);
}
