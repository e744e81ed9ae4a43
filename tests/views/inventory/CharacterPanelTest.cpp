// The character panel of the bag and the storehouse on their real templates: the head block, the
// attack, defences and resistances in both languages, the slots with their bars, stars and ammunition
// boxes, the taps on filled slots, the storehouse's page counts, and a teammate's block in both dialogs.
#include <gtest/gtest.h>

#include "data/EquipData.h"
#include "state/Equip.h"
#include "state/Weapon.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/ItemCell.h"

namespace {

using kro::attack_type;
using kro::material_type;

// Writes the player's or a teammate's record straight into the shared state, opens the bag or the
// storehouse, and reads the panel back by object paths under Canvas/Panel. The static helpers edit
// item definitions, create worn instances and put their idx into the player's slots; the readers
// return texts, active flags, bar fills and listener counts. State has to be set before the dialog
// opens, because the expectations follow the opening without a refresh. Tests with several rounds
// close their dialog and run a frame before the next one.
class CharacterPanelTest : public testing_support::InventoryTest {
protected:
    // A piece whose definition has the defences and resistances given (resistances in hundredths).
    static const MaterialData& pieceWith(std::array<int32_t, 3> defence, std::array<int32_t, 3> resistance,
                                         material_type type = material_type::material_type_equip_cap) {
        // item() hands out a const reference, so the same definition is fetched again from the map
        // to be changed. The change is made in the shared definition, not in a copy: a second call
        // for the same type finds the same first item and replaces its values.
        const MaterialData& cap = item(kind(type));
        auto* data = dynamic_cast<kro::Common::EquipData*>(GameData::m_materialData.at(cap.m_Id).get());
        // The order of the values matters: {3, 5, 7} is read back as def_nor 3, def_qing 5 and
        // def_zhong 7, and {25, 0, 10} as def_du 25, def_huo 0 and def_dian 10.
        data->m_defense = defence;
        data->m_kangxingDef = resistance;
        return cap;
    }
    // Creates a store instance flagged as worn and enters its idx in the player's matching slot.
    // The default durability of -1 leaves the value the new instance came with, while 0 is a real
    // value and makes a broken piece.
    static void wearForPlayer(const MaterialData& d, int32_t durability = -1) {
        auto mb = stored(d.m_Id, true);
        if (durability >= 0) ItemAttr::of(*mb)->m_curDurability = durability;
        if (d.m_type == material_type::material_type_wuqi) {
            // A negative entry is a free weapon slot. The first one is taken, so three calls in a
            // row fill wp0, wp1 and wp2 in the order of the calls, which the ammunition test
            // relies on.
            for (int32_t s = 0; s < 3; ++s)
                if (PlayerData::m_curUsedWp[s] < 0) {
                    PlayerData::m_curUsedWp[s] = mb->m_idx;
                    return;
                }
        }
        // Equipment has one place for each type, computed from the type's number; a cap lands in
        // place 0, which the panel shows as equip_0.
        PlayerData::m_curUsedEquip[static_cast<size_t>(d.m_type) - 1] = mb->m_idx;
    }
    template <typename View>
    static std::string text(View* v, const std::string& path) {
        // The path has to exist in the template, since the result of find is used unchecked. The
        // word template is needed because the type of v depends on the View parameter.
        return v->gameObject().find("Canvas/Panel/" + path)->template getComponent<engine::ui::Text>()->text();
    }
    // An absent object counts as off, so a false result does not tell a hidden object from a
    // missing one.
    static bool on(kro::UI::BaseUI* v, const std::string& path) {
        engine::GameObject* o = v->gameObject().find("Canvas/Panel/" + path);
        return o && o->activeSelf();
    }
    static float fill(kro::UI::BaseUI* v, const std::string& path) {
        return v->gameObject().find("Canvas/Panel/" + path)->getComponent<engine::ui::Image>()->fillAmount();
    }
    // The number of handlers on a slot's button tells whether a tap on it would do anything.
    static size_t listeners(kro::UI::BaseUI* v, const std::string& path) {
        return v->gameObject()
            .find("Canvas/Panel/" + path)
            ->getComponent<engine::ui::Button>()
            ->onClick()
            .listenerCount();
    }
};

TEST_F(CharacterPanelTest, ThePlayersHeadAttackDefencesAndResistancesInBothLanguages) {
    PlayerData::m_curHp = 250;
    PlayerData::m_curPower = 85.5f;
    struct Case {
        const char* name;
        kro::res_Location language;
        bool wearing;
        std::vector<std::string> texts;  // def_nor, def_qing, def_zhong, def_du, def_huo, def_dian
    };
    // The case with the cap has to stay last: nothing takes the cap off or restores its definition
    // between the cases.
    const std::vector<Case> cases{
        {"nothing worn, English",
         kro::res_Location_en,
         false,
         {"normal:0", "Light :0", "Heavy :0", "P RES :0", "F RES :0", "E RES :0"}},
        {"nothing worn, Chinese",
         kro::res_Location_ch,
         false,
         {"普通:0", "轻甲:0", "重甲:0", "毒抗:0", "火抗:0", "电抗:0"}},
        {"a cap with 0.25 poison resistance",
         kro::res_Location_en,
         true,
         {"normal:3", "Light :5", "Heavy :7", "P RES :25", "F RES :0", "E RES :10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is set before the dialog opens, so the labels of this round are built in
        // it.
        kro::Global::m_curLanguage = c.language;
        if (c.wearing) wearForPlayer(pieceWith({3, 5, 7}, {25, 0, 10}));
        auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
        EXPECT_EQ(text(bag, "head/txt_hp"), "250/300");
        EXPECT_EQ(text(bag, "head/txt_power"), "85.5/200");
        EXPECT_FLOAT_EQ(fill(bag, "head/hp_p"), 250.0f / 300.0f);
        EXPECT_EQ(text(bag, "equip_player/att/Text"), "10~15") << "bare-handed";
        const char* names[] = {"def_nor", "def_qing", "def_zhong", "def_du", "def_huo", "def_dian"};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(text(bag, std::string("equip_player/") + names[i]), c.texts[i]);
        // The background picture and the item's icon exclude each other: the first marks an empty
        // slot, the second a filled one.
        EXPECT_EQ(on(bag, "equip_player/equip_0/wpBg"), !c.wearing);
        EXPECT_EQ(on(bag, "equip_player/equip_0/icon"), c.wearing);
        bag->keyExit();
        frames(1);
    }
}

TEST_F(CharacterPanelTest, ABrokenPieceStaysInItsSlotWithAnEmptyBarAndAddsNothing) {
    // Durability 0 with non-zero values in the definition: the 3 and the 25 would show up in the
    // texts below if a broken piece still counted.
    wearForPlayer(pieceWith({3, 5, 7}, {25, 0, 0}), 0);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    EXPECT_TRUE(on(store, "equip_player/equip_0/icon"));
    EXPECT_FLOAT_EQ(fill(store, "equip_player/equip_0/njd"), 0);
    EXPECT_EQ(text(store, "equip_player/def_nor"), "normal:0");
    EXPECT_EQ(text(store, "equip_player/def_du"), "P RES :0");
}

TEST_F(CharacterPanelTest, WeaponSlotsShowTheirAmmunitionBoxByKindAndTheLoadedRounds) {
    const MaterialData& gun = weaponOf(attack_type::attack_typ_bullet);
    const MaterialData& bow = weaponOf(attack_type::attack_typ_arrow);
    const MaterialData& knife = weaponOf(attack_type::attack_typ_cuting);
    const MaterialData& rounds = ammoOf(attack_type::attack_typ_bullet);
    // The order of these calls decides the slots: gun in 0, bow in 1, knife in 2.
    wearForPlayer(gun);
    wearForPlayer(bow);
    wearForPlayer(knife);
    // Rounds are loaded for slot 0 alone, so the bow in slot 1 keeps its empty state and shows the
    // box without a picture or a number.
    PlayerData::m_curUsedBullet[0] = rounds.m_Id;
    PlayerData::m_curUsedBulletNum[0] = 12;
    // The attack text follows the weapon in hand. Slot 2 makes it the knife's range, where the
    // bare-handed panel reads 10~15.
    PlayerData::m_curUsedWpIdx = 2;
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    EXPECT_TRUE(on(bag, "equip_player/wp0/bulletbg"));
    EXPECT_TRUE(on(bag, "equip_player/wp0/bulletbg/bullet"));
    EXPECT_EQ(text(bag, "equip_player/wp0/bulletbg/Text"), "12");
    EXPECT_TRUE(on(bag, "equip_player/wp1/bulletbg")) << "a bow without arrows shows an empty box";
    EXPECT_FALSE(on(bag, "equip_player/wp1/bulletbg/bullet"));
    EXPECT_FALSE(on(bag, "equip_player/wp1/bulletbg/Text"));
    EXPECT_FALSE(on(bag, "equip_player/wp2/bulletbg")) << "a knife takes no ammunition";
    const auto* knifeData = dynamic_cast<const kro::Common::WeaponData*>(&knife);
    EXPECT_EQ(text(bag, "equip_player/att/Text"),
              std::to_string(knifeData->m_minAtk) + "~" + std::to_string(knifeData->m_maxAtk));
    EXPECT_FALSE(on(bag, "equip_player/wp0/name"));
}

TEST_F(CharacterPanelTest, StarsShowUpToWhatTheTemplateHas) {
    const MaterialData& gun = weaponOf(attack_type::attack_typ_bullet);
    // None, a few and a large number of stars; the last checks that the count stops at the marks
    // the template has.
    for (int32_t stars : {0, 2, 9}) {
        SCOPED_TRACE(stars);
        GameData::m_materialData.at(gun.m_Id)->m_starNum = stars;
        // Without this reset the second round would put its gun into slot 1, while the marks are
        // read from wp0.
        PlayerData::m_curUsedWp = {-1, -1, -1};
        wearForPlayer(gun);
        auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
        engine::GameObject* marks = bag->m_equipRoot->find("wp0/stars");
        // The row of marks stays active even with 0 stars; just its children are switched.
        EXPECT_TRUE(marks->activeSelf());
        int32_t shown = 0;
        for (auto& m : marks->children()) shown += m->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, std::min<int32_t>(stars, static_cast<int32_t>(marks->childCount())));
        bag->keyExit();
        frames(1);
    }
}

TEST_F(CharacterPanelTest, AFilledSlotOpensItsItemsPopupAndAnEmptiedSlotDoesNothing) {
    const MaterialData& knife = weaponOf(attack_type::attack_typ_cuting);
    wearForPlayer(knife);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    // An empty slot has no handler at all, which is also what the taken-off slot is compared with
    // further down.
    EXPECT_EQ(listeners(store, "equip_player/wp1"), 0u);
    tap(*store->m_equipRoot->find("wp0"));
    EXPECT_TRUE(store->m_detailPanel->activeSelf());
    EXPECT_EQ(textOf(store->m_detailPanel.get(), "bg/name"), knife.m_Name);
    EXPECT_TRUE(shown(store->m_detailPanel.get(), "bg/btn_unequip"));
    // Acts on the item that the tap selected; the test sets no selection itself. The slot then
    // loses its handler and gets its empty picture back.
    store->keyUnEquip();
    EXPECT_EQ(listeners(store, "equip_player/wp0"), 0u);
    EXPECT_TRUE(on(store, "equip_player/wp0/wpBg"));
}

TEST_F(CharacterPanelTest, TheStorehouseCountsEveryPageForThePlayerAndLeavesTheFifthForATeammate) {
    own(item(kind(material_type::material_type_shiwu)).m_Id, 3);
    own(item(kind(material_type::material_type_base)).m_Id, 5);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    std::vector<std::string> counts;
    for (auto& tab : store->mpageBtns)
        counts.push_back(tab->gameObject().find("txt_num")->getComponent<engine::ui::Text>()->text());
    // The tabs count entries, not pieces: 3 of one item and 5 of another give 1 on each of their
    // pages.
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "0", "1", "0", "1"}));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"flash num-> id:4;num:1"}));

    store->keyExit();
    frames(1);
    auto* mate = eng.createObject("Mia")->addComponent<TeammateData>();
    mate->loadDataFromFile();  // read once, at once: the test sets the record from here on
    // The callback runs before the dialog's first frame, so the dialog is already in teammate mode
    // when that frame comes.
    store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse, [&](StoreHouse& s) {
        s.m_isRole = false;
        s.m_teamData.reset(mate);
    });
    // A marker no count could produce: if it survives the refresh, the fifth tab was left alone,
    // whereas the third is written again and reads 1.
    store->mpageBtns[4]->gameObject().find("txt_num")->getComponent<engine::ui::Text>()->setText("keep");
    store->updateRoleAttribute();
    EXPECT_EQ(store->mpageBtns[2]->gameObject().find("txt_num")->getComponent<engine::ui::Text>()->text(), "1");
    EXPECT_EQ(store->mpageBtns[4]->gameObject().find("txt_num")->getComponent<engine::ui::Text>()->text(), "keep");
}

// The two dialogs show a teammate alike: defences as they are and resistances in hundredths, as for the
// player, an empty weapon slot with its picture, and no ammunition box.
TEST_F(CharacterPanelTest, ATeammatesBlockReadsTheSameInBothDialogs) {
    const MaterialData& cap = pieceWith({3, 5, 7}, {25, 0, 0});
    // The shoes add nothing, so the sums below are the cap's values alone. They are of another
    // type, so this edit does not touch the cap's definition.
    const MaterialData& boots = pieceWith({0, 0, 0}, {0, 0, 0}, material_type::material_type_equip_shoes);
    const MaterialData& knife = weaponOf(attack_type::attack_typ_cuting);
    auto* mate = eng.createObject("Mia")->addComponent<TeammateData>();
    mate->loadDataFromFile();  // read once, at once: the test sets the record from here on
    mate->m_baseHp = 120;
    mate->m_basePower = 90;
    mate->m_serializData.m_curHp = 60;
    mate->m_serializData.m_curPower = 30;
    auto capItem = stored(cap.m_Id, true);
    auto bootsItem = stored(boots.m_Id, true);
    // Half of the full durability should give a half-full bar; the check allows 0.01 for rounding.
    ItemAttr::of(*bootsItem)->m_curDurability = ItemCell::fullDurability(boots) / 2;
    mate->setCurUsedEquipIdx(0, capItem->m_idx);
    mate->setCurUsedEquipIdx(4, bootsItem->m_idx);
    auto knifeItem = stored(knife.m_Id, true);
    for (bool inBag : {true, false}) {
        SCOPED_TRACE(inBag ? "bag" : "storehouse");
        // The bag round runs with an empty weapon slot (-1) and the storehouse round with the
        // knife, so both states of the slot are covered.
        mate->setCurUsedWeaon(inBag ? -1 : knifeItem->m_idx);
        // Held as the common base so that the checks are shared. The branches differ because the
        // teammate field has another name in each dialog, and closing needs the concrete type
        // again.
        kro::UI::BaseUI* view = nullptr;
        if (inBag)
            view = open<BagView>(kro::UI::ui_view_dialg_bag, [&](BagView& b) {
                b.m_isRole = false;
                b.teamData.reset(mate);
            });
        else
            view = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse, [&](StoreHouse& s) {
                s.m_isRole = false;
                s.m_teamData.reset(mate);
            });
        EXPECT_EQ(text(view, "head/txt_hp"), "60/120");
        EXPECT_EQ(text(view, "head/txt_power"), "30/90");
        EXPECT_FLOAT_EQ(fill(view, "head/hp_p"), 0.5f);
        // The names under txt_def repeat those of the resistances, but the texts are defences: 3
        // and 7 are the first and third of {3, 5, 7}.
        EXPECT_EQ(text(view, "equip_team/txt_def/txt_du/pu"), "  ：3");
        EXPECT_EQ(text(view, "equip_team/txt_def/txt_dian/zhong"), "  ：7");
        EXPECT_EQ(text(view, "equip_team/txt_kang/txt_du/du"), "  ：25");
        EXPECT_EQ(text(view, "equip_team/txt_kang/txt_huo/huo"), "  ：0");
        EXPECT_TRUE(on(view, "equip_team/equip_4/icon")) << "the fifth place, shoes, is shown too";
        EXPECT_NEAR(fill(view, "equip_team/equip_4/njd"), 0.5f, 0.01f);
        EXPECT_TRUE(on(view, "equip_team/equip_1/Image"));
        EXPECT_FALSE(on(view, "equip_team/equip_1/stars"));
        EXPECT_FALSE(on(view, "equip_team/wp/bulletbg"));
        if (inBag) {
            EXPECT_TRUE(on(view, "equip_team/wp/Image")) << "an empty weapon slot shows its picture";
            EXPECT_EQ(text(view, "equip_team/txt_atk/atk"), "：0");
            dynamic_cast<BagView*>(view)->keyExit();
        } else {
            EXPECT_FALSE(on(view, "equip_team/wp/Image"));
            // A teammate's attack is the weapon's maximum alone, unlike the player's text of
            // minimum and maximum.
            EXPECT_EQ(text(view, "equip_team/txt_atk/atk"),
                      "：" + std::to_string(dynamic_cast<const kro::Common::WeaponData&>(knife).m_maxAtk));
            dynamic_cast<StoreHouse*>(view)->keyExit();
        }
        frames(1);
    }
}

}  // namespace
