// The item description dialog on its real template, over map descriptions made for the test: the areas
// and monsters lines with their markers for what is locked, the shop and workbench lines, the recipe
// panel, the small layout, and the game's own recipes fitting the panel.
#include <gtest/gtest.h>

#include "data/Global.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/itemDesView.h"

namespace {

using kro::Common::MapDes;

// Makes one item and a small world of maps around it, then reads back the lines the description
// dialog writes about it. The helpers map, monster and shop add sources, craftable adds a recipe,
// and openDes opens the dialog with the layout and recipe flags given. The dialog takes its data
// when it opens, so a test that changes the world calls openDes again before it reads a line.
// Maps, unlocked maps and language are static state, which tests clear or set for themselves
// between cases.
constexpr int32_t kItem = 9001;  // the item described, made by the test

class itemDesViewTest : public testing_support::InventoryTest {
protected:
    itemDesView* des = nullptr;

    itemDesViewTest() {
        // The game's own maps go, so that only maps made by a test can be named as sources. The
        // item table stays, because recipes here use its items 0 and 1 and the last test walks
        // through it.
        GameData::m_mapDesData.clear();
        auto data = std::make_shared<MaterialData>();
        data->m_Id = kItem;
        data->m_Name = "Lantern";
        data->m_Describ = "Burns oil.#Lights a room.";
        data->m_icon = "ui/item/stone";
        // A list of just -1 means no recipe; the workbench line stays hidden until craftable
        // replaces it.
        data->m_productMaterialId = {-1};
        GameData::m_materialData[kItem] = data;
    }
    MaterialData& described() { return *GameData::m_materialData.at(kItem); }
    void craftable(int32_t level) {
        described().m_productMaterialId = {0, 1};
        described().m_productMaterialNum = {2, 3};
        described().m_WorkBenchIdx = 0;
        // Levels count from 0 while the workbench line counts from 1: level 0 is written as "Lv.1"
        // and level 2 as "Lv.3".
        described().m_WorkBenchLevel = level;
    }
    // A map "<name>(Clone)" shown as name, with the item among its goods when gathered.
    MapDes& map(const std::string& name, bool gathered, bool unlocked) {
        MapDes m;
        m.name = name + "(Clone)";
        m.mapName = "key_test_" + name;
        GameData::m_msg.set(m.mapName, name);
        if (gathered) m.foodId = {7, kItem};
        // An unlocked map is stored as a prefab path and the map itself under its clone name, so
        // the dialog has to match "Prefabs/map/A" with "A(Clone)".
        if (unlocked) PlayerData::m_curUnlockMap.push_back("Prefabs/map/" + name);
        const auto key = static_cast<int32_t>(GameData::m_mapDesData.size());
        // Returns the entry in the table, not the local copy, so monster and shop called on it
        // change what the dialog will read. The reference ends when the table is cleared.
        return GameData::m_mapDesData[key] = m;
    }
    static void monster(MapDes& m, const std::string& name, bool drops) {
        m.monsterName.push_back(name.empty() ? "" : "key_monster_" + name);
        if (!name.empty()) GameData::m_msg.set("key_monster_" + name, name);
        // Drop lists are keyed by the monster's position, which is why the name is pushed first:
        // the second monster gets key 2 - 1 = 1. A monster without drops gets no key.
        if (drops) m.MonsterfoodId[static_cast<int32_t>(m.monsterName.size()) - 1] = {kItem};
    }
    static void shop(MapDes& m, const std::string& name, bool sells) {
        m.m_shopName.push_back("key_shop_" + name);
        GameData::m_msg.set("key_shop_" + name, name);
        // Names and goods are parallel lists, so a shop that does not sell the item still gets an
        // entry, to keep the positions in step.
        m.m_shopIdex.push_back(sells ? std::vector<int32_t>{3, kItem} : std::vector<int32_t>{3});
    }
    itemDesView* openDes(bool small, bool recipe) {
        // An open dialog is closed first and given a frame to go, so the lines read later belong
        // to the new one.
        if (des) {
            des->keyExit();
            frames(1);
        }
        des = open<itemDesView>(kro::UI::ui_view_dialog_itemDes, [&](itemDesView& v) {
            v.m_curIdx = kItem;
            v.isShowSmallDes = small;
            v.isShowHecheng = recipe;
        });
        return des;
    }
    // Tells a hidden line from one that is shown but empty: without a source the areas line is
    // empty, while the shop lines are hidden.
    static std::string line(const engine::Ref<engine::ui::Text>& t) {
        return t->gameObject().activeSelf() ? t->text() : "(hidden)";
    }
};

TEST_F(itemDesViewTest, TheAreasLineNamesUnlockedMapsAndOneMarkerForAllLockedOnes) {
    struct Case {
        const char* name;
        std::vector<bool> unlocked;  // one map each, all gathering the item
        kro::res_Location language;
        std::string areas;
    };
    const std::string red = "<color=#DC143C>";
    // The line holds five entries at most. Six unlocked maps stop at E, and with five unlocked the
    // marker for the locked one no longer fits. The Chinese marker ends with a space after its
    // tag.
    const Case cases[] = {
        {"two unlocked and a locked one",
         {true, true, false},
         kro::res_Location_en,
         "A/B/" + red + "Unknown Area</color>"},
        {"the same in Chinese", {true, false, true}, kro::res_Location_ch, "A/C/" + red + "未知区域</color> "},
        {"all unlocked", {true, true, true}, kro::res_Location_en, "A/B/C"},
        {"six unlocked", {true, true, true, true, true, true}, kro::res_Location_en, "A/B/C/D/E"},
        {"five unlocked before a locked one", {true, true, true, true, true, false}, kro::res_Location_en, "A/B/C/D/E"},
        {"no source", {}, kro::res_Location_en, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::m_mapDesData.clear();
        // Has to be cleared along with the maps: the first case unlocks B, and its path would open
        // the B that is locked in the second case.
        PlayerData::m_curUnlockMap.clear();
        kro::Global::m_curLanguage = c.language;
        for (size_t i = 0; i < c.unlocked.size(); ++i)
            map(std::string(1, static_cast<char>('A' + i)), true, c.unlocked[i]);
        openDes(false, false);
        EXPECT_EQ(line(des->m_mapDes), c.areas);
        EXPECT_EQ(line(des->m_monsterDes), "");
        EXPECT_EQ(line(des->m_shopA), "(hidden)");
    }
}

TEST_F(itemDesViewTest, MonstersAreNamedOnceAndThoseOfLockedMapsShareOneMarker) {
    MapDes& wild = map("Wild", false, true);
    MapDes& cave = map("Cave", false, false);
    MapDes& pier = map("Pier", false, true);
    monster(wild, "Wolf", true);
    // Lives on an unlocked map but does not drop the item, so it must not be named.
    monster(wild, "Boar", false);
    monster(cave, "Bat", true);
    monster(cave, "Spider", true);
    monster(pier, "Wolf", true);                     // named once, with the map it was first found on
    monster(pier, "", true);                         // no name to show, but the map is a source
    pier.monsterName.push_back("key_monster_Crab");  // a monster without a drop list
    openDes(false, false);
    EXPECT_EQ(line(des->m_monsterDes), "Wolf/<color=#DC143C>Unknown Monster</color>");
    // None of these maps has the item among its goods; they are listed because a monster there
    // drops it. Pier counts even though its wolf is already named and its other dropper has no
    // name.
    EXPECT_EQ(line(des->m_mapDes), "Wild/Pier/<color=#DC143C>Unknown Area</color>");
    // The entries behind the line keep Bat and Spider apart, each with its map's clone name; they
    // merge into one marker only when the line is written.
    EXPECT_EQ(des->monsterDes,
              (itemDesView::Entries{{"Wolf", "Wild(Clone)"}, {"Bat", "Cave(Clone)"}, {"Spider", "Cave(Clone)"}}));
}

TEST_F(itemDesViewTest, MapsAreMatchedByTheirWholeName) {
    map("CaveOutSide", true, false);
    PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOut");
    openDes(false, false);
    EXPECT_EQ(line(des->m_mapDes), "<color=#DC143C>Unknown Area</color>") << "CaveOut does not open CaveOutSide";
}

TEST_F(itemDesViewTest, ShopsOfUnlockedMapsAndTheWorkbenchShareTheTwoFreeLines) {
    const std::string bench = "<color=#DC143C>Mechanics Bench Lv.1</color>";
    MapDes& town = map("Town", false, true);
    shop(town, "Lena", true);
    shop(town, "Moss", false);
    openDes(false, false);
    EXPECT_EQ(line(des->m_shopA), "You can get it from <color=#DC143C>Lena</color>on the<color=#DC143C>Town</color>");
    EXPECT_EQ(line(des->m_shopB), "(hidden)");

    craftable(0);
    openDes(false, false);
    EXPECT_EQ(line(des->m_shopB), "You can make it with " + bench) << "a space before the tag in the second line";

    MapDes& pier = map("Pier", false, true);
    shop(pier, "Bruno", true);
    openDes(false, false);
    // Two shops now compete for one line. Just the first 20 characters are compared, the length of
    // the shop sentence's opening, so the test does not depend on which shop wins.
    EXPECT_EQ(line(des->m_shopA).substr(0, 20), "You can get it from ");
    EXPECT_EQ(line(des->m_shopB), "You can make it with " + bench) << "the workbench takes the second line's place";

    GameData::m_mapDesData.clear();
    MapDes& locked = map("Base", false, false);
    shop(locked, "Guard", true);
    openDes(false, false);
    EXPECT_EQ(line(des->m_shopA), "You can make it with" + bench) << "no shop of a locked map; no space";
    EXPECT_EQ(line(des->m_shopB), "(hidden)");

    kro::Global::m_curLanguage = kro::res_Location_ch;
    // A copy, because locked refers into the table that is cleared two lines further on.
    MapDes base = locked;
    base.m_shopName.push_back("key_shop_Rook");  // a shop without its list
    GameData::m_mapDesData.clear();
    shop(map("Town", false, true), "Lena", true);
    GameData::m_mapDesData[1] = base;
    openDes(false, false);
    // The Chinese sentence puts the map before the shop, the reverse of the English one.
    EXPECT_EQ(line(des->m_shopA), "你可以从<color=#DC143C>Town</color>的<color=#DC143C>Lena</color>得到");
    EXPECT_EQ(line(des->m_shopB), "可以由" + bench + "制作而成");
    // The shop without a goods list is logged by its key and skipped, and the lines for Lena and
    // the workbench are still written.
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"aaa", "key_shop_Rook"}));
}

TEST_F(itemDesViewTest, TheRecipePanelShowsTheBenchOfTheRecipesLevelAndEachIngredient) {
    const auto& levels = GameData::m_controlBnechData.m_benches.at(0).m_upgradeData;
    for (int32_t level : {0, 2}) {
        SCOPED_TRACE(level);
        craftable(level);
        openDes(false, true);
        EXPECT_FALSE(des->m_isCollect->activeSelf());
        engine::GameObject* panel = des->m_compose.get();
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_EQ(textOf(panel, "bench/lev"), level == 0 ? "1" : "2");
        EXPECT_EQ(panel->find("bench/icon")->getComponent<engine::ui::Image>()->sprite()->path(),
                  levels.at(static_cast<size_t>(level)).m_uiIcon);
        // Child 0 of the panel is the bench, so ingredient i sits at child i + 1. The recipe has
        // two ingredients, which leaves child 3 without an icon.
        for (size_t i = 0; i < 2; ++i) {
            engine::GameObject* part = panel->child(i + 1);
            EXPECT_TRUE(shown(part, "icon") && shown(part, "Text"));
            EXPECT_EQ(textOf(part, "Text"), std::to_string(described().m_productMaterialNum[i]));
            EXPECT_EQ(part->find("icon")->getComponent<engine::ui::Image>()->sprite()->path(),
                      GameData::m_materialData.at(described().m_productMaterialId[i])->m_icon);
        }
        EXPECT_FALSE(shown(panel->child(3), "icon"));
    }
    craftable(2);
    openDes(false, false);
    EXPECT_EQ(line(des->m_shopA), "You can make it with<color=#DC143C>Mechanics Bench Lv.3</color>")
        << "the name follows the same level as the icon";
    // One past the last level. The message expected below names level 3, so the test relies on
    // bench 0 having three levels, 0 to 2, in the game's data.
    craftable(static_cast<int32_t>(levels.size()));
    openDes(false, true);
    openDes(false, false);
    EXPECT_EQ(line(des->m_shopA), "(hidden)");
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"workbench 0 has no level 3"}));
}

TEST_F(itemDesViewTest, IdsTheItemTableLacksAreSkippedWithALine) {
    craftable(0);
    // The unknown id comes first on purpose: its place must stay blank, and item 1 must remain in
    // the second place and not move up.
    described().m_productMaterialId = {99999, 1};
    openDes(false, true);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"99999"}));
    EXPECT_FALSE(shown(des->m_compose->child(1), "icon"));
    EXPECT_TRUE(shown(des->m_compose->child(2), "icon")) << "the next ingredient keeps its own place";
    // Empties the captured log, so the next check can't be met by a line from the first half.
    cap.clear();
    des->keyExit();
    frames(1);
    // Opened without openDes, which would set the item back to kItem; that is also why the
    // previous dialog is closed by hand above.
    des = open<itemDesView>(kro::UI::ui_view_dialog_itemDes, [](itemDesView& v) { v.m_curIdx = 99998; });
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"99998"}));
    EXPECT_EQ(line(des->m_mapDes), "") << "nothing is described";
}

TEST_F(itemDesViewTest, TheSmallLayoutShowsIconNameAndDescription) {
    // This map would be a source in the normal layout, so the empty list checked below shows that
    // the small one does not look for any.
    map("A", true, true);
    openDes(true, false);
    EXPECT_TRUE(des->m_smallDes->activeSelf());
    EXPECT_FALSE(des->m_normalDes->activeSelf());
    EXPECT_EQ(des->m_nameSmall->text(), "Lantern");
    // The "#" in the stored description comes out as a line break.
    EXPECT_EQ(des->m_desSmall->text(), "Burns oil.\nLights a room.");
    EXPECT_EQ(des->m_iconSmall->sprite()->path(), "ui/item/stone");
    EXPECT_TRUE(des->mapDes.empty()) << "the small layout reads no sources";
    des->keyExit();
    frames(1);
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), nullptr);
}

TEST_F(itemDesViewTest, EveryRecipeOfTheGameFitsThePanel) {
    openDes(false, true);
    // One child is the bench, so the rest are the places for ingredients.
    const size_t places = des->m_compose->childCount() - 1;
    for (const auto& [id, data] : GameData::m_materialData)
        if (data->needCompos()) {
            // Checked without stopping, so one run reports each recipe that is too long, with its
            // item id.
            EXPECT_LE(data->m_productMaterialId.size(), places) << "item " << id;
        }
}

}  // namespace
