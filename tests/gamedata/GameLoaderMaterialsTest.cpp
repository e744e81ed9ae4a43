/*
 * Runs the item loader over small XML files and checks the table it fills, keyed by item id, with
 * each record in the class of its group. The fixture holds both the table and a log capture, so a
 * test can check the records together with the lines logged while loading. One file has good items
 * for numbers, recipes and descriptions; the others hold faults, broken XML or no items. A faulty
 * item is left out alone, and what the table held before a load stays.
 */
#include <gtest/gtest.h>

#include "data/AmmoData.h"
#include "data/DrawData.h"
#include "data/EquipData.h"
#include "data/FoodData.h"
#include "data/GameLoader.h"
#include "data/HerbData.h"
#include "data/MaterialDataClass.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

using namespace kro;
using namespace kro::Common;

namespace {

class Materials : public testing_support::EngineTest {
protected:
    std::map<int32_t, std::shared_ptr<MaterialData>> table;
    // As a member it is in place before the test body loads anything, so no line of the loader is
    // missed.
    engine::log::Capture cap;

    // Finds an item as record class T. A missing id or another class fails the test, yet a default
    // record comes back, so the caller's further checks compare plain values instead of following
    // a null pointer.
    template <typename T>
    const T& get(int32_t id) {
        auto it = table.find(id);
        EXPECT_NE(it, table.end()) << "no item " << id;
        auto* t = it == table.end() ? nullptr : dynamic_cast<const T*>(it->second.get());
        EXPECT_NE(t, nullptr) << "item " << id << " has another class";
        // Static because a reference to it is returned and must outlive the call.
        static const T none{};
        return t ? *t : none;
    }
};

TEST_F(Materials, EveryGroupMakesItsRecordClassWithTheFileNumbers) {
    GameLoader::ParserMaterials(table, "xmlData/materials_test");
    EXPECT_EQ(cap.count(engine::log::Level::error), 0);
    ASSERT_EQ(table.size(), 12u);
    for (auto [id, cls] : std::vector<std::pair<int32_t, MaterialDataClass>>{
             {0, MaterialDataClass::plain}, {10, MaterialDataClass::weapon}, {12, MaterialDataClass::weapon},
             {20, MaterialDataClass::equip}, {30, MaterialDataClass::food}, {40, MaterialDataClass::herb},
             {50, MaterialDataClass::ammo}, {60, MaterialDataClass::draw}, {70, MaterialDataClass::plain}})
        EXPECT_EQ(materialDataClassOf(*table.at(id)), cls) << id;

    const auto& bow = get<WeaponData>(10);
    EXPECT_EQ(bow.m_Name, "Bow");
    EXPECT_EQ(bow.m_icon, "ui/icon/bow");
    EXPECT_EQ(bow.m_type, material_type::material_type_wuqi);
    EXPECT_EQ(bow.m_WorkBenchLevel, 2);
    EXPECT_EQ(bow.m_makeTime, 60);
    EXPECT_EQ(bow.m_starNum, 3);
    EXPECT_EQ(bow.SellPrice(), 40);
    EXPECT_EQ(bow.getProdectNum(), 1);
    EXPECT_FLOAT_EQ(bow.m_wpHeight, 1.5f);  // "weaponHeight" 150
    EXPECT_EQ(bow.m_buffProbability, (IntList{10, 25}));
    EXPECT_EQ(bow.m_buffType, (IntList{1, 0}));
    EXPECT_EQ(bow.m_atkType, attack_type::attack_typ_arrow);
    EXPECT_DOUBLE_EQ(bow.m_MaxChargeTime, 1.25);
    EXPECT_EQ(bow.getKangxingAtk(2), 7);
    EXPECT_EQ(bow.m_DurabilityOff, 2);
    EXPECT_EQ(bow.Durability(), 120);
    EXPECT_EQ(bow.costRepairMaterial(), 6);
    EXPECT_FALSE(bow.isCanReset);  // only 1 means true
    EXPECT_TRUE(bow.m_boneName.empty());
    EXPECT_TRUE(bow.m_boneimg.empty());  // "spineimg" is ignored without slots
    EXPECT_EQ(bow.m_spineAnima, "bow");
    EXPECT_EQ(bow.angleMin, -30);
    EXPECT_EQ(bow.angleMax, 45);
    EXPECT_EQ(bow.bulletNum, 3);
    EXPECT_EQ(bow.m_atkDis, 0);
    EXPECT_EQ(bow.m_atkHeight, 0);

    const auto& knife = get<WeaponData>(11);
    EXPECT_TRUE(knife.isCanReset);
    EXPECT_EQ(knife.m_boneName, (std::vector<std::string>{"weapon", "weapon_l"}));
    EXPECT_EQ(knife.m_boneimg, (std::vector<std::string>{"knife", "knife_l"}));

    const auto& cap20 = get<EquipData>(20);
    EXPECT_EQ(cap20.getDefense(defense_type::defense_type_heavy), 2);
    // Resistances are held as fractions: this 0.15 is the 15 in the item's description.
    EXPECT_FLOAT_EQ(cap20.getKangxingDef(0), 0.15f);
    EXPECT_EQ(cap20.getKangxingDef(2), 0.0f);  // a short list leaves the rest at 0
    EXPECT_TRUE(cap20.isCanReset);
    EXPECT_EQ(cap20.costRepairMaterial(), 3);

    // The record keeps the fraction; only the description cuts 12.7 down to 12.
    EXPECT_FLOAT_EQ(get<FoodData>(30).m_addPlayerHp, 12.7f);
    EXPECT_EQ(get<FoodData>(30).getProdectNum(), 2);
    EXPECT_FLOAT_EQ(get<HerbData>(40).m_addPlayerPower, 20.0f);
    EXPECT_EQ(get<AmmoData>(50).m_atkType, attack_type::attack_typ_arrow);
    EXPECT_EQ(get<AmmoData>(50).getKangxingAtk(1), 3);
    EXPECT_EQ(get<MaterialData>(70).m_type, material_type::material_type_teshu);
}

TEST_F(Materials, RecipesAndMinusOneForNone) {
    GameLoader::ParserMaterials(table, "xmlData/materials_test");
    const auto& wood = get<MaterialData>(0);
    EXPECT_FALSE(wood.needCompos());
    EXPECT_FALSE(get<MaterialData>(1).needCompos());  // "-1,3": the first entry decides
    const auto& bow = get<WeaponData>(10);
    EXPECT_TRUE(bow.needCompos());
    EXPECT_EQ(bow.m_productMaterialId, (IntList{0, 1}));
    EXPECT_EQ(bow.getProductMaterialNum(0), 3);
    EXPECT_EQ(bow.getProductMaterialNum(1), 4);
    // The recipe has two counts, 3 and 4, so position 2 is outside. The call gives 0 and logs an
    // error with the item, the list and the position.
    EXPECT_EQ(bow.getProductMaterialNum(2), 0);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"item 10", "m_productMaterialNum", "2"}));
    const auto& letter = get<MaterialData>(70);  // more ingredients than a list holds in place
    EXPECT_EQ(letter.m_productMaterialId, (IntList{0, 1, 10, 11, 12, 20, 30, 40}));
    // Position 7 is the eighth and last count, so the counts are complete as well as the ids.
    EXPECT_EQ(letter.getProductMaterialNum(7), 8);
}

TEST_F(Materials, DescriptionPlaceholdersTakeTheRecordsNumbers) {
    GameLoader::ParserMaterials(table, "xmlData/materials_test");
    struct Case {
        int32_t id;
        const char* des;
    };
    // Whole texts are compared, so a placeholder left standing or a '%' wrongly taken shows up.
    // The number for item 41 is the float nearest to 3e20. That is far above the largest 64-bit
    // integer, about 9.2e18, so cutting it to a whole number cannot go through an integer type.
    for (const Case& c : {
             Case{10, "8-12 (8) fire 4 poison 0 electric 7, lasts 120"},  // every occurrence
             Case{11, "3 5 2 0 0 %z, 100%, %3, 50%"},     // missing elements attack with 0; other '%' stay
             Case{20, "def 5/0/2 res 15/7/0, lasts 80"},  // resistance as stored, not 15.000001
             Case{30, "HP +12, power +0"},                // cut toward zero, no "-0"
             Case{40, "-3 20"},
             Case{41, "Restores 300000006012263202816 HP and 0 power; an old elixir"},  // a float, written whole
             Case{50, "2~4 0/3/0"},
             Case{60, "Makes %c"},  // blueprints and plain materials keep their text
             Case{0, "Dry wood %c"},
         })
        EXPECT_EQ(table.at(c.id)->m_Describ, c.des) << c.id;
}

TEST_F(Materials, ContentErrorsLeaveTheItemOutWithAnErrorLine) {
    // The file holds twelve faulty items beside two good ones. That 0 and 70 arrive shows that a
    // fault costs only its own item and does not end the load.
    GameLoader::ParserMaterials(table, "xmlData/materials_faults");
    std::vector<int32_t> ids;
    // A std::map runs in key order, so the ids come out sorted whatever their order in the file.
    for (auto& [id, d] : table) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 70}));
    EXPECT_EQ(table.at(0)->m_Name, "Wood");  // a repeated id never replaces the first
    struct Case {
        const char* item;
        const char* problem;
    };
    // Each error line has to name the file, the item and the problem together, so that a content
    // writer can find the place. In item 1, for example, "1,2/3" fails because '/' is no
    // separator.
    for (const Case& c : {
             Case{"item 0 of BaseMaterias", "repeats a definition id"},
             Case{"item 1 of", "\"needMaterial\" is not a list of integers separated by ',': \"1,2/3\""},
             Case{"item 2 of", "2 counts for 3 ingredients"},
             Case{"item 3 of", "no \"sellPrice\" attribute"},
             Case{"item 4 of", "\"star\" is not an integer: \"two\""},
             Case{"item 5 of", "\"capacity\" must be at least 1"},
             Case{"item 6 of", "\"type\" is no kind: 42"},
             Case{"item 7 of", "\"star\" is not an integer"},
             Case{"item 10 of Weapons", "no \"data\" element"},
             Case{"item 11 of", "1 images for 2 slots"},
             Case{"item 12 of", "\"chargeTime\" is not a number: \"nan\""},
             Case{"item 20 of Equips", "\"defense\" has 4 entries"},
         })
        EXPECT_TRUE(cap.has(engine::log::Level::error, {"xmlData/materials_faults", c.item, c.problem})) << c.problem;
    // As many errors as cases above: each faulty item is reported once, and nothing else in the
    // file raises an error.
    EXPECT_EQ(cap.count(engine::log::Level::error), 12);
}

TEST_F(Materials, UnreadableMissingAndEmptyFilesChangeNothing) {
    // A record put in beforehand. It must be the only one left after three loads, none of which
    // may add to the table or clear it.
    table[5] = std::make_shared<MaterialData>();
    GameLoader::ParserMaterials(table, "xmlData/materials_truncated");
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"xmlData/materials_truncated", "not readable as XML"}));
    // A missing file is only a warning, unlike the file above, which exists but cannot be parsed.
    GameLoader::ParserMaterials(table, "xmlData/no_such_materials");
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"xmlData/no_such_materials"}));
    // Clears the lines of the first two loads, so the next check speaks of the empty file alone,
    // which must not log even a warning.
    cap.clear();
    GameLoader::ParserMaterials(table, "xmlData/materials_empty");
    EXPECT_TRUE(cap.lines().empty());
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(Materials, OwnedItemsOfKindBaseArePlainWhateverTheirRecord) {
    GameLoader::ParserMaterials(table, "xmlData/materials_test");
    // materialDataClassOf goes by the class of the record, while itemClassOf also looks at the
    // item's kind. Item 12 is where they part: it has a weapon record, but its kind 0 makes it
    // plain as an owned item.
    EXPECT_EQ(materialDataClassOf(*table.at(12)), MaterialDataClass::weapon);  // a weapon record of kind 0
    EXPECT_EQ(itemClassOf(*table.at(12)), MaterialDataClass::plain);
    // For the other kinds both give the same class, also for 70, whose record is plain to begin
    // with.
    for (int32_t id : {10, 20, 30, 40, 50, 60, 70})
        EXPECT_EQ(itemClassOf(*table.at(id)), materialDataClassOf(*table.at(id))) << id;
}

}  // namespace
