// The world map dialog on its real template: clouds and map buttons from the unlocked maps (matched by
// their exact names), the player's marker and the task pins, the description popup, travel, and the
// expedition page's moves both ways, its bag rows, the storehouse pages with the lesson's food, and its
// exit.
#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/UIManager.h"
#include "state/BagData.h"
#include "story/GuidView.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"
#include "views/hud/bigMap.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/ItemCell.h"
#include "views/inventory/itemDesView.h"

namespace {

using kro::UI::UIManager;

// Index of the storehouse lesson in PlayerData's lesson flags. openMap completes it unless a test
// asks for the lesson.
constexpr int32_t kStoreLesson = 9;

// Opens the world map dialog over an inventory fixture and reads its members directly. A test
// first sets up the player's state (unlocked maps, bag slots, goods, tasks), then calls openMap,
// which keeps the dialog in map for the helpers. The button, cloud and cell helpers dereference
// that pointer, so they are valid only after the dialog is open.
class bigMapTest : public testing_support::InventoryTest {
protected:
    bigMap* map = nullptr;

    bigMapTest() { control->setCurMap("CaveOut"); }
    // The player's list holds prefab paths while the dialog's buttons carry bare names, so the
    // prefix is added here and tests can use one name for both.
    static void unlock(std::initializer_list<const char*> names) {
        for (const char* name : names) PlayerData::m_curUnlockMap.push_back(std::string("Prefabs/map/") + name);
    }
    // The storehouse lesson is done unless lesson is set.
    bigMap* openMap(bool expedition = false, bool lesson = false) {
        // This has to come before the dialog opens: with the lesson still due, opening puts a food
        // into an empty store and may show the guide, which would upset the counts of the other
        // tests.
        if (!lesson) PlayerData::completeTeach(kStoreLesson);
        map = open<bigMap>(kro::UI::ui_view_dialg_BigMap, [expedition](bigMap& m) { m.toPickup = expedition; });
        return map;
    }
    engine::GameObject* button(const char* name) const { return map->m_content->find(name); }
    int32_t hiddenClouds() const {
        int32_t n = 0;
        for (const auto& c : map->m_clouePawn->children()) n += c->activeSelf() ? 0 : 1;
        return n;
    }
    static engine::Vec2 at(engine::GameObject& o) { return engine::ui::RectTransform::of(o).anchoredPosition(); }
    // Turns a flat index into a row and a cell, five cells to a row: k = 7 is row 1, cell 2. The
    // row comes from the dialog's own list callback.
    engine::GameObject& storeCell(int32_t k) {
        return *map->StorescrollListItem(map->m_storeView.get(), k / 5)->child(static_cast<size_t>(k % 5));
    }
    engine::GameObject& bagCell(int32_t j) {
        return *map->bagScrollListItem(map->m_bagView.get(), j / 5)->child(static_cast<size_t>(j % 5));
    }
    static int32_t inStore(int32_t id) { return playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(id); }
    // One item may be spread over several slots, so the counts of the matching slots are added up:
    // 25 of an item that stacks to 10 lie as 10, 10 and 5.
    static int32_t inBag(int32_t id) {
        int32_t n = 0;
        for (const auto& mb : PlayerData::m_bagData.m_normalGoods) n += mb->m_matIdx == id ? mb->m_num : 0;
        return n;
    }
    // An item whose stack holds 20.
    static const MaterialData& stackOf20() {
        return item([](const MaterialData& d) {
            return d.m_Capacity == 20 && d.m_type == kro::material_type::material_type_base;
        });
    }
};

// hidden is how many clouds must be off, counted from the first child. shown and notShown name map
// buttons, and lastUnlocked is written to the player's state as a full prefab path.
struct CloudCase {
    const char* name;
    std::vector<const char*> unlocked;
    std::string lastUnlocked;
    int32_t hidden;
    std::vector<const char*> shown, notShown;
};

class bigMapClouds : public bigMapTest, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(bigMapClouds, CloudsFallUpToTheFurthestUnlockedMapAndOnlyUnlockedMapsOfferTheirButtons) {
    const CloudCase& c = GetParam();
    for (const char* name : c.unlocked) unlock({name});
    PlayerData::m_lastUnLockMap = c.lastUnlocked;
    openMap();
    EXPECT_EQ(hiddenClouds(), c.hidden);
    // The total alone would accept any clouds. Together with it, this loop proves that the hidden
    // ones are exactly the first: with hidden = 3, children 0, 1 and 2 are off and no other.
    for (int32_t i = 0; i < c.hidden; ++i)
        EXPECT_FALSE(map->m_clouePawn->child(static_cast<size_t>(i))->activeSelf()) << i;
    for (const char* name : c.shown) {
        EXPECT_TRUE(button(name)->activeSelf()) << name;
        EXPECT_TRUE(button(name)->getComponent<engine::ui::Button>()->interactable()) << name;
    }
    for (const char* name : c.notShown) EXPECT_FALSE(button(name)->activeSelf()) << name;
}

// Clouds follow the furthest unlocked map, buttons follow each map's own unlocking. Jungle_04
// clears three clouds although Jungle_03 is locked, and the button of Jungle_03 stays hidden. One
// cloud is off even when just CaveOut or a map outside the chain is unlocked.
INSTANTIATE_TEST_SUITE_P(
    Unlocked, bigMapClouds,
    ::testing::Values(
        CloudCase{"HomeAndTheWoods", {"CaveOut", "CaveOutSide"}, "", 1, {"CaveOut", "CaveOutSide"}, {"Jungle_03"}},
        CloudCase{"HomeAloneLeavesTheWoodsHidden", {"CaveOut"}, "", 1, {"CaveOut"}, {"CaveOutSide"}},
        CloudCase{"TheFurthestMapCounts", {"CaveOutSide", "Jungle_04"}, "", 3, {"Jungle_04"}, {"Jungle_03"}},
        CloudCase{"AMarkedLastMapChangesNothing",
                  {"CaveOutSide", "Jungle_04"},
                  "Prefabs/map/Jungle_04",
                  3,
                  {"CaveOutSide", "Jungle_04"},
                  {}},
        CloudCase{"NoChainMapStillClearsThePieceOverTheWoods", {"Seaside_01"}, "", 1, {"Seaside_01"}, {"CaveOut"}}),
    testing_support::CaseName());

TEST_F(bigMapTest, TheMarkerStandsOnTheCurrentMapsOwnButtonWhichTheMapCentresOn) {
    unlock({"CaveOut", "CaveOutSide"});
    openMap();
    EXPECT_EQ(map->m_playerPosImg->parent(), button("CaveOut")) << "CaveOutSide only begins with the name";
    // The first dialog is closed and given a frame to go before the second opens, so that map and
    // the marker belong to the new one.
    map->keyExit();
    frames(1);
    control->setCurMap("Town_05");  // in the middle, where the scrolling does not stop the map
    openMap();
    ASSERT_EQ(map->m_playerPosImg->parent(), button("Town_05"));
    const engine::Vec2 town = at(*button("Town_05"));
    // Centring moves the content by the negated position of the button, so the two add up to zero
    // on both axes.
    const engine::Vec3 content = map->m_content->transform().localPosition();
    EXPECT_FLOAT_EQ(content.x + town.x, 0);
    EXPECT_FLOAT_EQ(content.y + town.y, 0);
}

TEST_F(bigMapTest, PinsStand35AboveTheirTasksMapAndASideTaskWithoutOneHidesItsPin) {
    // Indexing creates the two tasks. The first names a map that has a button, the second one that
    // has none.
    GameData::m_taskData[900].m_mapName = "Jungle_03";
    GameData::m_taskData[901].m_mapName = "Nowhere";
    PlayerData::curActivedMainTaskIdx = 900;
    PlayerData::m_curFocusNormalTaskIdx = 901;
    PlayerData::completeTeach(kStoreLesson);
    // The side pin is switched on before the check, so finding it off afterwards shows that the
    // dialog hid it and that it was not merely off in the template.
    map = open<bigMap>(kro::UI::ui_view_dialg_BigMap, [](bigMap& m) { m.m_normalTaskImg->setActive(true); });
    ASSERT_TRUE(map->m_mainTaskImg->activeSelf());
    const engine::Vec2 jungle = at(*button("Jungle_03")), pin = at(*map->m_mainTaskImg);
    EXPECT_FLOAT_EQ(pin.x, jungle.x);
    EXPECT_FLOAT_EQ(pin.y, jungle.y + 35);
    EXPECT_FALSE(map->m_normalTaskImg->activeSelf());
}

TEST_F(bigMapTest, TheDescriptionPopupListsAtMostNineFoodsAndTheMonstersWithPictures) {
    kro::Common::MapDes d;
    d.name = "Town_05(Clone)";
    d.mapName = "key_bigmap_jmq";
    // Twelve entries against the nine the popup shows. Repeats are kept: two different foods still
    // fill nine slots.
    d.foodId = {8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9};
    d.monsterName = {"Wolf", "NoSuchMonster"};
    d.monsterIcon = {"Wolf", "NoSuchMonster"};
    d.monsterAtk = {35, 1};
    d.monsterDef = {12, 1};
    // Keyed by the monster's position in the lists above: the wolf, at 0, drops one food, so its
    // first drop has a picture and its second has none.
    d.MonsterfoodId[0] = {9};
    // An otherwise empty description under the smaller key. If it were picked, the popup would
    // have no name, foods or monsters to show.
    GameData::m_mapDesData[1000] = kro::Common::MapDes{};
    GameData::m_mapDesData[1000].name = "Town_05(Clone)";
    GameData::m_mapDesData[1001] = d;  // the larger key of the same name wins
    openMap();
    // The destination is a prefab path, while the descriptions are named after the instance with
    // "(Clone)", so the dialog has to match the two forms.
    map->keyDestination("Prefabs/map/Town_05");
    EXPECT_EQ(map->m_Mapid, 1001);
    EXPECT_TRUE(map->mask->activeSelf());
    EXPECT_TRUE(map->m_curMapDes->activeSelf());
    EXPECT_EQ(map->mapName->text(), GameData::getMsgBykeyStr("key_bigmap_jmq"));
    int32_t foods = 0;
    for (const auto& slot : map->m_foodPance->children()) foods += slot->activeSelf() ? 1 : 0;
    EXPECT_EQ(foods, 9);
    EXPECT_FALSE(map->m_noRescour->activeSelf());
    engine::GameObject* wolf = map->m_monsterPance->child(0);
    ASSERT_TRUE(wolf->activeSelf());
    EXPECT_EQ(textOf(wolf, "hp/atk"), "35");
    EXPECT_EQ(textOf(wolf, "hp/hp"), "12");
    EXPECT_TRUE(shown(wolf, "food/drop0/Image"));
    EXPECT_FALSE(shown(wolf, "food/drop1/Image"));
    EXPECT_FALSE(map->m_monsterPance->child(1)->activeSelf()) << "a monster without a picture is not listed";
    EXPECT_FALSE(map->m_noMonster->activeSelf());

    // The second slot shows the second entry of foodId, which is 9, the id the item popup must
    // then carry.
    tap(*map->m_foodPance->child(1));
    auto* des = UIManager::GetCurrViewObj()->getComponent<itemDesView>();
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->m_curIdx, 9);
    EXPECT_TRUE(des->isShowSmallDes);
    EXPECT_FALSE(des->isShowHecheng);
}

// Every text of the popup keeps inside its cell and clear of its neighbours, and every monster's row
// holds its drops, for every map's real description in English.
TEST_F(bigMapTest, TheNamesInEveryMapsDescriptionFitTheirCells) {
    openMap();
    auto bounds = [](engine::GameObject& o) { return engine::ui::RectTransform::of(o).worldBounds(); };
    // Lets an edge stand out by up to one unit, so that rounding in the layout does not fail the
    // test.
    auto inside = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x >= b.x - 1 && a.y >= b.y - 1 && a.x + a.width <= b.x + b.width + 1 &&
               a.y + a.height <= b.y + b.height + 1;
    };
    for (const auto& [id, d] : GameData::m_mapDesData) {
        // Strips the instance suffix to get the prefab's name. A name without the suffix stays
        // whole, since substr then runs to the end.
        const std::string name = d.name.substr(0, d.name.find("(Clone)"));
        SCOPED_TRACE(name);
        map->keyDestination("Prefabs/map/" + name);
        std::vector<engine::GameObject*> texts;
        std::vector<engine::GameObject*> open{map->m_curMapDes.get()};
        // Walks the popup's tree with a stack instead of recursion. An inactive object is dropped
        // before its children are pushed, so texts in hidden slots and rows are not measured.
        while (!open.empty()) {
            engine::GameObject* o = open.back();
            open.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->children()) open.push_back(c.get());
            const auto* text = o->getComponent<engine::ui::Text>();
            if (!text || text->text().empty()) continue;
            texts.push_back(o);
            const engine::Vec2 cell = engine::ui::RectTransform::of(*o).size();
            // The laid-out lines are compared with the text's own cell, which catches a long name
            // that overflows although the cells themselves stand apart.
            const engine::TextLayout lines = text->layout();
            EXPECT_LE(lines.width, cell.x + 1) << o->path() << " \"" << text->text() << "\"";
            EXPECT_LE(lines.height, cell.y + 1) << o->path() << " \"" << text->text() << "\"";
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            const engine::Rect a = bounds(*texts[i]);
            // Starting at i + 1 compares each pair once and never a text with itself.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const engine::Rect b = bounds(*texts[j]);
                // The comparisons are strict, so cells that merely share an edge do not count as
                // overlapping.
                EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                    << texts[i]->path() << " and " << texts[j]->path();
            }
        }
        for (const auto& row : map->m_monsterPance->children()) {
            if (!row->activeSelf()) continue;
            for (const auto& drop : row->find("food")->children())
                EXPECT_TRUE(inside(bounds(*drop), bounds(*row))) << drop->path();
        }
        // Closed before the next map, so that each description is opened from the plain map as a
        // player would open it.
        map->keyExitMapDes();
    }
}

TEST_F(bigMapTest, AMapWithoutFoodShowsTheNoteAndClosingThePopupHidesItsShade) {
    // The entry is created with nothing but a name, so both its food and its monster lists are
    // empty and both notes must show.
    GameData::m_mapDesData[1000].name = "Jungle_03(Clone)";
    openMap();
    map->keyDestination("Prefabs/map/Jungle_03");
    EXPECT_TRUE(map->m_noRescour->activeSelf());
    EXPECT_TRUE(map->m_noMonster->activeSelf());
    map->keyExitMapDes();
    EXPECT_FALSE(map->mask->activeSelf());
    EXPECT_FALSE(map->m_curMapDes->activeSelf());
}

TEST_F(bigMapTest, TravelToALockedMapDoesNothingAndFromHomeItOpensTheExpeditionPage) {
    openHud();
    unlock({"CaveOut", "CaveOutSide"});
    openMap();
    // Travel goes to curSelectMap, which is set by hand here instead of through the description
    // popup. Jungle_03 is not among the unlocked maps, so the current view must stay the same.
    map->curSelectMap = "Prefabs/map/Jungle_03";
    map->showMapDes("");
    frames(1);
    EXPECT_EQ(UIManager::GetCurrViewObj(), &map->gameObject()) << "a locked map is no destination";

    map->curSelectMap = "Prefabs/map/CaveOutSide";
    map->showMapDes("");
    frames(2);
    auto* page = UIManager::GetCurrViewObj()->getComponent<bigMap>();
    ASSERT_NE(page, nullptr);
    // The expedition page is a second bigMap with toPickup set, not the open dialog switched over,
    // hence the comparison of the pointers.
    EXPECT_NE(page, map);
    EXPECT_TRUE(page->toPickup);
    EXPECT_TRUE(page->m_ItemView->activeSelf());
    EXPECT_EQ(control->maps().nextMap(), "Prefabs/map/CaveOutSide");
    EXPECT_FALSE(control->maps().opensExpeditionPage()) << "the page's own departure leaves";
}

// One tap on a storehouse entry: inStore is the stock before it, slots the bag's size, and moved
// what must leave the store and arrive in the bag.
struct MoveCase {
    const char* name;
    int32_t inStore;
    int32_t slots;
    int32_t alreadyInBag;  // of the same item
    int32_t moved;
};

class bigMapMoves : public bigMapTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(bigMapMoves, ATapOnAStorehouseEntryMovesAtMostAStackAsFarAsTheBagHasRoom) {
    const MoveCase& c = GetParam();
    const MaterialData& goods = stackOf20();
    // The slots are set before any goods go in, because their number limits what the bag can take.
    PlayerData::m_bagData.Slots(c.slots);
    if (c.alreadyInBag > 0) PlayerData::m_bagData.addMaterial(goods.m_Id, c.alreadyInBag, nullptr);
    playerMaterialManager::Intance().AddMaterial(goods.m_Id, c.inStore);
    openMap(true);
    // The store list shows one page at a time. The page is taken from the stack just added, and
    // the list is reloaded so that cell 0 is that stack.
    map->m_curPageIdx =
        ItemCell::storePageOf(*playerMaterialManager::Intance().AllMaterals().allOf(goods.m_Id).front());
    map->m_storeView->reloadData();
    tap(storeCell(0));
    EXPECT_EQ(inBag(goods.m_Id), c.alreadyInBag + c.moved);
    EXPECT_EQ(inStore(goods.m_Id), c.inStore - c.moved);
}

// moved is the least of the stock, a stack of 20 and the room in the bag. 37 in store gives 20, 7
// gives 7, and one slot already holding 14 leaves room for 20 - 14 = 6.
INSTANTIATE_TEST_SUITE_P(Store, bigMapMoves,
                         ::testing::Values(MoveCase{"AWholeStack", 37, 20, 0, 20}, MoveCase{"WhatIsLeft", 7, 20, 0, 7},
                                           MoveCase{"OnlyTheRoomLeft", 37, 1, 14, 6}),
                         testing_support::CaseName());

TEST_F(bigMapTest, AFullBagRefusesWithAToastAndChangesNothing) {
    const MaterialData& goods = stackOf20();
    const MaterialData& other = item([&](const MaterialData& d) {
        return d.m_Capacity == 20 && d.m_Id != goods.m_Id && d.m_type == kro::material_type::material_type_base;
    });
    // One slot, filled below with a whole stack of another item, leaves neither a free slot nor a
    // stack to top up.
    PlayerData::m_bagData.Slots(1);
    PlayerData::m_bagData.addMaterial(other.m_Id, 20, nullptr);
    playerMaterialManager::Intance().AddMaterial(goods.m_Id, 5);
    openMap(true);
    map->m_curPageIdx =
        ItemCell::storePageOf(*playerMaterialManager::Intance().AllMaterals().allOf(goods.m_Id).front());
    map->m_storeView->reloadData();
    tap(storeCell(0));
    EXPECT_EQ(inStore(goods.m_Id), 5);
    EXPECT_EQ(inBag(goods.m_Id), 0);
    bool toast = false;
    // The toast is looked for among the texts under the dialog and must match exactly, including
    // its two spaces.
    for (auto* t : map->gameObject().getComponentsInChildren<engine::ui::Text>(true))
        toast |= t->text() == "Bag is  full!";
    EXPECT_TRUE(toast);
}

TEST_F(bigMapTest, ATapOnABagSlotPutsThatSlotsCountBack) {
    const MaterialData& goods = item(
        [](const MaterialData& d) { return d.m_Capacity == 10 && d.m_type == kro::material_type::material_type_base; });
    PlayerData::m_bagData.Slots(20);
    // With stacks of 10, the 25 pieces fill three slots as 10, 10 and 5, which is why the label
    // reads 3/20. Tapping the third returns its 5 and leaves 20 in the bag.
    PlayerData::m_bagData.addMaterial(goods.m_Id, 25, nullptr);
    openMap(true);
    ASSERT_EQ(map->m_normalSlot[2].m_num, 5);
    EXPECT_EQ(map->m_SlotText->text(), "3/20");
    tap(bagCell(2));
    EXPECT_EQ(inStore(goods.m_Id), 5);
    EXPECT_EQ(inBag(goods.m_Id), 20);
    EXPECT_EQ(map->m_normalSlot[1].m_num, 10);
    // A data index of -1 marks an emptied slot. The slot before it keeps its full 10, so nothing
    // was taken from a neighbour.
    EXPECT_EQ(map->m_normalSlot[2].m_Dataidx, -1);
}

TEST_F(bigMapTest, TheBagListEndsWithAFullRowOfLockedCellsThatOpenTheShop) {
    // The rows that hold the slots, rounded up, plus one more: 20 slots need 4 + 1 = 5 rows, and
    // 22 need 5 + 1 = 6. Cells from index slots onward are locked, which makes 5 locked cells in
    // the first case and 8 in the second.
    for (auto [slots, rows] : {std::pair{20, 5}, std::pair{22, 6}}) {
        SCOPED_TRACE(slots);
        PlayerData::m_bagData.Slots(slots);
        openMap(true);
        EXPECT_EQ(map->bagScrollCellNum(), rows);
        for (int32_t j = 0; j < rows * 5; ++j) EXPECT_EQ(read(bagCell(j)).lock, j >= slots) << j;
        EXPECT_TRUE(read(bagCell(slots)).tappable);
        EXPECT_FALSE(read(bagCell(slots - 1)).tappable) << "an empty slot moves nothing";
        map->keyExit();
        frames(1);
    }
}

TEST_F(bigMapTest, TheLessonsFoodComesOnceIntoAnEmptyStoreAndEverythingOwnedCounts) {
    auto& store = playerMaterialManager::Intance();
    // Two special goods are owned before the lesson. They lie on no page but count in the total,
    // so the lesson's one food brings it to 3.
    store.AddMaterial(item(kind(kro::material_type::material_type_teshu)).m_Id, 2);
    openMap(false, true);
    ASSERT_EQ(map->m_materials.at(Page_idx_sw).size(), 1u);
    EXPECT_EQ(map->m_materials.at(Page_idx_sw)[0]->m_matIdx, 8);
    EXPECT_EQ(map->m_StoreNumText->text(), "(3)") << "the special goods count, on no page";
    // The food is taken out and the data filled again by hand. The food page is empty once more,
    // yet the refresh must not hand out a second food, and the total falls back to 2.
    store.RemoveMaterial(*map->m_materials.at(Page_idx_sw)[0]);
    map->FillData();
    EXPECT_TRUE(map->m_materials.at(Page_idx_sw).empty()) << "not on every refresh";
    EXPECT_EQ(map->m_StoreNumText->text(), "(2)");
}

TEST_F(bigMapTest, TheStorehouseLessonPointsAtTheStoreTheFoodPageTheFoodAndThenTheBag) {
    openHud();
    // Opened as the expedition page with the lesson still due. From here each tap or page change
    // must move the guide to its next target, so the order of the steps below matters.
    openMap(true, true);
    frames(1);
    ASSERT_NE(map->mTeachPanel.get(), nullptr);
    auto* guide = map->mTeachPanel->getComponent<GuidView>();
    engine::GameObject* teach1 = map->m_ItemView->find("teach1");
    EXPECT_TRUE(teach1->activeSelf());
    EXPECT_EQ(guide->mTarget.get(), teach1);
    EXPECT_EQ(guide->mDescrib->text(), GameData::getMsgByKey(TextKey::key_teach_cangku));

    tap(*teach1);
    EXPECT_FALSE(teach1->activeSelf());
    EXPECT_EQ(guide->mTarget.get(), map->m_ItemView->find("storebg/btn_food"));
    map->keyPage(Page_idx_sw);
    // Read from the list itself and not through storeCell, because the guide points at the cell
    // object that is actually displayed.
    engine::GameObject* food = map->m_storeView->getCellAtIdx(0)->child(0);  // the row on show
    EXPECT_EQ(guide->mTarget.get(), food);
    EXPECT_EQ(guide->mDescrib->text(), GameData::getMsgByKey(TextKey::key_teach_storetobag));

    tap(*food);
    engine::GameObject* teach2 = map->m_ItemView->find("teach2");
    EXPECT_TRUE(teach2->activeSelf());
    EXPECT_EQ(guide->mTarget.get(), teach2);
    // Moving the food does not finish the lesson. It is marked done once teach2, the last step,
    // has been tapped.
    EXPECT_FALSE(PlayerData::isTeachComplete(kStoreLesson));
    tap(*teach2);
    // The frame lets the guide panel be destroyed, after which the dialog's reference to it reads
    // null.
    frames(1);
    EXPECT_TRUE(PlayerData::isTeachComplete(kStoreLesson));
    EXPECT_FALSE(teach2->activeSelf());
    EXPECT_EQ(map->mTeachPanel.get(), nullptr);
}

TEST_F(bigMapTest, LeavingThePageInMapModePutsTheBagBackAndKeepsTheMap) {
    const MaterialData& goods = stackOf20();
    PlayerData::m_bagData.addMaterial(goods.m_Id, 5, nullptr);
    // Replaces the CaveOut set by the constructor, because the entrance choice checked at the end
    // is offered away from the cave.
    control->setCurMap("SafeRoom");
    control->setNextMap("", 0, false, false);  // no target, no page due
    openMap();
    // The dialog was opened without toPickup, so the item page lies over the map. Leaving it must
    // hide that page, return the 5 goods to the store and keep this same dialog as the current
    // view.
    map->showPickItemView();
    map->keyExitView();
    frames(1);
    EXPECT_EQ(inStore(goods.m_Id), 5);
    EXPECT_EQ(PlayerData::m_bagData.m_usedSlots, 0);
    EXPECT_FALSE(map->m_ItemView->activeSelf());
    EXPECT_EQ(UIManager::GetCurrViewObj(), &map->gameObject());
    EXPECT_TRUE(control->maps().opensExpeditionPage());
    EXPECT_TRUE(control->maps().showsEntranceSwitch()) << "away from the cave the exit offers its choice again";
}

}  // namespace
