/*
 * Shows the current map as a picture with markers for the player, bosses, exits, areas, NPCs and
 * task places, next to a description panel and a world overview. showMinMap packs the MapScript
 * and the player's position and rotation into parameters, and initView reads them into members.
 * start then sizes the content, picks the description record and runs the find methods, which
 * search the scene and place their markers through placeMarker. World positions are made relative
 * to the map's centre and scaled to the picture by caculateScreenPos. Without a MapScript no
 * markers are placed. start raises the panels and initViewFinish slides them down by the same
 * height, so the two belong together.
 */
#include "views/hud/minMap.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "actors/monsters/BossLogic.h"
#include "actors/npcs/NpcScript.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/TextKey.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/hud/UnlockedMapButtons.h"
#include "views/inventory/itemDesView.h"
#include "world/areaDes.h"
#include "world/changeMap.h"

// m_Mapid is bound too, so the template supplies the record number that stays in force when
// findMapKey finds none.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<minMap>("minMap")
        .field("m_mapImg", &minMap::m_mapImg)
        .field("m_content", &minMap::m_content)
        .field("m_roleIcon", &minMap::m_roleIcon)
        .field("m_markerLayer", &minMap::m_markerLayer)
        .field("m_entranceFlag", &minMap::m_entranceFlag)
        .field("m_entranceRoomFalg", &minMap::m_entranceRoomFalg)
        .field("m_entranceCaveFlag", &minMap::m_entranceCaveFlag)
        .field("m_mainTaskFlag", &minMap::m_mainTaskFlag)
        .field("m_normalTaskFlag", &minMap::m_normalTaskFlag)
        .field("m_bossFlag", &minMap::m_bossFlag)
        .field("m_npcFlag", &minMap::m_npcFlag)
        .field("m_areaText", &minMap::m_areaText)
        .field("m_mapName", &minMap::m_mapName)
        .field("mapName", &minMap::mapName)
        .field("m_selectedMsg", &minMap::m_selectedMsg)
        .field("m_tipsPanel", &minMap::m_tipsPanel)
        .field("m_Mapid", &minMap::m_Mapid)
        .field("m_RootBg", &minMap::m_RootBg)
        .field("m_RootBg2", &minMap::m_RootBg2)
        .field("bg1", &minMap::bg1)
        .field("bg2", &minMap::bg2)
        .field("m_foodPance", &minMap::m_foodPance)
        .field("m_noRescour", &minMap::m_noRescour)
        .field("m_monsterPance", &minMap::m_monsterPance)
        .field("m_noMonster", &minMap::m_noMonster);
});

using kro::Common::GameData;
using kro::UI::UIManager;

namespace {

// An upper limit; refreshMapData also stops at the number of entries the food panel has.
constexpr size_t kMaxFoods = 9;
constexpr float kTipsSeconds = 0.5f;
constexpr float kCloudAlpha = 0.6f;
constexpr const char* kShopMarker = "ui/common/minimap/mapicon_13";  // a trader's marker
// The world overview is found by path inside this view and not through a bound field, so renaming
// one of these objects cuts off openCloud and the two world keys.
constexpr const char* kWorld = "Canvas/bigMapScroll";
constexpr const char* kWorldContent = "Canvas/bigMapScroll/Viewport/Content";

// The chain of field maps and the cloud animation each one opens.
constexpr std::pair<std::string_view, int32_t> kCloudStages[] = {
    {"Seaside_01", 1}, {"Jungle_03", 3}, {"Jungle_04", 4},   {"Town_05", 5},  {"Town_06", 6},  {"Jungle_07", 7},
    {"Seaside_08", 8}, {"Pier_09", 9},   {"Seaside_10", 10}, {"Base_11", 11}, {"Base_12", 12}, {"Base_13", 13},
};

using viewkit::setActive;
using viewkit::setSprite;
using viewkit::setText;

// The item of a food id, or null with a line: the content names an item the table lacks.
const kro::Common::MaterialData* foodItem(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    // A record that holds a null pointer counts as missing, too.
    if (it == GameData::m_materialData.end() || !it->second) {
        engine::log::warn("mini map: the map description names item {}, which the item table lacks", id);
        return nullptr;
    }
    // The item table keeps ownership; callers only read through this pointer.
    return it->second.get();
}

// The object's button listeners become the one given.
void setTap(engine::GameObject& o, std::function<void()> tap) {
    if (auto* b = o.getComponent<engine::ui::Button>()) {
        // An entry can be filled again by a later refresh. Without the removal one tap would then
        // open the old food's description as well as the new one's.
        b->onClick().removeAll();
        b->onClick().add(std::move(tap));
    }
}

// Shows a food entry (a button with "icon" and "name", or "Image" and "Text") for the item.
bool showFood(engine::GameObject& entry, int32_t id, std::string_view icon, std::string_view name,
              void (*open)(int32_t)) {
    const auto* item = foodItem(id);
    // The entry is left untouched on failure, so the caller can offer the same entry to the next
    // food.
    if (!item) return false;
    // The listener holds only a plain function pointer and the id, so it does not depend on the
    // view's lifetime.
    setTap(entry, [open, id] { open(id); });
    entry.setActive(true);
    engine::GameObject* i = entry.find(icon);
    engine::GameObject* n = entry.find(name);
    setActive(i, true);
    setActive(n, true);
    setSprite(i, engine::Sprite::load(item->m_icon));
    setText(n, item->m_Name);
    return true;
}

// The text a task marker shows when tapped: the name, then the target and the description, each
// under its heading and set off by a blank line.
std::string taskText(int32_t id) {
    return GameData::getMsgByTaskStr(id, "m_name") + "\n\n" + GameData::getMsgByKey(TextKey::key_taskTargetFlag) +
           "\n" + GameData::getMsgByTaskStr(id, "m_targetDescrib") + "\n\n" +
           GameData::getMsgByKey(TextKey::key_taskDescrib) + "\n" + GameData::getMsgByTaskStr(id, "m_describ");
}

}  // namespace

minMap::minMap() {
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("keyShowTips", [this] { keyShowTips(); });
    onMessage("keyExitTips", [this] { keyExitTips(); });
    // A value that is no integer falls back to 0, which shows bg1.
    onMessage("ChangeMapShow", [this](const engine::Value& v) { ChangeMapShow(engine::valueAs<int32_t>(v, 0)); });
    onMessage("refreshMapData", [this] { refreshMapData(); });
    onMessage("openCloud", [this] { openCloud(); });
    onMessage("keyShowWorld", [this] { keyShowWorld(); });
    onMessage("keyExitWorld", [this] { keyExitWorld(); });
}

minMap* minMap::showMinMap(MapScript* ms, engine::Vec2 rolepos, float rotate) {
    auto param = std::make_shared<kro::UI::uiParam>();
    // initView reads these entries back by the same keys and types, so a change here has to be
    // made there as well.
    param->PutObjectValue("MapScript", ms);
    param->PutObjectValue("rolepos", rolepos);
    param->PutObjectValue("rotate", rotate);
    UIManager::LoadDialg(kro::UI::ui_view_dialg_miniMap, param);
    // The new view is taken from the top of the stack. If something else lies there, the component
    // lookup gives null, which is logged and returned.
    engine::GameObject* top = UIManager::GetCurrViewObj();
    minMap* view = top ? top->getComponent<minMap>() : nullptr;
    if (!view) engine::log::error("the mini map could not be opened");
    return view;
}

// Without parameters the members keep their defaults. Without a MapScript the role icon is hidden,
// and start takes that as the sign not to place it.
void minMap::initView(std::shared_ptr<kro::UI::uiParam> param) {
    if (!param) return;
    MapScript* ms = param->GetObjectValue<MapScript*>("MapScript", nullptr);
    if (!ms) {
        setActive(m_roleIcon.get(), false);
        return;
    }
    if (auto* img = m_mapImg.get()) {
        img->setSprite(ms->m_minMapSprite);
        // The picture's size is half of the scale in caculateScreenPos, so it has to be settled
        // before start places anything.
        img->setNativeSize();
    }
    m_mapSize = ms->m_mapSize;
    const engine::Vec3 at = ms->transform().position();
    // The player's offset from the map's centre. A player at (130, 40) on a map at (100, 0) with
    // its centre at (10, 20) gives (20, 20).
    m_rolePos = param->GetObjectValue<engine::Vec2>("rolepos", {}) - engine::Vec2{at.x, at.y} - ms->m_mapCenter;
    m_roleRote = param->GetObjectValue<float>("rotate", 0);
    m_mapSc.reset(ms);
    setText(m_mapName, ms->m_name);
}

void minMap::start() {
    BaseUI::start();
    if (auto* content = m_content.get(); content && m_mapImg) {
        const engine::Vec2 size = m_mapImg->rectTransform().size();
        // Axis 0 is the width and axis 1 the height. The content takes the picture's size, so the
        // scrolled area covers the whole map.
        engine::ui::RectTransform::of(*content).setSizeWithCurrentAnchors(0, size.x);
        engine::ui::RectTransform::of(*content).setSizeWithCurrentAnchors(1, size.y);
    }
    // Has to come first, as refreshMapData looks up the m_Mapid chosen here.
    findMapKey();
    refreshMapData();
    engine::GameObject* role = m_roleIcon.get();
    if (role && role->activeSelf()) {
        const engine::Vec2 p = caculateScreenPos(m_rolePos);
        role->transform().setLocalPosition({p.x, p.y, 0});
        role->transform().setLocalRotation(m_roleRote);
    }
    findBoss();
    findExit();
    findItemDes();
    findCanReceiveTask();
    findMainTaskObj();
    findNormalTaskObj();
    if (auto* content = m_content.get()) {
        const engine::Vec3 r = role ? role->transform().localPosition() : engine::Vec3{};
        // The negated position brings the player's icon to the origin of the content's parent: an
        // icon at (80, -30) puts the content at (-80, 30). Without an icon the content goes to
        // zero.
        content->transform().setLocalPosition({-r.x, -r.y, 0});
    }
    // Opening the map is all this lesson asks for, so it is completed right here.
    if (!PlayerData::isTeachComplete(kro::teachIdx_minmap)) PlayerData::completeTeach(kro::teachIdx_minmap);
    for (auto* root : {m_RootBg.get(), m_RootBg2.get()})
        if (root) {
            const engine::Vec3 p = root->transform().localPosition();
            // Raised by exactly the height that initViewFinish takes off again, so the panels end
            // where the template has them.
            root->transform().setLocalPosition({p.x, p.y + kSlideHeight, p.z});
        }
}

engine::Routine minMap::initViewFinish() {
    co_await engine::nextFrame();
    for (auto* root : {m_RootBg.get(), m_RootBg2.get()})
        if (root)
            engine::tween::localMoveY(*root, root->transform().localPosition().y - kSlideHeight, kSlideSeconds)
                .ease(engine::Ease::outBack);
}

// The record whose name is the map's object name; the map's own number when none is; else the
// template's. Later refreshes keep the record found here.
void minMap::findMapKey() {
    const MapScript* map = m_mapSc.get();
    if (!map) return;
    // The first record with a matching name wins, and the search ends there.
    for (const auto& [key, des] : GameData::m_mapDesData)
        if (des.name == map->gameObject().name()) {
            m_Mapid = key;
            return;
        }
    if (GameData::m_mapDesData.contains(map->mapid)) m_Mapid = map->mapid;
}

// Can run again through its message, so the entries of both panels are hidden before the new ones
// are shown. An unknown m_Mapid leaves the panel as it was.
void minMap::refreshMapData() {
    auto it = GameData::m_mapDesData.find(m_Mapid);
    if (it == GameData::m_mapDesData.end()) {
        engine::log::warn("mini map: no map description {}", m_Mapid);
        return;
    }
    const kro::Common::MapDes& d = it->second;
    setText(mapName, GameData::getMsgBykeyStr(d.mapName));
    for (auto* panel : {m_foodPance.get(), m_monsterPance.get()})
        if (panel)
            for (size_t i = 0; i < panel->childCount(); ++i) panel->child(i)->setActive(false);
    setActive(m_noRescour.get(), d.foodId.empty());

    if (engine::GameObject* foods = m_foodPance.get()) {
        size_t shown = 0;
        for (int32_t id : d.foodId) {
            if (shown == std::min(kMaxFoods, foods->childCount())) break;
            // The counter moves on only when the food was shown, so an unknown id leaves no gap:
            // of three foods with the second unknown, the first and third take entries 0 and 1.
            if (showFood(*foods->child(shown), id, "icon", "name", &openFood)) ++shown;
        }
    }

    setActive(m_noMonster.get(), true);
    engine::GameObject* monsters = m_monsterPance.get();
    size_t k = 0;
    // Names and icons are paired by position, so the surplus of the longer list is ignored. j
    // follows the monsters and k the entries: when monster 1 has no picture, monster 2 takes entry
    // 1, while its values and drops are still read at 2.
    for (size_t j = 0; j < d.monsterName.size() && j < d.monsterIcon.size(); ++j) {
        auto icon = engine::Sprite::load("ui/common/map_pic/" + d.monsterIcon[j]);
        if (icon->isPlaceholder()) continue;  // no picture, no entry
        if (!monsters || k >= monsters->childCount()) {
            engine::log::warn("mini map: the monster panel has no entry for {}", d.monsterName[j]);
            // The panel is full, so the remaining monsters are dropped with this one line in the
            // log.
            break;
        }
        setActive(m_noMonster.get(), false);
        engine::GameObject& entry = *monsters->child(k);
        entry.setActive(true);
        setSprite(entry.find("icon"), icon);
        setText(entry.find("name"), GameData::getMsgBykeyStr(d.monsterName[j]));
        if (j < d.monsterAtk.size()) setText(entry.find("hp/atk"), std::to_string(d.monsterAtk[j]));
        if (j < d.monsterDef.size()) setText(entry.find("hp/hp"), std::to_string(d.monsterDef[j]));
        auto drops = d.MonsterfoodId.find(static_cast<int32_t>(j));
        // A monster without drops passes an empty list instead of skipping the call, so that the
        // foods of the entry's previous monster are cleared.
        fillMonsterFoods(entry, drops == d.MonsterfoodId.end() ? std::vector<int32_t>{} : drops->second);
        ++k;
    }
}

void minMap::fillMonsterFoods(engine::GameObject& entry, const std::vector<int32_t>& foods) {
    engine::GameObject* list = entry.find("food");
    if (!list) return;
    // Pictures and captions of all cells go off first; the loop below turns on just those it
    // fills.
    for (size_t q = 0; q < list->childCount(); ++q) {
        setActive(list->child(q)->find("Image"), false);
        setActive(list->child(q)->find("Text"), false);
    }
    size_t q = 0;
    for (int32_t id : foods) {
        if (q >= list->childCount()) {
            engine::log::warn("mini map: a monster drops more foods than its entry shows");
            break;
        }
        // As in the food panel, an unknown food does not use up a cell.
        if (showFood(*list->child(q), id, "Image", "Text", &openFood)) ++q;
    }
}

// The food's short description.
void minMap::openFood(int32_t itemId) {
    // Selects the kind of dialog that LoadDialg creates, so it has to come directly before it. The
    // method uses no view state, which lets showFood take it as a plain function pointer.
    UIManager::setNextDialg(kro::UI::ui_view_dialog_itemDes);
    if (auto* des = dynamic_cast<itemDesView*>(UIManager::LoadDialg(nullptr))) {
        des->m_curIdx = itemId;
        des->isShowSmallDes = true;
    }
}

// Scales each axis on its own by picture size over map size. A picture 400 wide for a map 50 wide
// gives 8 per unit, so a point 10 units right of the centre lands at x = 80. The argument has to
// be relative to the map's centre already; without a picture the result is zero.
engine::Vec2 minMap::caculateScreenPos(engine::Vec2 d) const {
    const engine::Vec2 s = m_mapImg ? m_mapImg->rectTransform().size() : engine::Vec2{};
    // A map without an extent on an axis puts everything on the picture's centre line.
    return {m_mapSize.x > 0 ? s.x / m_mapSize.x * d.x : 0, m_mapSize.y > 0 ? s.y / m_mapSize.y * d.y : 0};
}

engine::Vec2 minMap::layerPosition(engine::Vec3 world) const {
    const MapScript* map = m_mapSc.get();
    if (!map) return {};
    const engine::Vec3 at = map->transform().position();
    // The same subtraction as for the player in initView. Both have to stay alike, or the markers
    // would shift against the player's icon.
    return caculateScreenPos(engine::Vec2{world.x, world.y} - engine::Vec2{at.x, at.y} - map->m_mapCenter);
}

// Creates a marker from the template under the marker layer and returns it, or logs and returns
// null when either is missing. Callers that go on to change the marker have to check for null.
engine::GameObject* minMap::placeMarker(const engine::TemplateRef& flag, engine::Vec3 world, std::string msg) {
    auto tmpl = flag.get();
    engine::GameObject* layer = m_markerLayer.get();
    engine::GameObject* marker = tmpl && layer ? engine().instantiate(*tmpl, layer) : nullptr;
    if (!marker) {
        engine::log::error("{}: no marker template {} or marker layer", gameObject().path(), flag.path());
        return nullptr;
    }
    const engine::Vec2 p = layerPosition(world);
    marker->transform().setLocalPosition({p.x, p.y, 0});
    // Switched on explicitly, so a template that is stored inactive works as well.
    marker->setActive(true);
    // The listener carries its own message and a reference to the view, and a tap after the view
    // is gone does nothing.
    if (auto* b = marker->getComponent<engine::ui::Button>())
        b->onClick().add([owner = engine::Ref<minMap>(this), msg = std::move(msg)] {
            if (owner) owner->showSelectedMsg(msg);
        });
    return marker;
}

void minMap::findBoss() {
    if (!m_mapSc) return;
    // Only the English setting gets the English text; each other language gets the Chinese one.
    const char* warning =
        kro::Global::m_curLanguage != kro::res_Location_en ? "将要遭遇一场战斗!" : "There's going to be a battle!";
    for (BossLogic* boss : engine().findObjectsOfType<BossLogic>())
        placeMarker(m_bossFlag, boss->transform().position(), "BOSS:" + boss->m_monsterName + "\n" + warning);
}

void minMap::findExit() {
    if (!m_mapSc) return;
    for (changeMap* exit : engine().findObjectsOfType<changeMap>()) {
        // Rooms and caves have flags of their own, and any other entrance type takes the general
        // one.
        const engine::TemplateRef& flag = exit->m_entranceType == entrance_type_room   ? m_entranceRoomFalg
                                          : exit->m_entranceType == entrance_type_cave ? m_entranceCaveFlag
                                                                                       : m_entranceFlag;
        engine::GameObject* marker = placeMarker(flag, exit->transform().position(),
                                                 GameData::getMsgByKey(TextKey::key_go1) + exit->m_nextMapName);
        // The marker takes over the exit's rotation, so the direction set in the scene shows on
        // the map.
        if (marker) marker->transform().setLocalRotation(exit->transform().localRotation());
    }
}

void minMap::findItemDes() {
    if (!m_mapSc) return;
    for (areaDes* area : engine().findObjectsOfType<areaDes>()) {
        // The label shows its text itself, so its tap message stays empty.
        engine::GameObject* label = placeMarker(m_areaText, area->transform().position(), {});
        auto* text = label ? label->getComponent<engine::ui::Text>() : nullptr;
        if (!text) continue;
        text->setColor(engine::Color::white());
        text->setText(kro::Global::m_curLanguage != kro::res_Location_en ? area->dec_CN : area->des_EN);
    }
}

void minMap::findCanReceiveTask() {
    if (!m_mapSc) return;
    // Each NPC found gets a marker, whether or not it has a task to give; a shop only changes the
    // picture.
    for (NpcScript* npc : engine().findObjectsOfType<NpcScript>()) {
        engine::GameObject* marker = placeMarker(m_npcFlag, npc->transform().position(), npc->m_describ);
        auto* image = marker && npc->isShop ? marker->getComponent<engine::ui::Image>() : nullptr;
        if (image) image->setSprite(engine::Sprite::load(kShopMarker));
    }
}

void minMap::findMainTaskObj() {
    // A negative index means that there is no main task.
    if (m_mapSc && PlayerData::getCurMainTask() >= 0) findTaskObj(PlayerData::getCurMainTask(), m_mainTaskFlag);
}

void minMap::findNormalTaskObj() {
    if (m_mapSc && PlayerData::m_curFocusNormalTaskIdx >= 0)
        findTaskObj(PlayerData::m_curFocusNormalTaskIdx, m_normalTaskFlag);
}

// m_tipPosInMap is a list of object names separated by commas, and each one found in the scene
// gets its own marker with the same task text.
void minMap::findTaskObj(int32_t taskId, const engine::TemplateRef& flag) {
    auto task = GameData::m_taskData.find(taskId);
    if (task == GameData::m_taskData.end() || !task->second.m_tipPosInMap) return;
    const std::string& places = *task->second.m_tipPosInMap;
    for (size_t from = 0; from <= places.size();) {
        // When no comma is left, the search result is cut to the text's length, so the last name
        // is taken too. For "#door,chest" the first pass yields door and goes on at 6; the second
        // yields chest and sets from to 12, past the length of 11, which ends the loop.
        size_t comma = std::min(places.find(',', from), places.size());
        std::string name = places.substr(from, comma - from);
        std::erase(name, '#');
        from = comma + 1;
        // An empty text or two commas in a row give an empty name, which is not looked up.
        if (name.empty()) continue;
        // A name that is not in the present scene is passed over without a log line.
        if (engine::GameObject* place = engine().find(name))
            placeMarker(flag, place->transform().position(), taskText(taskId));
    }
}

void minMap::showSelectedMsg(const std::string& msg) { setText(m_selectedMsg, msg); }

// The last chain map in the list decides, so the result depends on the order of unlocking:
// Jungle_03 followed by Town_05 gives 5. Without a chain map the stage is 1.
int32_t minMap::cloudStage(const std::vector<std::string>& unlockedMaps) {
    int32_t stage = 1;
    for (const std::string& path : unlockedMaps)
        for (const auto& [name, number] : kCloudStages)
            if (UnlockedMapButtons::shortName(path) == name) stage = number;
    return stage;
}

void minMap::openCloud() {
    engine::GameObject* content = gameObject().find(kWorldContent);
    if (!content) {
        engine::log::error("{}: no world overview {}", gameObject().path(), kWorldContent);
        return;
    }
    engine::GameObject* cloudObject = content->find("cloud");
    if (auto* cloud = cloudObject ? cloudObject->getComponent<engine::SkeletonAnimator>() : nullptr) {
        engine::Color c = cloud->color();
        c.a = kCloudAlpha;
        cloud->setColor(c);
        // The animations are named after the stage number, so stage 5 plays "5", looped on track
        // 0.
        cloud->state().setAnimation(0, std::to_string(cloudStage(PlayerData::m_curUnlockMap)), true);
    }
    // Runs even when the cloud is missing, so the map buttons do not depend on it.
    UnlockedMapButtons::show(*content);
}

void minMap::keyShowWorld() {
    kro::AudioManager::playAudio("au_Click");
    setActive(gameObject().find(kWorld), true);
    // Repeated at each opening, so maps unlocked since the last one are taken into account.
    openCloud();
}

void minMap::keyExitWorld() {
    kro::AudioManager::playAudio("au_Click");
    setActive(gameObject().find(kWorld), false);
}

void minMap::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_miniMap, false);
}

void minMap::keyShowTips() {
    kro::AudioManager::playAudio("au_Click");
    engine::GameObject* panel = m_tipsPanel.get();
    if (!panel) return;
    // The parent is switched, not the panel itself, and keyExitTips switches the same object off
    // again.
    setActive(panel->parent(), true);
    // Set back to zero each time, since the panel keeps full size after its last opening and would
    // otherwise have nothing to grow from.
    panel->transform().setLocalScale({0, 0, 0});
    engine::tween::scale(*panel, 1, kTipsSeconds).ease(engine::Ease::outBack);
}

void minMap::keyExitTips() {
    if (engine::GameObject* panel = m_tipsPanel.get()) setActive(panel->parent(), false);
    kro::AudioManager::playAudio("au_Click");
}

// Zero shows bg1 and any other number bg2, so the two are never switched on together.
void minMap::ChangeMapShow(int32_t idx) {
    kro::AudioManager::playAudio("au_Click");
    setActive(bg1.get(), idx == 0);
    setActive(bg2.get(), idx != 0);
}
