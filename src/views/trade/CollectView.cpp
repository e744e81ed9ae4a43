#include "views/trade/CollectView.h"

#include <algorithm>

#include "data/EquipData.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/Draw.h"
#include "state/Equip.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<CollectView>("CollectView")
        .field("m_viewName", &CollectView::m_viewName)
        .field("m_buttonName", &CollectView::m_buttonName)
        .field("m_listView", &CollectView::m_listView)
        .field("m_pickView", &CollectView::m_pickView)
        .field("m_detailPanel", &CollectView::m_detailPanel)
        .field("m_SlotText", &CollectView::m_SlotText)
        .field("m_rootGm", &CollectView::m_rootGm)
        .field("m_taskTip", &CollectView::m_taskTip);
});

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

constexpr float kSlideHeight = 500, kSlideSeconds = 0.4f;
constexpr float kTipHeight = 450, kTipSeconds = 0.5f, kDetailSeconds = 0.5f;
constexpr int32_t kLockedRows = 2;  // locked cells below the bag's slots, for the shop
constexpr int32_t kToastFontSize = 20;
constexpr int32_t kCollectLesson = 1;

const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

int32_t fullDurability(const MaterialData& data) {
    if (auto* w = dynamic_cast<const kro::Common::WeaponData*>(&data)) return w->Durability();
    if (auto* e = dynamic_cast<const kro::Common::EquipData*>(&data)) return e->Durability();
    return 0;
}

void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// The list's rows counted and built by the dialog in place of the list's own callbacks.
void fillRowsBy(kro::UI::ScrollList* list, kro::ResultDelegate<int32_t>::Listener count,
                kro::ResultDelegate<engine::GameObject*, kro::UI::TabviewView*, int32_t>::Listener row) {
    if (!list) return;
    list->fCellNumber -= {list, &kro::UI::ScrollList::cellNumber};
    list->fcellAtIndex -= {list, &kro::UI::ScrollList::tabCellAtIndex};
    list->fCellNumber += std::move(count);
    list->fcellAtIndex += std::move(row);
}

// A row of the list to fill: a parked one or a new one, at scale 1; each cell's taps cleared on the way.
engine::GameObject* rowOf(kro::UI::ScrollList* list, kro::UI::TabviewView* tabview, int32_t row) {
    engine::GameObject* o = list ? list->tabCellAtIndex(tabview, row) : nullptr;
    if (!o) return nullptr;
    o->transform().setLocalScale({1, 1, 1});
    for (size_t i = 0; i < o->childCount(); ++i)
        if (auto* b = o->child(i)->getComponent<engine::ui::Button>()) b->onClick().removeAll();
    return o;
}

int32_t rowsFor(size_t cells, int32_t perRow) {
    const auto n = static_cast<int32_t>(cells);
    return n / perRow + (n % perRow > 0 ? 1 : 0);
}

}  // namespace

CollectView::CollectView() {
    onMessage("keyCollectAll", [this] { keyCollectAll(); });
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyExitFromTask", [this] { keyExitFromTask(); });
    onMessage("noExitFromTask", [this] { noExitFromTask(); });
    onMessage("keyExitDetail", [this] { keyExitDetail(); });
    onMessage("keyRemoveMaterial", [this] { keyRemoveMaterial(); });
    onMessage("keyAddSlot", [this] { keyAddSlot(); });
}

void CollectView::start() {
    BaseUI::start();
    if (auto* root = m_rootGm.get()) {
        root->transform().setLocalPosition({0, kSlideHeight, 0});
        engine::tween::localMove(*root, {0, 0, 0}, kSlideSeconds)
            .ease(engine::Ease::outBack)
            .onComplete([owner = engine::Ref<CollectView>(this)] {
                if (auto* v = owner.get(); v && !v->m_closed) setPlayerCollider(false);
            });
    }
    fillRowsBy(m_listView.get(), {this, &CollectView::ScrollCellNum}, {this, &CollectView::scrollListItem});
    fillRowsBy(m_pickView.get(), {this, &CollectView::PickCellNum}, {this, &CollectView::PickListItem});
    reloadData();
    flushPickedItem();
    setMoveStick(false);
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BagSlotChange, {this, &CollectView::slotChange});
}

// Removed without the close sequence (a map switch empties the view stack): the controls come back and
// the goods still go to the opener.
void CollectView::onDestroy() {
    kro::BroadcastCenter::removeAllListenersByActions({this, &CollectView::slotChange});
    if (!m_closed) {
        m_closed = true;
        restoreControls();
        handOver();
    }
    if (auto* gc = GameControl::s_Instance())
        if (auto* map = gc->m_mapScript.get(); map && map->gameObject().name().find("Tutorial") != std::string::npos)
            gc->checkWeapon();
    BaseUI::onDestroy();
}

void CollectView::setPickItem(std::map<int32_t, int32_t> dic, bool isCollect) {
    m_pickedItem = std::move(dic);
    if (isCollect) return;
    if (auto* title = m_viewName.get()) title->flushTextKey(TextKey::key_rewardItem);
    if (auto* caption = m_buttonName.get()) caption->flushTextKey(TextKey::key_getAll);
}

void CollectView::PickItem(int32_t dataIdx, int32_t num) {
    kro::AudioManager::playAudio("au_Click");
    auto& bag = PlayerData::m_bagData;
    const int32_t n = std::min(num, bag.CanFillNumOfMaterialDataId(dataIdx));
    if (n <= 0) {
        toast(GameData::getMsgByKey(TextKey::key_box_over));
        return;
    }
    bag.addMaterial(dataIdx, n, nullptr);
    if (auto it = m_pickedItem.find(dataIdx); it != m_pickedItem.end() && (it->second -= n) <= 0)
        m_pickedItem.erase(it);
    reloadData();
    flushPickedItem();
}

void CollectView::keyCollectAll() {
    kro::AudioManager::playAudio("au_Click");
    if (!m_pickedItem.empty()) {
        auto& bag = PlayerData::m_bagData;
        std::map<int32_t, int32_t> left;
        for (const auto& [id, count] : m_pickedItem) {
            const int32_t room = bag.CanFillNumOfMaterialDataId(id);
            if (room <= 0) {
                left.emplace(id, count);
            } else if (room < count) {
                bag.addMaterial(id, room, nullptr);
                left.emplace(id, count - room);
            } else if (count >= 1) {
                bag.addMaterial(id, count, nullptr);
            }
        }
        m_pickedItem = std::move(left);
        if (PlayerData::getCurMainTask() <= 1) {
            if (!PlayerData::isTeachComplete(kCollectLesson)) PlayerData::completeTeach(kCollectLesson);
            keyExit();
        }
        // The lesson's exit may have closed the dialog already; nothing more is done then.
        if (m_closed) return;
        if (!m_pickedItem.empty()) {
            toast(kro::Global::isChinese() ? "背包格子不足!" : "Please add Slot.");
        } else {
            closeView(false);
            return;
        }
    } else if (auto* list = m_pickView.get()) {
        engine::ui::RectTransform* content = list->mScrollRect ? list->mScrollRect->content() : nullptr;
        if (content && content->gameObject().childCount() > 0) toast(GameData::getMsgByKey(TextKey::key_box_over));
    }
    reloadData();
    flushPickedItem();
    flushNormalSlot();
}

void CollectView::keyExit() {
    if (!isFromTask) {
        closeView(true);
        return;
    }
    engine::GameObject* tip = m_taskTip.get();
    if (!tip) return;
    tip->setActive(true);
    if (engine::GameObject* box = tip->child(0)) {
        box->transform().setLocalPosition({0, kTipHeight, 0});
        engine::tween::localMoveY(*box, 0, kTipSeconds).ease(engine::Ease::outBack).unscaled();
    }
}

void CollectView::keyExitFromTask() { closeView(true); }

void CollectView::noExitFromTask() {
    engine::GameObject* tip = m_taskTip.get();
    engine::GameObject* box = tip ? tip->child(0) : nullptr;
    if (!box) return;
    engine::tween::localMoveY(*box, kTipHeight, kTipSeconds)
        .ease(engine::Ease::inBack)
        .unscaled()
        .onComplete([ref = engine::Ref<engine::GameObject>(tip)] {
            if (auto* t = ref.get()) t->setActive(false);
        });
}

void CollectView::closeView(bool withSound) {
    if (m_closed) return;
    m_closed = true;
    setMoveStick(true);
    if (withSound) kro::AudioManager::playAudio("au_Click");
    handOver();
    if (auto* panel = mTeachPanel.get()) engine().destroy(panel);
    mTeachPanel.reset();
    setPlayerCollider(true);
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_collectView, false);
}

void CollectView::restoreControls() {
    setMoveStick(true);
    setPlayerCollider(true);
}

// The callbacks are taken first, so that each is told once even when one of them opens the dialog anew.
void CollectView::handOver() {
    OnClose listeners = std::move(m_onclose);
    m_onclose.clear();
    listeners(m_pickedItem);
}

void CollectView::showDetail(int32_t instanceId) {
    kro::AudioManager::playAudio("au_Click");
    auto item = PlayerData::m_bagData.m_normalGoods.find(instanceId);
    if (!item) return;
    m_curSelectedMaterial = item;
    showDetail(item);
}

void CollectView::showDetail(const std::shared_ptr<MaterialBase>& item) {
    engine::GameObject* panel = m_detailPanel.get();
    const MaterialData* data = item ? definitionOf(item->m_matIdx) : nullptr;
    if (!panel || !data) return;
    panel->setActive(true);
    if (engine::GameObject* bg = panel->find("bg")) {
        engine::tween::complete(*bg, false);  // a slide still running ends in place first
        const engine::Vec3 at = bg->transform().localPosition();
        bg->transform().setLocalPosition({at.x, at.y + kSlideHeight, at.z});
        engine::tween::localMoveY(*bg, at.y, kDetailSeconds).ease(engine::Ease::outBack);
    }
    engine::GameObject* icon = panel->findDeep("icon");
    if (auto* img = icon ? icon->getComponent<engine::ui::Image>() : nullptr)
        img->setSprite(engine::Sprite::load(data->m_icon));
    setActive(panel->findDeep("iconBg") ? panel->findDeep("iconBg")->find("bg") : nullptr,
              dynamic_cast<const Draw*>(item.get()) != nullptr);
    if (auto* name = panel->findDeep("name")) name->getComponent<engine::ui::Text>()->setText(data->m_Name);
    std::string des = data->m_Describ;
    std::replace(des.begin(), des.end(), '#', '\n');
    if (auto* dis = panel->findDeep("dis")) dis->getComponent<engine::ui::Text>()->setText(des);
    setActive(panel->findDeep("btn_equip"), false);
    setActive(panel->findDeep("btn_unequip"), false);
}

void CollectView::keyExitDetail() {
    kro::AudioManager::playAudio("au_Click");
    setActive(m_detailPanel.get(), false);
}

// A weapon or piece of equipment in use leaves its slot and the bag whole; other goods lose the count
// of the cell tapped.
void CollectView::keyRemoveMaterial() {
    kro::AudioManager::playAudio("au_Click");
    auto item = m_curSelectedMaterial;
    auto& bag = PlayerData::m_bagData;
    ItemAttr* attr = item ? ItemAttr::of(*item) : nullptr;
    if (item && attr && attr->m_isUsed) {
        if (dynamic_cast<Weapon*>(item.get())) {
            for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot)
                if (PlayerData::getUsedWeapon(slot) == item->m_idx) {
                    PlayerData::setUsedWeapon(slot, -1, true);
                    break;
                }
        } else if (dynamic_cast<Equip*>(item.get())) {
            PlayerData::setUsedEquip(static_cast<int32_t>(item->getType()) - 1, -1);
        }
        attr->m_isUsed = false;
        playerMaterialManager::Intance().RemoveMaterial(*item);
        bag.removeMaterial(item->m_idx, item->m_num, false);
    } else if (item) {
        bag.removeMaterial(item->m_idx, m_seleSlotIndex, false);
    }
    m_curSelectedMaterial.reset();
    setActive(m_detailPanel.get(), false);
    reloadData();
}

void CollectView::keyAddSlot() { engine::log::info("点击了购买格子的按钮"); }

void CollectView::reloadData() {
    flushNormalSlot();
    if (auto* list = m_listView.get()) list->reloadData();
}

void CollectView::flushPickedItem() {
    m_pickedSlot.clear();
    for (const auto& [id, count] : m_pickedItem) {
        const MaterialData* data = definitionOf(id);
        if (!data) continue;
        using enum kro::material_type;
        if (data->m_type >= material_type_equip_cap && data->m_type <= material_type_wuqi) {
            m_pickedSlot.push_back({id, fullDurability(*data), count, 0});
            continue;
        }
        const int32_t capacity = std::max(data->m_Capacity, 1);
        for (int32_t i = 0; i < count / capacity; ++i) m_pickedSlot.push_back({id, -1, capacity, 0});
        if (count % capacity > 0) m_pickedSlot.push_back({id, -1, count % capacity, 0});
    }
    while (m_pickedSlot.size() % static_cast<size_t>(m_numOfPickRow) != 0) m_pickedSlot.push_back({});
    if (auto* list = m_pickView.get()) list->reloadData();
}

void CollectView::flushNormalSlot() {
    const auto& bag = PlayerData::m_bagData;
    m_normalSlot.assign(static_cast<size_t>(std::max(bag.Slots(), 0)), slotItem{});
    size_t next = 0;
    for (const auto& mb : bag.m_normalGoods) {
        const MaterialData* data = definitionOf(mb->m_matIdx);
        if (!data) continue;
        const int32_t capacity = std::max(data->m_Capacity, 1);
        const ItemAttr* attr = ItemAttr::of(*mb);
        bool first = true;
        for (int32_t left = mb->m_num; left > 0; left -= capacity) {
            slotItem cell{mb->m_matIdx, -1, std::min(left, capacity), mb->m_idx};
            if (attr && first && left >= capacity) cell.m_Durability = attr->m_curDurability;
            first = false;
            if (next < m_normalSlot.size())
                m_normalSlot[next] = cell;
            else
                m_normalSlot.push_back(cell);
            ++next;
        }
    }
    m_usedSlot = m_normalSlot;
    if (auto* label = m_SlotText.get())
        label->setText(std::to_string(bag.m_usedSlots) + "/" + std::to_string(bag.Slots()));
}

void CollectView::slotChange(const std::string& /*name*/, kro::DataBundle* /*bundle*/) { reloadData(); }

int32_t CollectView::ScrollCellNum() {
    const int32_t capacity = std::max(PlayerData::m_bagData.Slots(), 0);
    return capacity / m_numOfRow + (capacity % m_numOfRow > 0 ? 1 : 0) + kLockedRows;
}

int32_t CollectView::PickCellNum() { return rowsFor(m_pickedSlot.size(), m_numOfPickRow); }

engine::GameObject* CollectView::scrollListItem(kro::UI::TabviewView* list, int32_t row) {
    engine::GameObject* rowObject = rowOf(m_listView.get(), list, row);
    if (!rowObject) return nullptr;
    engine::Ref<CollectView> owner(this);
    for (int32_t i = 0; i < m_numOfRow && static_cast<size_t>(i) < rowObject->childCount(); ++i) {
        engine::GameObject& cell = *rowObject->child(static_cast<size_t>(i));
        auto* button = cell.getComponent<engine::ui::Button>();
        const auto index = static_cast<size_t>(row * m_numOfRow + i);
        const bool locked = index >= m_usedSlot.size();
        setActive(cell.find("lock"), locked);
        if (locked) {
            showCell(cell, slotItem{});
            if (button)
                button->onClick().add(
                    [] { kro::UI::UIManager::LoadDialg(kro::UI::ui_view_view_mainShopView, nullptr); });
            continue;
        }
        const slotItem slot = m_usedSlot[index];
        showCell(cell, slot);
        if (slot.m_Dataidx >= 0 && button)
            button->onClick().add([owner, slot] {
                if (auto* v = owner.get()) {
                    v->m_seleSlotIndex = slot.m_num;
                    v->showDetail(slot.m_mbIdx);
                }
            });
    }
    return rowObject;
}

engine::GameObject* CollectView::PickListItem(kro::UI::TabviewView* list, int32_t row) {
    engine::GameObject* rowObject = rowOf(m_pickView.get(), list, row);
    if (!rowObject) return nullptr;
    engine::Ref<CollectView> owner(this);
    for (int32_t i = 0; i < m_numOfPickRow && static_cast<size_t>(i) < rowObject->childCount(); ++i) {
        engine::GameObject& cell = *rowObject->child(static_cast<size_t>(i));
        auto* button = cell.getComponent<engine::ui::Button>();
        const auto index = static_cast<size_t>(row * m_numOfPickRow + i);
        const slotItem slot = index < m_pickedSlot.size() ? m_pickedSlot[index] : slotItem{};
        showCell(cell, slot);
        if (slot.m_Dataidx >= 0 && button)
            button->onClick().add([owner, slot] {
                if (auto* v = owner.get()) v->PickItem(slot.m_Dataidx, slot.m_num);
            });
    }
    return rowObject;
}

void CollectView::showCell(engine::GameObject& cell, const slotItem& slot) {
    const MaterialData* data = slot.m_Dataidx >= 0 ? definitionOf(slot.m_Dataidx) : nullptr;
    for (const char* part : {"icon", "Text", "njdbg", "njd", "stars"}) setActive(cell.find(part), data != nullptr);
    if (!data) return;
    if (auto* icon = cell.find("icon"))
        icon->getComponent<engine::ui::Image>()->setSprite(engine::Sprite::load(data->m_icon));
    if (auto* text = cell.find("Text")) text->getComponent<engine::ui::Text>()->setText(std::to_string(slot.m_num));
    if (engine::GameObject* stars = cell.find("stars"))
        for (size_t k = 0; k < stars->childCount(); ++k)
            stars->child(k)->setActive(static_cast<int32_t>(k) < data->m_starNum);
    const bool bar = slot.m_Durability >= 0;
    setActive(cell.find("njdbg"), bar);
    setActive(cell.find("njd"), bar);
    const int32_t full = fullDurability(*data);
    if (auto* fill = cell.find("njd"); fill && bar)
        fill->getComponent<engine::ui::Image>()->setFillAmount(
            full > 0 ? static_cast<float>(slot.m_Durability) / static_cast<float>(full) : 0);
}

void CollectView::setPlayerCollider(bool on) {
    auto* gc = GameControl::s_Instance();
    auto* player = gc ? gc->m_playerControl.get() : nullptr;
    if (auto* collider = player ? player->gameObject().getComponent<engine::CircleCollider2D>() : nullptr)
        collider->setEnabled(on);
}

void CollectView::setMoveStick(bool on) {
    auto* gc = GameControl::s_Instance();
    auto* hud = gc ? gc->m_gameView.get() : nullptr;
    if (auto* stick = hud ? hud->m_moveStick.get() : nullptr) stick->setEnabled(on);
}

void CollectView::toast(const std::string& text) {
    engine::GameObject* canvas = gameObject().find("Canvas");
    if (canvas)
        ShowToast(engine::ui::RectTransform::of(*canvas), text, engine::Color::white(), "ui/Toast", kToastFontSize,
                  false);
}
