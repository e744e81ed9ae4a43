// The world map dialog's frame and its map page: the clouds, the map buttons, the marker and the pins,
// the description popup, travel and the exits. The expedition page is in bigMapExpedition.cpp.
#include "views/hud/bigMap.h"

#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFields.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/hud/UnlockedMapButtons.h"
#include "views/inventory/ItemCell.h"
#include "views/inventory/itemDesView.h"
#include "world/GameControl.h"
#include "world/MapSwitch.h"

// Runs the world map dialog from its creation to travel or exit. awake fills the expedition lists;
// start then lays out the map, putting the pins over map buttons, hanging the marker under the
// current map's button and shifting the content to bring that button to the middle. A tapped map
// arrives as a keyDestination message, which stores the path in curSelectMap and either opens the
// description popup or goes straight on to showMapDes. That method checks the unlock list, names
// the target to GameControl and calls changeMap, which travels and destroys the view. Fields and
// messages are bound by name, so these strings have to match the template.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<bigMap>("bigMap")
        .field("m_content", &bigMap::m_content)
        .field("m_clouePawn", &bigMap::m_clouePawn)
        .field("m_cloud", &bigMap::m_cloud)
        .field("m_playerPosImg", &bigMap::m_playerPosImg)
        .field("m_mainTaskImg", &bigMap::m_mainTaskImg)
        .field("m_normalTaskImg", &bigMap::m_normalTaskImg)
        .field("mask", &bigMap::mask)
        .field("m_curMapDes", &bigMap::m_curMapDes)
        .field("mapName", &bigMap::mapName)
        .field("m_foodPance", &bigMap::m_foodPance)
        .field("m_noRescour", &bigMap::m_noRescour)
        .field("m_monsterPance", &bigMap::m_monsterPance)
        .field("m_noMonster", &bigMap::m_noMonster)
        .field("m_ItemView", &bigMap::m_ItemView)
        .field("m_bagView", &bigMap::m_bagView)
        .field("m_storeView", &bigMap::m_storeView)
        .field("mpageBtns", &bigMap::mpageBtns)
        .field("m_spBtnNormal", &bigMap::m_spBtnNormal)
        .field("m_spBtnSelected", &bigMap::m_spBtnSelected)
        .field("m_StoreNumText", &bigMap::m_StoreNumText)
        .field("m_SlotText", &bigMap::m_SlotText)
        .field("m_equipRoot", &bigMap::m_equipRoot)
        .field("m_numOfRow", &bigMap::m_numOfRow);
});

using kro::Common::GameData;
using kro::UI::UIManager;

namespace {

constexpr float kCloudAlpha = 0.6f;
constexpr float kPinRaise = 35;
// The popup starts kPopupRaise above its resting place and drops onto it within kPopupSeconds.
constexpr float kPopupRaise = 500, kPopupSeconds = 0.5f;
// An upper limit on the foods shown; refreshMapData also stops at the number of slots the panel
// has.
constexpr size_t kFoodSlots = 9;

// The map chain: the number of a map is the count of cloud pieces that fall once it is unlocked.
constexpr std::pair<std::string_view, int32_t> kChain[] = {
    {"CaveOutSide", 1}, {"Jungle_03", 2}, {"Jungle_04", 3},  {"Town_05", 4},  {"Town_06", 5},  {"Jungle_07", 6},
    {"Seaside_08", 7},  {"Pier_09", 8},   {"Seaside_10", 9}, {"Base_11", 10}, {"Base_12", 11}, {"Base_13", 12},
};

// Compares the whole path, not the short name, so the argument has to have the same form as the
// entries of m_curUnlockMap.
bool unlocked(std::string_view path) {
    const auto& maps = PlayerData::m_curUnlockMap;
    return std::find(maps.begin(), maps.end(), path) != maps.end();
}

using viewkit::setActive;
using viewkit::setText;

// Shows the child with its sprite; a picture that does not exist leaves the image as it is.
void setSprite(engine::GameObject* o, const engine::SpritePtr& sprite) {
    if (auto* img = o ? o->getComponent<engine::ui::Image>() : nullptr; img && sprite) img->setSprite(sprite);
}

// The button's only tap listener becomes action.
void onlyListener(engine::GameObject& o, std::function<void()> action) {
    if (auto* b = o.getComponent<engine::ui::Button>()) {
        // The popup's slots are filled anew for each map. Without the removal a slot would keep
        // its earlier item's action, and one tap would open two descriptions.
        b->onClick().removeAll();
        b->onClick().add(std::move(action));
    }
}

GameControl* controller() { return GameControl::s_Instance(); }

// The local position with a UI object's anchors applied: a map button that never showed has not been
// placed by the layout yet.
engine::Vec3 placeOf(engine::GameObject& o) {
    if (auto* r = o.transformAs<engine::ui::RectTransform>()) r->sync();
    return o.transform().localPosition();
}

void place(engine::GameObject& o, engine::Vec3 p) {
    if (auto* r = o.transformAs<engine::ui::RectTransform>()) r->sync();
    o.transform().setLocalPosition(p);
}

}  // namespace

// A message value of another type falls back to the default given here: an empty path for
// keyDestination, -1 for keyPage.
bigMap::bigMap() {
    onMessage("keyDestination",
              [this](const engine::Value& v) { keyDestination(engine::valueAs<std::string>(v, "")); });
    onMessage("showMapDes", [this] { showMapDes(""); });
    onMessage("keyExitMapDes", [this] { keyExitMapDes(); });
    onMessage("changeMap", [this] { changeMap(); });
    onMessage("tt", [this] { tt(); });
    onMessage("keyExitView", [this] { keyExitView(); });
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyPage", [this](const engine::Value& v) { keyPage(engine::valueAs<int32_t>(v, -1)); });
    onMessage("showPickItemView", [this] { showPickItemView(); });
    onMessage("completeTeach", [this] { completeTeach(); });
}

// Looks a short name up in the chain, so Town_05 gives 4. A name outside the chain gives 0, which
// can't raise the maximum that openCloud takes.
int32_t bigMap::mapNumber(std::string_view name) {
    for (const auto& [map, number] : kChain)
        if (map == name) return number;
    return 0;
}

// On creation, before the opener sets toPickup.
void bigMap::awake() {
    // onDestroy removes this with the same object and method pair; otherwise the broadcaster would
    // keep calling a view that is gone.
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BagSlotChange, {this, &bigMap::slotChange});
    // The lists are filled before start, whose showPageCounts and showPickItemView read
    // m_materials.
    FillData();
    if (auto* cloud = m_cloud.get()) {
        engine::Color c = cloud->color();
        c.a = kCloudAlpha;
        cloud->setColor(c);
    }
}

void bigMap::start() {
    BaseUI::start();
    // The player's collider stays off while the dialog lives. onDestroy turns it back on, so
    // travel and the exits need no code of their own for it.
    setPlayerCollider(false);
    showPageCounts();
    // The slots have to be cut before the bag list loads: fillBagCell reads m_normalSlot and would
    // draw each cell as locked while it is empty.
    flushNormalSlot();
    showMainTaskImg();
    showNormalTaskImg();
    if (toPickup) showPickItemView();
    showPlayerPos();
    openCloud();
    updateRoleAttri();
}

void bigMap::onDestroy() {
    BaseUI::onDestroy();
    setPlayerCollider(true);
    kro::BroadcastCenter::removeAllListenersByActions({this, &bigMap::slotChange});
}

// The dialog does not slide; one frame after it came up the expedition page starts its lesson.
engine::Routine bigMap::initViewFinish() {
    co_await engine::nextFrame();
    // The lesson belongs to the expedition page, so the plain map never starts it, and it stops
    // coming once its completion is recorded.
    if (toPickup && !PlayerData::isTeachComplete(kro::teachIdx_cangku)) teachStoreFood();
}

// Goes from the controller to the player to its circle collider and does nothing when one of them
// is missing, so it can also run while no player exists.
void bigMap::setPlayerCollider(bool enabled) {
    GameControl* gc = controller();
    PlayerLogic* player = gc ? gc->playerControl() : nullptr;
    if (auto* collider = player ? player->gameObject().getComponent<engine::CircleCollider2D>() : nullptr)
        collider->setEnabled(enabled);
}

// Takes the highest chain number among the unlocked maps, at least 1, and switches off that many
// cloud pieces from the first on. With CaveOutSide and Jungle_04 unlocked the number is 3, so
// pieces 0, 1 and 2 go, even though Jungle_03 is not in the list. Pieces are only hidden here and
// not brought back.
void bigMap::openCloud() {
    int32_t hidden = 1;
    for (const std::string& path : PlayerData::m_curUnlockMap)
        hidden = std::max(hidden, mapNumber(UnlockedMapButtons::shortName(path)));
    if (engine::GameObject* clouds = m_clouePawn.get())
        for (size_t i = 0; i < clouds->childCount() && static_cast<int64_t>(i) < hidden; ++i)
            clouds->child(i)->setActive(false);
    if (engine::GameObject* content = m_content.get()) UnlockedMapButtons::show(*content);
}

void bigMap::showPlayerPos() {
    GameControl* gc = controller();
    engine::GameObject* content = m_content.get();
    engine::GameObject* marker = m_playerPosImg.get();
    if (!gc || !content || !marker) return;
    engine::GameObject* at = nullptr;
    // The loop does not stop at a match, so the last of several buttons with the current map's
    // name would be used.
    for (size_t i = 0; i < content->childCount(); ++i)
        if (content->child(i)->name() == gc->curMap()) at = content->child(i);
    if (!at) return;
    // As a child of the button the marker needs only a zero local position to sit on it, and it
    // moves along with the content.
    marker->setParent(at, false);
    place(*marker, {0, 0, 0});
    const engine::Vec3 p = placeOf(*at);
    // Moving the content by the button's negated position brings the button to the origin of the
    // content's parent, as long as the content is unscaled. A button at (300, -120) puts the
    // content at (-300, 120).
    place(*content, {-p.x, -p.y, 0});
}

namespace {

// Puts the pin over the first map button of the task's map; false when the task or its button is missing.
bool placePin(engine::GameObject* content, engine::GameObject* pin, int32_t taskId) {
    // A task may have no map name, so the record being present is not enough to place a pin.
    auto task = GameData::m_taskData.find(taskId);
    if (!content || !pin || task == GameData::m_taskData.end() || !task->second.m_mapName) return false;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::GameObject* button = content->child(i);
        if (button->name() != *task->second.m_mapName) continue;
        const engine::Vec3 p = placeOf(*button);
        pin->setActive(true);
        // The button's local position is used for the pin unchanged, so both have to live in the
        // same parent space. A button at (200, 50) puts its pin at (200, 85).
        place(*pin, {p.x, p.y + kPinRaise, 0});
        return true;
    }
    return false;
}

}  // namespace

void bigMap::showMainTaskImg() {
    // A negative index stands for no current task.
    const int32_t task = PlayerData::getCurMainTask();
    if (task >= 0) placePin(m_content.get(), m_mainTaskImg.get(), task);
}

void bigMap::showNormalTaskImg() {
    const int32_t task = PlayerData::m_curFocusNormalTaskIdx;
    if (task < 0) return;
    // The result counts here: a task without a button on this map hides the pin. showMainTaskImg
    // ignores the result and leaves its pin in the state it had.
    if (!placePin(m_content.get(), m_normalTaskImg.get(), task))
        if (auto* pin = m_normalTaskImg.get()) pin->setActive(false);
}

// Repeats two steps of start. Both may run any number of times, as they set positions and states
// outright instead of adding to the present ones.
void bigMap::tt() {
    showPlayerPos();
    openCloud();
}

void bigMap::keyDestination(const std::string& path) {
    kro::AudioManager::playAudio("au_Click");
    curSelectMap = path;
    // Descriptions are filed under the name of an instantiated map object, so the short name
    // Town_05 is looked up as "Town_05(Clone)".
    const std::string object = std::string(UnlockedMapButtons::shortName(path)) + "(Clone)";
    bool described = false;
    for (const auto& [key, des] : GameData::m_mapDesData)
        if (des.name == object) {
            m_Mapid = key;
            described = true;
        }
    if (!described) {
        // A map without a description has nothing to show in the popup, so the tap goes on to the
        // travel step, which still checks that the map is unlocked.
        showMapDes("");
        return;
    }
    if (auto* o = mask.get()) o->setActive(true);
    // Needs the m_Mapid found above, and fills the popup before it is shown.
    refreshMapData();
    engine::GameObject* popup = m_curMapDes.get();
    if (!popup) return;
    // A tap while the popup still slides starts again from its resting place.
    if (!m_popupRest) m_popupRest = placeOf(*popup);
    // The old tween has to go before the popup is placed, or both would write its height. With a
    // resting height of 20 the slide runs from 520 down to 20.
    engine::tween::kill(*popup);
    popup->setActive(true);
    place(*popup, {m_popupRest->x, m_popupRest->y + kPopupRaise, m_popupRest->z});
    engine::tween::localMoveY(*popup, m_popupRest->y, kPopupSeconds).ease(engine::Ease::outBack);
}

// Hides the entries of both panels and then shows those the record m_Mapid fills, so nothing of
// the previously tapped map remains. An id without a record leaves the popup unchanged.
void bigMap::refreshMapData() {
    auto it = GameData::m_mapDesData.find(m_Mapid);
    if (it == GameData::m_mapDesData.end()) return;
    const kro::Common::MapDes& d = it->second;
    if (auto* t = mapName.get()) t->setText(GameData::getMsgBykeyStr(d.mapName));
    for (engine::GameObject* panel : {m_foodPance.get(), m_monsterPance.get()})
        if (panel)
            for (size_t i = 0; i < panel->childCount(); ++i) panel->child(i)->setActive(false);
    if (auto* o = m_noRescour.get()) o->setActive(d.foodId.empty());
    // The tap listeners hold this reference instead of a bare pointer, so a tap that comes after
    // the view is gone does nothing.
    engine::Ref<bigMap> self(this);
    auto describe = [self](int32_t id) {
        return [self, id] {
            if (auto* view = self.get()) view->openItemDescription(id);
        };
    };
    // One item of the popup: its slot's tap opens the item's description.
    auto fillItem = [&](engine::GameObject& slot, int32_t id, const char* icon, const char* name) {
        const kro::Common::MaterialData* data = ItemCell::definitionOf(id);
        // An id without a definition leaves its slot as the clearing pass left it.
        if (!data) return;
        onlyListener(slot, describe(id));
        slot.setActive(true);
        setActive(&slot, icon, true);
        setActive(&slot, name, true);
        setSprite(slot.find(icon), engine::Sprite::load(data->m_icon));
        setText(slot.find(name), data->m_Name);
    };
    // Slot i belongs to id i, so an unknown id leaves a gap. With 12 ids and 10 slots the limit of
    // nine decides.
    if (engine::GameObject* food = m_foodPance.get())
        for (size_t i = 0; i < d.foodId.size() && i < kFoodSlots && i < food->childCount(); ++i)
            fillItem(*food->child(i), d.foodId[i], "icon", "name");
    // The notice is on until the first monster with a picture and a row turns it off.
    if (auto* o = m_noMonster.get()) o->setActive(true);
    engine::GameObject* rows = m_monsterPance.get();
    for (size_t i = 0; i < d.monsterName.size(); ++i) {
        const std::string icon = i < d.monsterIcon.size() ? d.monsterIcon[i] : "";
        engine::SpritePtr picture = engine::Sprite::load("ui/common/map_pic/" + icon);
        if (!picture || picture->isPlaceholder()) continue;
        // The row follows the monster's place in the list, so a monster skipped for lack of a
        // picture leaves its row hidden between the others.
        engine::GameObject* row = rows ? rows->child(i) : nullptr;
        if (!row) {
            engine::log::error("the world map's popup has no row for monster {} of {}", i, d.name);
            continue;
        }
        if (auto* o = m_noMonster.get()) o->setActive(false);
        row->setActive(true);
        setSprite(row->find("icon"), picture);
        setText(row->find("name"), GameData::getMsgBykeyStr(d.monsterName[i]));
        // The value lists may be shorter than the name list; a missing number is shown as 0.
        setText(row->find("hp/atk"), std::to_string(i < d.monsterAtk.size() ? d.monsterAtk[i] : 0));
        setText(row->find("hp/hp"), std::to_string(i < d.monsterDef.size() ? d.monsterDef[i] : 0));
        engine::GameObject* drops = row->find("food");
        if (!drops) continue;
        for (size_t j = 0; j < drops->childCount(); ++j) {
            setActive(drops->child(j), "Image", false);
            setActive(drops->child(j), "Text", false);
        }
        // Drops are keyed by the monster's place in monsterName, so reordering the names means
        // renumbering the keys.
        auto ids = d.MonsterfoodId.find(static_cast<int32_t>(i));
        if (ids == d.MonsterfoodId.end()) continue;
        for (size_t j = 0; j < ids->second.size() && j < drops->childCount(); ++j)
            fillItem(*drops->child(j), ids->second[j], "Image", "Text");
    }
}

void bigMap::openItemDescription(int32_t itemId) {
    // This picks the kind of dialog that LoadDialg creates next, so the two calls belong together
    // in this order. The item is then written into the new view.
    UIManager::setNextDialg(kro::UI::ui_view_dialog_itemDes);
    if (auto* des = dynamic_cast<itemDesView*>(UIManager::LoadDialg(nullptr))) {
        des->m_curIdx = itemId;
        des->isShowSmallDes = true;
    }
}

// The target is curSelectMap, set by keyDestination, not the parameter. A locked map or a missing
// controller leaves the dialog open.
void bigMap::showMapDes(const std::string& /*unused*/) {
    GameControl* gc = controller();
    if (!gc || !unlocked(curSelectMap)) return;
    // toNextMap takes no argument, so the target has to be noted before changeMap runs.
    gc->setNextMap(curSelectMap, 0, false, true);
    changeMap();
}

void bigMap::keyExitMapDes() {
    if (auto* o = mask.get()) o->setActive(false);
    if (auto* o = m_curMapDes.get()) o->setActive(false);
}

void bigMap::changeMap() {
    PlayerData::removeStorehouseToBagData();
    // Setting off in the middle of the lesson counts as finishing it; otherwise the lesson would
    // start again the next time the page opens.
    if (toPickup && !PlayerData::isTeachComplete(kro::teachIdx_cangku)) {
        PlayerData::completeTeach(kro::teachIdx_cangku);
        removeTeachPanel();
    }
    if (GameControl* gc = controller()) gc->toNextMap();
    // This stays last, as no member may be used once the view has been given up for destruction.
    UIManager::DestoryView(this);
}

void bigMap::keyExitView() {
    PlayerData::fillBagDataToStorehouse(false);
    kro::AudioManager::playAudio("au_Click");
    if (GameControl* gc = controller()) {
        // The flag is false only when the current map is CaveOut.
        gc->maps().departViaExpeditionPage(gc->curMap() != "CaveOut");
    }
    // With toPickup the page was what the dialog opened on, so leaving it closes the dialog.
    // Otherwise only the page goes and the map stays.
    if (toPickup) {
        keyExit();
        return;
    }
    if (auto* page = m_ItemView.get()) page->setActive(false);
}

void bigMap::keyExit() {
    if (auto* content = m_content.get()) {
        const engine::Vec3 p = content->transform().localPosition();
        engine::log::info("world map content at ({}, {})", p.x, p.y);
    }
    UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_BigMap, false);
}
