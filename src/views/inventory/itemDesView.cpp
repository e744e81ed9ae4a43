/*
 * Tells the player what one item is and where it comes from, in a small form with only picture,
 * name and text, or in a full form with sources or a recipe. start slides the view in, picks the
 * form from the show flags, and for the full form runs getItemByMap before refresh: the first
 * collects maps and monsters and writes shop lines at once, the second turns the collected entries
 * into text and adds the workbench. The maps of those entries pass through isUnlocked, so places
 * the player has not unlocked stay unnamed.
 */
#include "views/inventory/itemDesView.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/inventory/ItemCell.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<itemDesView>("itemDesView")
        .field("m_RootBg", &itemDesView::m_RootBg)
        .field("m_smallDes", &itemDesView::m_smallDes)
        .field("m_normalDes", &itemDesView::m_normalDes)
        .field("m_iconSmall", &itemDesView::m_iconSmall)
        .field("m_nameSmall", &itemDesView::m_nameSmall)
        .field("m_desSmall", &itemDesView::m_desSmall)
        .field("m_image", &itemDesView::m_image)
        .field("m_name", &itemDesView::m_name)
        .field("m_des", &itemDesView::m_des)
        .field("m_isCollect", &itemDesView::m_isCollect)
        .field("m_compose", &itemDesView::m_compose)
        .field("m_mapDes", &itemDesView::m_mapDes)
        .field("m_monsterDes", &itemDesView::m_monsterDes)
        .field("m_shopA", &itemDesView::m_shopA)
        .field("m_shopB", &itemDesView::m_shopB);
});

using kro::Common::GameData;
using kro::Common::MapDes;
using kro::Common::MaterialData;

namespace {

constexpr float kSlideHeight = 500, kSlideSeconds = 0.5f;
constexpr int kListed = 5;  // at most this many areas, and monsters, are named
constexpr std::string_view kHighlight = "<color=#DC143C>", kEnd = "</color>";

std::string cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    return s;
}

std::string withLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '#', '\n');
    return text;
}

using viewkit::setActive;
using viewkit::setText;

void showText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
    if (auto* t = text.get()) {
        t->setText(s);
        t->gameObject().setActive(true);
    }
}

void setSprite(engine::ui::Image* image, const std::string& path) {
    if (image) image->setSprite(engine::Sprite::load(path));
}

bool has(const itemDesView::Entries& entries, const std::string& key) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
}

bool hasValue(const itemDesView::Entries& entries, const std::string& value) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.second == value; });
}

// The bench level entry a recipe names: the entry of its level, one rule for the icon and the name.
const WorkBenchUpgrade* benchEntry(const MaterialData& data) {
    const auto& benches = GameData::m_controlBnechData.m_benches;
    // Index and level come from the item's data, so both are checked against the tables; a bad one
    // is logged and gives null, which callers take as no bench to show.
    if (data.m_WorkBenchIdx < 0 || static_cast<size_t>(data.m_WorkBenchIdx) >= benches.size()) {
        engine::log::error("item {}: there is no workbench {}", data.m_Id, data.m_WorkBenchIdx);
        return nullptr;
    }
    const auto& levels = benches[static_cast<size_t>(data.m_WorkBenchIdx)].m_upgradeData;
    if (data.m_WorkBenchLevel < 0 || static_cast<size_t>(data.m_WorkBenchLevel) >= levels.size()) {
        engine::log::error("item {}: workbench {} has no level {}", data.m_Id, data.m_WorkBenchIdx,
                           data.m_WorkBenchLevel);
        return nullptr;
    }
    return &levels[static_cast<size_t>(data.m_WorkBenchLevel)];
}

// The named entries whose map is unlocked, each followed by "/", at most kListed of them, then the
// marker when fewer were named and a map was left out; without the last character.
std::string sourcesLine(const itemDesView::Entries& entries, bool keyIsMap, std::string_view marker) {
    std::string line;
    int listed = 0;
    bool locked = false;
    for (const auto& [key, value] : entries) {
        // A locked entry that comes after the fifth named one is not looked at; the marker is not
        // added then anyway.
        if (listed >= kListed) break;
        const std::string& name = keyIsMap ? value : key;
        if (itemDesView::isUnlocked(keyIsMap ? key : value)) {
            line += name + "/";
            ++listed;
        } else {
            locked = true;
        }
    }
    if (listed < kListed && locked) line += marker;
    if (!line.empty()) line.pop_back();
    return line;
}

}  // namespace

itemDesView::itemDesView() {
    onMessage("keyExit", [this] { keyExit(); });
}

void itemDesView::start() {
    if (auto* root = m_RootBg.get()) {
        const engine::Vec3 p = root->transform().localPosition();
        root->transform().setLocalPosition({p.x, p.y + kSlideHeight, p.z});
        engine::tween::localMoveY(*root, p.y, kSlideSeconds).ease(engine::Ease::outBack);
    }
    const MaterialData* data = ItemCell::definitionOf(m_curIdx);
    isCompose = data && data->needCompos();
    setActive(m_smallDes, isShowSmallDes);
    setActive(m_normalDes, !isShowSmallDes);
    if (!isShowSmallDes) {
        setActive(m_isCollect, !isShowHecheng);
        setActive(m_compose, isShowHecheng);
    }
    // refreshSmall and refresh look the item up with at(), which throws for an unknown id, so they
    // run only past this check. The slide and the choice of form have happened by then.
    if (!data) return;
    if (isShowSmallDes) {
        refreshSmall();
    } else {
        // Shop lines must be in place before refresh, where benchLine checks whether the first one
        // is still empty.
        getItemByMap();
        refresh();
    }
}

void itemDesView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    kro::UI::UIManager::DestoryView(this);
}

// Compares bare names: an instance suffix is cut from the argument and the folders from each
// unlocked path, so Forest(Clone) matches maps/Forest. A path without a slash is compared whole.
bool itemDesView::isUnlocked(const std::string& mapObjectName) {
    constexpr std::string_view clone = "(Clone)";
    std::string_view name = mapObjectName;
    if (name.ends_with(clone)) name.remove_suffix(clone.size());
    return std::any_of(PlayerData::m_curUnlockMap.begin(), PlayerData::m_curUnlockMap.end(),
                       [name](const std::string& path) {
                           const size_t slash = path.rfind('/');
                           return std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1) == name;
                       });
}

void itemDesView::refreshSmall() {
    const MaterialData& data = *GameData::m_materialData.at(m_curIdx);
    setSprite(m_iconSmall.get(), data.m_icon);
    setText(m_nameSmall, data.m_Name);
    setText(m_desSmall, withLineBreaks(data.m_Describ));
}

void itemDesView::getItemByMap() {
    auto addMap = [this](const MapDes& map) {
        std::string shown = GameData::getMsgBykeyStr(map.mapName);
        // A map is listed once, whether it turns up again by name or under the same shown name. If
        // two maps share a shown name, the first one's map name later decides whether it counts as
        // unlocked.
        if (!hasValue(mapDes, shown) && !has(mapDes, map.name)) mapDes.emplace_back(map.name, std::move(shown));
    };
    for (const auto& [key, map] : GameData::m_mapDesData)
        for (int32_t id : map.foodId)
            if (id == m_curIdx) addMap(map);
    for (const auto& [key, map] : GameData::m_mapDesData)
        for (size_t i = 0; i < map.monsterName.size(); ++i) {
            // Drops are keyed by the monster's position in monsterName; a monster without an entry
            // has no drops to search.
            auto drops = map.MonsterfoodId.find(static_cast<int32_t>(i));
            if (drops == map.MonsterfoodId.end()) continue;
            for (int32_t id : drops->second) {
                if (id != m_curIdx) continue;
                std::string monster = GameData::getMsgBykeyStr(map.monsterName[i]);
                // A monster keeps the first map it was found on, and that map alone decides later
                // whether it is named. One without a shown name is left out, yet its map is still
                // added.
                if (!monster.empty() && !has(monsterDes, monster))
                    monsterDes.emplace_back(std::move(monster), map.name);
                addMap(map);
            }
        }
    const bool chinese = kro::Global::isChinese();
    for (const auto& [key, map] : GameData::m_mapDesData)
        for (size_t j = 0; j < map.m_shopName.size(); ++j) {
            // Goods lists go with shop names by position, so a name past the end of them is logged
            // and passed over.
            if (j >= map.m_shopIdex.size()) {
                engine::log::error("aaa: the shop {} of {} has no goods list", map.m_shopName[j], map.name);
                continue;
            }
            for (int32_t id : map.m_shopIdex[j]) {
                // A shop on a locked map gives no line at all, unlike maps and monsters, which can
                // leave a marker behind.
                if (id != m_curIdx || !isUnlocked(map.name)) continue;
                const std::string place = GameData::getMsgBykeyStr(map.mapName);
                const std::string shop = GameData::getMsgBykeyStr(map.m_shopName[j]);
                putShopLine(
                    chinese ? cat({"你可以从", kHighlight, place, kEnd, "的", kHighlight, shop, kEnd, "得到"})
                            : cat({"You can get it from ", kHighlight, shop, kEnd, "on the", kHighlight, place, kEnd}));
            }
        }
}

// Takes the first line that exists and is still empty; with both filled, further shops are
// dropped. Filled text is the only sign of use, so the lines must start out empty.
void itemDesView::putShopLine(const std::string& text) {
    for (const auto* line : {&m_shopA, &m_shopB}) {
        auto* t = line->get();
        if (t && t->text().empty()) {
            showText(*line, text);
            return;
        }
    }
}

void itemDesView::refresh() {
    const MaterialData& data = *GameData::m_materialData.at(m_curIdx);
    setSprite(m_image.get(), data.m_icon);
    setText(m_name, data.m_Name);
    setText(m_des, withLineBreaks(data.m_Describ));
    if (isCompose) {
        // The recipe form lists the ingredients, while the sources form only names the bench.
        if (isShowHecheng)
            fillRecipe(data);
        else
            benchLine(data);
    }
    const bool chinese = kro::Global::isChinese();
    showText(m_mapDes, sourcesLine(mapDes, true,
                                   chinese ? cat({kHighlight, "未知区域", kEnd, " /"})
                                           : cat({kHighlight, "Unknown Area", kEnd, "/"})));
    showText(m_monsterDes, sourcesLine(monsterDes, false,
                                       chinese ? cat({kHighlight, "未知生物", kEnd, "/"})
                                               : cat({kHighlight, "Unknown Monster", kEnd, "/"})));
}

void itemDesView::fillRecipe(const MaterialData& data) {
    engine::GameObject* panel = m_compose.get();
    if (!panel || panel->childCount() == 0) return;
    engine::GameObject* bench = panel->child(0);
    // Without a bench entry the icon is left as it was and the rest of the recipe is still filled.
    if (const WorkBenchUpgrade* entry = benchEntry(data))
        if (engine::GameObject* icon = bench->find("icon"))
            setSprite(icon->getComponent<engine::ui::Image>(), entry->m_uiIcon);
    if (engine::GameObject* lev = bench->find("lev"))
        if (auto* t = lev->getComponent<engine::ui::Text>())
            t->setText(data.m_WorkBenchLevel == 0 ? "1" : std::to_string(data.m_WorkBenchLevel));
    for (size_t i = 0; i < data.m_productMaterialId.size(); ++i) {
        // Child 0 is the bench and ingredient i sits in child i + 1, so a panel with 5 children
        // has room for 4 ingredients. A fifth (i = 4) finds 4 + 1 >= 5, is logged, and the first
        // four stay on show.
        if (i + 1 >= panel->childCount()) {
            engine::log::error("{}: the recipe of item {} has more ingredients than the panel has places",
                               panel->path(), data.m_Id);
            return;
        }
        const MaterialData* part = ItemCell::definitionOf(data.m_productMaterialId[i]);
        // An unknown ingredient leaves its place untouched, and those after it keep their own
        // positions.
        if (!part) continue;
        engine::GameObject* place = panel->child(i + 1);
        if (engine::GameObject* icon = place->find("icon")) {
            icon->setActive(true);
            setSprite(icon->getComponent<engine::ui::Image>(), part->m_icon);
        }
        if (engine::GameObject* count = place->find("Text")) {
            count->setActive(true);
            if (auto* t = count->getComponent<engine::ui::Text>())
                t->setText(std::to_string(data.getProductMaterialNum(static_cast<int32_t>(i))));
        }
    }
}

void itemDesView::benchLine(const MaterialData& data) {
    const WorkBenchUpgrade* entry = benchEntry(data);
    if (!entry) return;
    const std::string name = GameData::getMsgByKey(entry->m_NameKey);
    const bool chinese = kro::Global::isChinese();
    // The shops have been written by now, so the bench takes the second line when a shop holds the
    // first. When shops hold both, it replaces the second.
    const bool first = !m_shopA || m_shopA->text().empty();
    if (chinese)
        showText(first ? m_shopA : m_shopB, cat({"可以由", kHighlight, name, kEnd, "制作而成"}));
    else
        showText(first ? m_shopA : m_shopB,
                 cat({first ? "You can make it with" : "You can make it with ", kHighlight, name, kEnd}));
}
