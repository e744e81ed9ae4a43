/*
 * Checks single items apart from any container: what an item reports through its definition, how
 * weapons and equipment wear, and how items order themselves. Most items come from the store's
 * factory, which ties them to a definition by id; changing that definition changes what the item
 * answers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/WeaponData.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/Medicine.h"
#include "state/StateTest.h"
#include "state/Weapon.h"

namespace {

using kro::material_type;

class ItemInstance : public testing_support::StateTest {};

TEST_F(ItemInstance, WithoutDefinitionEveryQueryGivesItsDefault) {
    MaterialBase lost;
    // An id without a definition. The item is built by hand because the factory returns null for
    // such an id.
    lost.m_matIdx = 999;
    EXPECT_EQ(lost.getType(), material_type::material_type_none);
    EXPECT_EQ(lost.getSellPrice(), 0);
    EXPECT_FALSE(lost.isEquip());
    EXPECT_FALSE(lost.isConsumables());
    EXPECT_EQ(lost.getMaterialData<kro::Common::MaterialData>(), nullptr);
}

TEST_F(ItemInstance, DefinitionViewFollowsTheRecordClass) {
    auto soupItem = store.createMaterial(soup);
    EXPECT_TRUE(soupItem->isConsumables());
    EXPECT_NE(soupItem->getMaterialData<kro::Common::MaterialData>(), nullptr);
    // The typed view gives null when the record is not of the requested class, so callers must
    // test the result before using it.
    EXPECT_EQ(soupItem->getMaterialData<kro::Common::WeaponData>(), nullptr);
    EXPECT_EQ(soupItem->getSellPrice(), 4);
    EXPECT_TRUE(store.createMaterial(cap)->isEquip());

    // A plain record of a kind other than base, blueprint or task goods is not viewed at all.
    definition(wood).m_type = material_type::material_type_shiwu;
    EXPECT_EQ(store.createMaterial(wood)->getMaterialData<kro::Common::MaterialData>(), nullptr);
}

TEST_F(ItemInstance, WearStaysBelowTheMaximumAndOnlyEquipmentStopsAtZero) {
    auto w = std::dynamic_pointer_cast<Weapon>(store.createMaterial(knife));  // durability 50
    auto e = std::dynamic_pointer_cast<Equip>(store.createMaterial(cap));     // durability 80
    ASSERT_TRUE(w && e);
    // Both have 3 left and are used for 5. Each call reports 0, but the weapon keeps -2 internally
    // while equipment is stopped at 0, so later repairs start from different values.
    w->m_curAttr.m_curDurability = 3;
    e->m_curAttr.m_curDurability = 3;
    EXPECT_EQ(w->useWeapin(5), 0);
    EXPECT_EQ(e->useEquip(5), 0);
    EXPECT_EQ(w->getDurability(), -2);
    EXPECT_EQ(e->getDurability(), 0);
    // Negative use repairs. The gain of 1000 is cut at the maximum of the definition, 50 for the
    // knife and 80 for the cap.
    w->useWeapin(-1000);
    e->useEquip(-1000);
    EXPECT_EQ(w->getDurability(), 50);
    EXPECT_EQ(e->getDurability(), 80);
}

TEST_F(ItemInstance, FoodAndMedicinePutTheStrongerFirst) {
    auto s = store.createMaterial(soup), b = store.createMaterial(bread);          // power 10, 40
    auto band = store.createMaterial(bandage), sal = store.createMaterial(salve);  // HP 20, 50
    // -1 means this item comes first, so an ascending sort puts the stronger one in front: bread
    // with 40 before soup with 10.
    EXPECT_EQ(b->CompareTo(s.get()), -1);
    EXPECT_EQ(s->CompareTo(b.get()), 1);
    EXPECT_EQ(s->CompareTo(s.get()), 0);
    EXPECT_EQ(sal->CompareTo(band.get()), -1);
    EXPECT_EQ(s->CompareTo(band.get()), -1);  // against another kind: this one first
    EXPECT_EQ(s->CompareTo(nullptr), -1);
    // Plain goods have no order of their own and answer 0.
    EXPECT_EQ(store.createMaterial(wood)->CompareTo(s.get()), 0);
}

}  // namespace
