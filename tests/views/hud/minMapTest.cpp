// The mini-map dialog on its real template over a small map made here: where the player and the markers
// land on the picture, which marker each exit, area and task place gets and what a tap on it says, the
// two panels filled from the map's description record, the record chosen, the mini-map lesson, and the
// world overview's cloud and map buttons for the unlocked maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/npcs/NpcScript.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/PlayerData.h"
#include "support/CaseName.h"
#include "views/front/FrontViewTest.h"
#include "views/hud/minMap.h"
#include "views/inventory/itemDesView.h"
#include "world/GameControl.h"
#include "world/areaDes.h"
#include "world/changeMap.h"

namespace {

using kro::Common::GameData;
using kro::Common::MapDes;

// The lesson index these tests pass to PlayerData::isTeachComplete. Opening the dialog is what
// turns its state from incomplete to complete.
constexpr int32_t kLesson = 10;

// Fixture with one map whose centre lies at world (101, 50): the root at (100, 50) plus
// m_mapCenter (1, 0). place(), exit() and open() all measure from that point, so an offset times
// 24 is the position expected on the marker layer.
class MinMapTest : public testing_support::FrontViewTest {
protected:
    MapScript* map = nullptr;

    // Texts and items come from the real tables, because later tests compare titles such as
    // "Riverside Woods" and look up item names in m_materialData. The map itself is built by hand.
    MinMapTest() {
        makeManager(false);
        kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg", kro::res_Location_en);
        kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg2", kro::res_Location_en);
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        // The picture is 720 x 288 pixels for 30 x 12 world units: 24 pixels a unit on both axes.
        auto* root = eng.createObject("TestMap(Clone)");
        // With the root away from the origin, taking a local position for a world one would shift
        // the result by 100 and 50 units instead of passing unnoticed.
        root->transform().setLocalPosition({100, 50, 0});
        map = root->addComponent<MapScript>();
        map->m_mapCenter = {1, 0};
        map->m_mapSize = {30, 12};
        map->m_minMapSprite = engine::Sprite::load("ui/common/minimap/CaveOutSide");
        map->m_name = "Test woods";
        // This number deliberately disagrees with key 2, under which the record carrying this
        // object's name is stored. The record test needs the two to differ to tell which one was
        // used.
        map->mapid = 1;
        GameData::m_mapDesData[0] = record("Elsewhere(Clone)", "key_bigmap_dx");
        GameData::m_mapDesData[1] = record("Other(Clone)", "key_bigmap_syq");
        GameData::m_mapDesData[2] = record("TestMap(Clone)", "key_bigmap_hbsl");
    }

    // Foods and monsters stay empty, so a test that says nothing about them gets a record with
    // both panels empty; the panel tests fill in record 2 themselves.
    static MapDes record(std::string name, std::string title) {
        MapDes d;
        d.name = std::move(name);
        d.mapName = std::move(title);
        return d;
    }
    // An object of the map at a world offset from the map's centre (map position + m_mapCenter).
    engine::GameObject* place(const std::string& name, float dx, float dy) {
        auto* o = eng.createObject(name, &map->gameObject());
        // The 1 repeats m_mapCenter.x and has to change with it. The position is local to the
        // map's root, so dx = -10 gives local -9, world 91, which is 10 units left of the centre
        // at 101.
        o->transform().setLocalPosition({1 + dx, dy, 0});
        return o;
    }
    // The target name is derived from the object's name, so a tap on the marker of "Cave" is
    // expected to say "Go to Cave side". The rotation goes on the exit object, from where the
    // marker has to take it over.
    changeMap* exit(const std::string& name, entrance_type type, float dx, float dy, float degrees) {
        auto* o = place(name, dx, dy);
        o->transform().setLocalRotation(degrees);
        auto* c = o->addComponent<changeMap>();
        c->m_entranceType = type;
        c->m_nextMapName = name + " side";
        return c;
    }
    minMap* open(engine::Vec2 playerOffset = {}, float rotation = 0) {
        frames(1);  // the map's objects start
        // The offset is added to the map's world centre, so the default argument puts the player
        // in the middle of the picture. The position must be a world one, as a real player's would
        // be.
        minMap* v = minMap::showMinMap(map, engine::Vec2{101, 50} + playerOffset, rotation);
        frames(1);
        return v;
    }
    // Drops z and reads the position relative to the parent. For a marker that is pixels from the
    // centre of the layer, not world units.
    static engine::Vec2 at(const engine::GameObject* o) {
        const engine::Vec3 p = o->transform().localPosition();
        return {p.x, p.y};
    }
    // The markers on the layer, as "template@x,y" in the order placed.
    static std::vector<std::string> markers(const minMap& v) {
        std::vector<std::string> out;
        for (auto& c : v.m_markerLayer->children()) {
            // The player's icon is a child of the same layer, so it has to be left out or each
            // expected list would begin with it.
            if (c.get() == v.m_roleIcon.get()) continue;
            const std::string n = c->name();
            const engine::Vec2 p = at(c.get());
            // Cutting at the parenthesis turns a name like "npc(Clone)" into "npc". The casts drop
            // fractions towards zero, so test offsets should come out as whole pixels: -2 units
            // give exactly -48.
            out.push_back(n.substr(0, n.find('(')) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)));
        }
        return out;
    }
    // Returns the first match in child order, or null if there is none. A prefix shared by several
    // templates needs the parenthesis as well: "entrance" alone would also match "entranceRoom(".
    static engine::GameObject* marker(const minMap& v, const std::string& prefix) {
        for (auto& c : v.m_markerLayer->children())
            if (c->name().starts_with(prefix)) return c.get();
        return nullptr;
    }
    // Runs the click listeners directly, without a pointer position, so it proves what a tap does
    // but not that the button can be reached on screen.
    static void tapObject(engine::GameObject* o) { o->getComponent<engine::ui::Button>()->onClick().invoke(); }
};

struct RoleCase {
    const char* name;
    engine::Vec2 offset;  // from the picture's centre, world units
    // The offset times 24 on each axis: {5, 2} becomes {120, 48}.
    engine::Vec2 onLayer;
};

class MinMapRoleTest : public MinMapTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(MinMapRoleTest, ThePlayerLandsOnThePictureScaledByPictureOverMapSizeAndIsCentred) {
    const RoleCase& c = GetParam();
    minMap* v = open(c.offset, 90);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_mapImg->rectTransform().size(), (engine::Vec2{720, 288}));
    EXPECT_EQ(engine::ui::RectTransform::of(*v->m_content).size(), (engine::Vec2{720, 288}));
    // m_rolePos stays in world units from the map's centre; only the icon's position is in pixels.
    // Exact comparison works because the sums involve small whole numbers.
    EXPECT_EQ(v->m_rolePos, c.offset);
    EXPECT_EQ(at(v->m_roleIcon.get()), c.onLayer);
    EXPECT_EQ(v->m_roleIcon->transform().localRotation(), 90);
    // The content moves by the opposite of the icon's position, which brings the icon to the
    // middle of the view. It isn't held back at the picture's edge: in the corner case the content
    // goes to (360, 144).
    EXPECT_EQ(at(v->m_content.get()), (engine::Vec2{-c.onLayer.x, -c.onLayer.y}));
    EXPECT_EQ(v->m_mapName->text(), "Test woods");
}

// The corner case is half the map size, 15 and 6 units, and so lands on half the picture, 360 and
// 144 pixels. A wrong divisor or a swapped axis would show there first.
INSTANTIATE_TEST_SUITE_P(Places, MinMapRoleTest,
                         ::testing::Values(RoleCase{"AtTheCentre", {0, 0}, {0, 0}},
                                           RoleCase{"RightAndUp", {5, 2}, {120, 48}},
                                           RoleCase{"AtTheBottomLeftCorner", {-15, -6}, {-360, -144}}),
                         testing_support::caseName);

// Room and cave exits have templates of their own, while the world exit and the one without a kind
// share the plain "entrance". The list follows the order in which the exits were made, and the
// inactive exit gets no marker although it is a proper room exit.
TEST_F(MinMapTest, EachExitGetsTheMarkerOfItsKindWithItsTurnAndSaysWhereItGoes) {
    exit("Room", entrance_type_room, -10, 3, 0);
    exit("Cave", entrance_type_cave, 10, -3, 0);
    exit("World", entrance_type_bigmap, 14, 0, 90);
    exit("Plain", entrance_type_none, 0, 5, 0);
    auto* hidden = exit("Hidden", entrance_type_room, 1, 1, 0);
    hidden->gameObject().setActive(false);
    minMap* v = open();
    EXPECT_EQ(markers(*v), (std::vector<std::string>{"entranceRoom@-240,72", "entranceCave@240,-72", "entrance@336,0",
                                                     "entrance@0,120"}));
    // Two markers match "entrance(", and the first is the world exit, the only one made with a
    // turn of 90 degrees.
    EXPECT_EQ(marker(*v, "entrance(")->transform().localRotation(), 90);
    tapObject(marker(*v, "entranceCave"));
    EXPECT_EQ(v->m_selectedMsg->text(), "Go to Cave side");
}

// isShop alone decides the icon; both characters use the same "npc" template. The inactive one is
// left out, as inactive exits are.
TEST_F(MinMapTest, TradersGetTheirMarkerATraderWithAShopTheShopIconAndATapSaysWhoTheyAre) {
    auto* hank = place("Hank", -2, 1)->addComponent<NpcScript>();
    hank->m_describ = "Old Hank, trader";
    hank->isShop = true;
    auto* walker = place("Walker", 4, 0)->addComponent<NpcScript>();
    walker->m_describ = "A walker";
    place("Away", 1, 1)->addComponent<NpcScript>()->gameObject().setActive(false);
    minMap* v = open();
    EXPECT_EQ(markers(*v), (std::vector<std::string>{"npc@-48,24", "npc@96,0"}));
    auto icon = [](engine::GameObject* m) { return m->getComponent<engine::ui::Image>()->sprite()->path(); };
    // Child 0 is the player's icon, so the markers start at index 1, Hank's before the walker's.
    EXPECT_EQ(icon(v->m_markerLayer->children()[1].get()), "ui/common/minimap/mapicon_13");
    EXPECT_EQ(icon(v->m_markerLayer->children()[2].get()), "ui/common/minimap/mapicon_npc");
    tapObject(v->m_markerLayer->children()[1].get());
    EXPECT_EQ(v->m_selectedMsg->text(), "Old Hank, trader");
}

// Both Chinese settings show dec_CN, and only English uses des_EN. The label's text is its
// content, so there is no tap to check here.
TEST_F(MinMapTest, AreaNamesAreLabelsInTheGamesLanguage) {
    auto* area = place("Lake", -2, -1)->addComponent<areaDes>();
    area->des_EN = "Lake";
    area->dec_CN = "湖";
    for (auto [language, shown] : {std::pair{kro::res_Location_en, "Lake"}, std::pair{kro::res_Location_ch, "湖"},
                                   std::pair{kro::res_Location_cht, "湖"}}) {
        // The language must be set before the dialog opens, since the labels are made while it
        // opens. Each round therefore closes the old dialog and opens a new one.
        kro::Global::m_curLanguage = language;
        minMap* v = open();
        EXPECT_EQ(markers(*v), (std::vector<std::string>{"areaText@-48,-24"})) << shown;
        auto* label = marker(*v, "areaText")->getComponent<engine::ui::Text>();
        EXPECT_EQ(label->text(), shown);
        EXPECT_EQ(label->color(), engine::Color::white());
        v->keyExit();
        frames(1);
    }
}

TEST_F(MinMapTest, TaskPlacesAreMarkedByNameWithoutHashesAndTellTheTask) {
    kro::Common::TaskData main;
    main.m_Id = 5;
    // A comma-separated list of object names. The hashes are stripped and a name with no object on
    // the map is passed over, so this string yields two markers: place_a at (24, 24) and place_b
    // at (-24, 0).
    main.m_tipPosInMap = "#place_a#,place_b,missing";
    GameData::m_taskData[5] = main;
    kro::Common::TaskData side;
    side.m_Id = 7;
    side.m_tipPosInMap = "place_c";
    GameData::m_taskData[7] = side;
    // The texts of task 5 are looked up under key_1005, so they have to be set under that key for
    // the tap below to show them.
    GameData::m_msg.set("key_1005_m_name", "Find water");
    GameData::m_msg.set("key_1005_m_targetDescrib", "Reach the lake");
    GameData::m_msg.set("key_1005_m_describ", "We are thirsty.");
    place("place_a", 1, 1);
    place("place_b", -1, 0);
    place("place_c", 0, -2);

    minMap* none = open();  // no main task, no followed side task
    EXPECT_TRUE(markers(*none).empty());
    none->keyExit();
    frames(1);

    PlayerData::curActivedMainTaskIdx = 5;
    PlayerData::m_curFocusNormalTaskIdx = 7;
    minMap* v = open();
    // The main task's places come first, in the order of its list, then those of the followed side
    // task, which use another template.
    EXPECT_EQ(markers(*v), (std::vector<std::string>{"mainTask@24,24", "mainTask@-24,0", "normalTask@0,-48"}));
    tapObject(marker(*v, "mainTask"));
    EXPECT_EQ(v->m_selectedMsg->text(), "Find water\n\nTarget:\nReach the lake\n\nDescription:\nWe are thirsty.");
}

// The record whose name equals the map object's name wins over mapid. Only when no record has that
// name does the map's own number decide, which the second half shows by erasing record 2.
TEST_F(MinMapTest, TheRecordNamedAfterTheMapIsKeptOverTheMapsOwnNumber) {
    minMap* v = open();
    EXPECT_EQ(v->m_Mapid, 2);  // mapid says 1
    EXPECT_EQ(v->mapName->text(), "Riverside Woods");
    // A refresh must keep the record already chosen. Falling back to mapid here would show the
    // title of record 1 instead.
    v->refreshMapData();
    EXPECT_EQ(v->mapName->text(), "Riverside Woods");
    v->keyExit();
    frames(1);

    GameData::m_mapDesData.erase(2);  // no record of that name: the map's own number
    minMap* w = open();
    EXPECT_EQ(w->m_Mapid, 1);
}

TEST_F(MinMapTest, AtMostNineFoodsShowSkippingIdsTheItemTableLacksAndEachHasOneTap) {
    // Twelve ids, of which 9999 is unknown. The limit counts foods shown, not places in the list:
    // 0, 2, 8, 9, 13, 14, 17, 18 and 89 make nine, and 183 and 223 are dropped. Counting 9999
    // would end the list at 18. Id 0 is an ordinary item.
    GameData::m_mapDesData[2].foodId = {0, 9999, 2, 8, 9, 13, 14, 17, 18, 89, 183, 223};
    minMap* v = open();
    v->refreshMapData();  // a second fill replaces the taps
    std::vector<std::string> shown;
    for (auto& entry : v->m_foodPance->children()) {
        if (!entry->activeSelf()) continue;
        shown.push_back(entry->find("name")->getComponent<engine::ui::Text>()->text());
        // Opening has filled the panel once and the refresh fills the same entries again. If
        // listeners piled up, this count would be 2 and one tap would act twice.
        EXPECT_EQ(entry->getComponent<engine::ui::Button>()->onClick().listenerCount(), 1u);
    }
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.front(), GameData::m_materialData.at(0)->m_Name);
    EXPECT_EQ(shown[1], GameData::m_materialData.at(2)->m_Name);  // 9999 is skipped
    EXPECT_EQ(shown.back(), GameData::m_materialData.at(89)->m_Name);
    EXPECT_FALSE(v->m_noRescour->activeSelf());
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"9999"}));

    tapObject(v->m_foodPance->child(1));  // the short description of the second food shown
    auto* des = top() ? top()->getComponent<itemDesView>() : nullptr;
    ASSERT_NE(des, nullptr);
    // The popup gets the item's id, 2, and not the entry's position, 1.
    EXPECT_EQ(des->m_curIdx, 2);
    EXPECT_TRUE(des->isShowSmallDes);
}

TEST_F(MinMapTest, MonstersWithAPictureGetAnEntryWithTheirFiguresAndDrops) {
    // A reference to the record itself, so changing d further down and calling refreshMapData() is
    // enough to change what the open dialog shows.
    MapDes& d = GameData::m_mapDesData[2];
    d.monsterName = {"Wolf", "Nobody", "Scorpion_Cave"};
    d.monsterIcon = d.monsterName;
    d.monsterAtk = {18, 1, 22};
    d.monsterDef = {6, 1, 14};
    // Keyed by the monster's place in the record's lists, not by the entry shown. Scorpion_Cave is
    // at index 2 but appears as entry 1, since "Nobody" is skipped; its attack 22 and its drop 65
    // must still come from index 2.
    d.MonsterfoodId = {{0, {15, 66}}, {2, {65}}};
    minMap* v = open();
    EXPECT_TRUE(v->m_noRescour->activeSelf());  // no foods
    EXPECT_FALSE(v->m_noMonster->activeSelf());
    engine::GameObject* wolf = v->m_monsterPance->child(0);
    engine::GameObject* scorpion = v->m_monsterPance->child(1);
    EXPECT_TRUE(wolf->activeSelf());
    EXPECT_TRUE(scorpion->activeSelf());
    EXPECT_FALSE(v->m_monsterPance->child(2)->activeSelf());  // "Nobody" has no picture
    auto text = [](engine::GameObject* o, const char* path) {
        return o->find(path)->getComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(text(wolf, "name"), "Wolf");
    EXPECT_EQ(text(wolf, "hp/atk"), "18");
    // The text at "hp/hp" shows monsterDef, here 6, despite its path.
    EXPECT_EQ(text(wolf, "hp/hp"), "6");
    EXPECT_EQ(text(scorpion, "name"), "Cave Scorpion");
    EXPECT_EQ(text(scorpion, "hp/atk"), "22");
    engine::GameObject* drops = scorpion->find("food");
    EXPECT_TRUE(drops->child(0)->find("Image")->activeSelf());
    EXPECT_EQ(text(drops->child(0), "Text"), GameData::m_materialData.at(65)->m_Name);
    EXPECT_FALSE(drops->child(1)->find("Image")->activeSelf());

    d.monsterIcon = {"Nobody", "Nobody", "Nobody"};
    v->refreshMapData();
    EXPECT_TRUE(v->m_noMonster->activeSelf());
    // The entries are hidden and kept for the next fill, not destroyed, which is why the pointer
    // taken before the refresh can still be used.
    EXPECT_FALSE(wolf->activeSelf());
}

TEST_F(MinMapTest, OpeningCompletesTheLessonOnceAndTheRootsSlideIn) {
    ASSERT_FALSE(PlayerData::isTeachComplete(kLesson));
    minMap* v = open();
    EXPECT_TRUE(PlayerData::isTeachComplete(kLesson));
    // Read after the frame run by open(). The check below needs the root to be still at its full
    // raised height at that moment, as it expects a drop of exactly kSlideHeight.
    const float raised = v->m_RootBg->transform().localPosition().y;
    seconds(0.6f);
    EXPECT_FLOAT_EQ(v->m_RootBg->transform().localPosition().y, raised - minMap::kSlideHeight);
    EXPECT_FLOAT_EQ(v->m_RootBg2->transform().localPosition().y, 0);
    v->keyExit();
    frames(1);
    EXPECT_EQ(top(), nullptr);
    open();
    EXPECT_TRUE(PlayerData::isTeachComplete(kLesson));
}

TEST_F(MinMapTest, PagesAndTips) {
    minMap* v = open();
    EXPECT_TRUE(v->bg1->activeSelf());
    EXPECT_FALSE(v->bg2->activeSelf());
    v->ChangeMapShow(1);
    EXPECT_FALSE(v->bg1->activeSelf());
    EXPECT_TRUE(v->bg2->activeSelf());
    v->ChangeMapShow(0);
    EXPECT_TRUE(v->bg1->activeSelf());

    // The tips are switched on and off through the panel's parent, while the panel itself only
    // grows from scale 0 to 1. Closing takes effect at once, without waiting for a frame.
    engine::GameObject* tips = v->m_tipsPanel->parent();
    EXPECT_FALSE(tips->activeSelf());
    v->keyShowTips();
    EXPECT_TRUE(tips->activeSelf());
    EXPECT_EQ(v->m_tipsPanel->transform().localScale().x, 0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(v->m_tipsPanel->transform().localScale().x, 1);
    v->keyExitTips();
    EXPECT_FALSE(tips->activeSelf());
}

struct WorldCase {
    const char* name;
    std::vector<std::string> unlocked;  // in the order they were unlocked
    int32_t stage;                      // the cloud animation
    std::vector<std::string> buttons;   // the map buttons shown, in child order
};

class MinMapWorldTest : public MinMapTest, public ::testing::WithParamInterface<WorldCase> {};

// Unlocked maps are stored as full prefab paths, whereas the buttons carry the bare map name, so
// the view has to match one with the other. cloudStage() is static and is checked before any
// dialog exists.
TEST_P(MinMapWorldTest, TheCloudCoversWhatLiesPastTheLastUnlockedMapAndOnlyUnlockedMapsHaveButtons) {
    const WorldCase& c = GetParam();
    for (const std::string& m : c.unlocked) PlayerData::m_curUnlockMap.push_back("Prefabs/map/" + m);
    EXPECT_EQ(minMap::cloudStage(PlayerData::m_curUnlockMap), c.stage);
    minMap* v = open();
    engine::GameObject* world = v->gameObject().find("Canvas/bigMapScroll");
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->activeSelf());
    v->keyShowWorld();
    EXPECT_TRUE(world->activeSelf());
    frames(1);

    engine::GameObject* content = world->find("Viewport/Content");
    auto* cloud = content->find("cloud")->getComponent<engine::SkeletonAnimator>();
    ASSERT_NE(cloud->state().current(0), nullptr);
    EXPECT_EQ(cloud->state().current(0)->animationName(), std::to_string(c.stage));
    EXPECT_TRUE(cloud->state().current(0)->loop());
    EXPECT_FLOAT_EQ(cloud->color().a, 0.6f);
    // One cloud piece over each map of the chain past the stage.
    for (int32_t piece = 3; piece <= 13; ++piece)
        EXPECT_EQ(cloud->skeleton().findSlot("c" + std::to_string(piece))->attachment >= 0, piece > c.stage) << piece;

    std::vector<std::string> shown;
    for (auto& child : content->children()) {
        auto* button = child->getComponent<engine::ui::Button>();
        // The cloud is a child of the same content but has no button, so it is passed over. For
        // the others, being visible and being tappable must agree.
        if (!button) continue;
        EXPECT_EQ(child->activeSelf(), button->interactable()) << child->name();
        if (child->activeSelf()) shown.push_back(child->name());
    }
    EXPECT_EQ(shown, c.buttons);

    v->keyExitWorld();
    EXPECT_FALSE(world->activeSelf());
}

// The stage follows the order of unlocking, not the highest number: Base_12 followed by Jungle_04
// gives 4. The buttons follow the child order instead, and Tutorial and Boat have none, so five
// unlocked maps can give three buttons.
INSTANTIATE_TEST_SUITE_P(
    Unlocked, MinMapWorldTest,
    ::testing::Values(WorldCase{"NothingUnlocked", {}, 1, {}}, WorldCase{"HomeOnly", {"CaveOut"}, 1, {"CaveOut"}},
                      WorldCase{"UpToTheCaveExit",
                                {"Seaside_01", "Tutorial", "Boat", "CaveOutSide", "CaveOut"},
                                1,
                                {"Seaside_01", "CaveOut", "CaveOutSide"}},
                      WorldCase{"TheTown",
                                {"CaveOut", "CaveOutSide", "Jungle_03", "Jungle_04", "Town_05"},
                                5,
                                {"CaveOut", "CaveOutSide", "Jungle_03", "Jungle_04", "Town_05"}},
                      WorldCase{
                          "TheLastListedMapOfTheChainCounts", {"Base_12", "Jungle_04"}, 4, {"Jungle_04", "Base_12"}},
                      WorldCase{"TheWholeChain",
                                {"Seaside_01", "Jungle_03", "Jungle_04", "Town_05", "Town_06", "Jungle_07",
                                 "Seaside_08", "Pier_09", "Seaside_10", "Base_11", "Base_12", "Base_13"},
                                13,
                                {"Seaside_01", "Jungle_03", "Jungle_04", "Town_05", "Town_06", "Jungle_07",
                                 "Seaside_08", "Pier_09", "Seaside_10", "Base_11", "Base_12", "Base_13"}}),
    testing_support::caseName);

// A null map is accepted: the dialog still opens, but there is no picture to place anything on.
TEST_F(MinMapTest, WithoutAMapThePlayersMarkerIsHidden) {
    minMap* v = minMap::showMinMap(nullptr, {0, 0}, 0);
    frames(1);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->m_roleIcon->activeSelf());
    EXPECT_TRUE(markers(*v).empty());
}

TEST_F(MinMapTest, TheControllerOpensItOnlyOnceTheWorkbenchTaskIsDone) {
    auto* control = eng.createObject("GameControl")->addComponent<GameControl>();
    control->attachMap(map);
    frames(1);
    control->showMinMap();
    EXPECT_EQ(top(), nullptr);
    // The entry 3 in the completed tasks is what lets showMinMap() through; before it, the same
    // call opens no dialog.
    PlayerData::m_curCompleteTask.push_back(3);
    control->showMinMap();
    ASSERT_NE(top(), nullptr);
    EXPECT_NE(top()->getComponent<minMap>(), nullptr);
}

}  // namespace
