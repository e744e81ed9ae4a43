// The item actions of the bag and the storehouse on their real templates: putting weapons and equipment
// on and taking them off for the player and a teammate, with the room the bag needs, the weapon in hand,
// the loaded ammunition, using food and medicine, and discarding.
#include <gtest/gtest.h>

#include "data/FoodData.h"
#include "engine/input/VirtualJoystick.h"
#include "state/Equip.h"
#include "state/Food.h"
#include "state/Weapon.h"
#include "views/hud/GameView.h"
#include "views/inventory/InventoryTest.h"

namespace {

using kro::attack_type;
using kro::material_type;

// Sets up slots, ammunition and bag room by hand, selects an item in an open dialog, calls one of
// its action methods, and checks where the item, its flag and its rounds ended up. A worn item
// lives in the store, flagged as used, with its idx in a slot; an unworn one lies in the bag or in
// the store. The tests set m_curSelectedMaterial directly where a tap is not the point. Tables of
// cases share the static player state, so they call fresh() before each case.
class ItemActionsTest : public testing_support::InventoryTest {
protected:
    // References to the shared objects, so what a dialog changes is seen here at once.
    BagData& bag = PlayerData::m_bagData;
    playerMaterialManager& store = playerMaterialManager::Intance();

    BagView* openBag() { return open<BagView>(kro::UI::ui_view_dialg_bag); }
    StoreHouse* openStore() { return open<StoreHouse>(kro::UI::ui_view_dialg_storehouse); }
    // A worn weapon in a player slot.
    std::shared_ptr<MaterialBase> arm(int32_t slot, const MaterialData& d) {
        // The flag on the instance and the idx in the slot have to agree, so both are set
        // together.
        auto mb = stored(d.m_Id, true);
        PlayerData::m_curUsedWp[static_cast<size_t>(slot)] = mb->m_idx;
        return mb;
    }
    void load(int32_t slot, const MaterialData& ammo, int32_t rounds) {
        // Loaded ammunition is no instance: the slot keeps the definition's id and a number of
        // rounds. Taking the weapon off has to turn them back into items.
        PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = ammo.m_Id;
        PlayerData::m_curUsedBulletNum[static_cast<size_t>(slot)] = rounds;
    }
    // The bag keeps free slots beside what it holds.
    void leaveFree(int32_t free) { bag.Slots(bag.m_usedSlots + free); }
    // For weapons and equipment alone, as the attributes are used unchecked.
    static bool worn(const std::shared_ptr<MaterialBase>& mb) { return ItemAttr::of(*mb)->m_isUsed; }
    static const MaterialData& knife() { return weaponOf(attack_type::attack_typ_cuting); }
    static const MaterialData& bow() { return weaponOf(attack_type::attack_typ_arrow); }
    static const MaterialData& arrows() { return ammoOf(attack_type::attack_typ_arrow); }
    // A fresh player state between the cases of a table.
    static void fresh() {
        PlayerData::resetState();
        // The same 30 slots as the base fixture gives; set again because leaveFree may have shrunk
        // the bag in the case before.
        PlayerData::m_bagData.Slots(30);
    }
    static const MaterialData& otherOf(material_type type, int32_t notId) {
        // Excluding an id gives a second definition of the same type, which a swap needs to tell
        // the old piece from the new one.
        return item([=](const MaterialData& d) { return d.m_type == type && d.m_Id != notId; });
    }
};

TEST_F(ItemActionsTest, ANewWeaponTakesTheFirstFreeSlotAndComesInHandInBothDialogs) {
    openHud();
    for (bool inBag : {true, false}) {
        SCOPED_TRACE(inBag ? "bag" : "storehouse");
        fresh();
        // Slots 0 and 2 are taken, so the first free slot is the gap at 1 and not the end of the
        // row.
        arm(0, knife());
        arm(2, knife());
        std::shared_ptr<MaterialBase> weapon =
            inBag ? bag.addMaterial(bow().m_Id, 1, nullptr) : stored(bow().m_Id, false);
        // One branch is cast to the common base so that both have the same type; the other
        // converts by itself.
        InventoryDialog* view = inBag ? static_cast<InventoryDialog*>(openBag()) : openStore();
        view->m_curSelectedMaterial = weapon;
        view->keyEquipMaterial();
        EXPECT_EQ(PlayerData::getUsedWeapon(1), weapon->m_idx);
        EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 1);
        // Whichever dialog it came from, the worn weapon belongs to the store and keeps its idx;
        // the bag no longer has it.
        EXPECT_TRUE(worn(store.getMaterialById(weapon->m_idx)));
        EXPECT_EQ(bag.getMaterialById(weapon->m_idx), nullptr);
        EXPECT_FALSE(view->m_detailPanel->activeSelf());

        // All three full: refused, nothing changes.
        auto another = inBag ? bag.addMaterial(knife().m_Id, 1, nullptr) : stored(knife().m_Id, false);
        view->m_curSelectedMaterial = another;
        view->keyEquipMaterial();
        EXPECT_EQ(toasts(*view), std::vector<std::string>{"Inventory is full"});
        EXPECT_FALSE(worn(another));
        // The refused weapon is still the very same instance in the place it came from, not a copy
        // put back.
        EXPECT_EQ(inBag ? bag.getMaterialById(another->m_idx) : store.getMaterialById(another->m_idx), another);
        kro::UI::UIManager::DestoryTopWithType(inBag ? kro::UI::ui_view_dialg_bag : kro::UI::ui_view_dialg_storehouse,
                                               false);
        frames(1);
    }
}

TEST_F(ItemActionsTest, ACapOverACapFromAFullBagSwapsThem) {
    const MaterialData& oldCap = item(kind(material_type::material_type_equip_cap));
    const MaterialData& newCap = otherOf(material_type::material_type_equip_cap, oldCap.m_Id);
    auto worn0 = stored(oldCap.m_Id, true);
    PlayerData::m_curUsedEquip[0] = worn0->m_idx;
    auto newOne = bag.addMaterial(newCap.m_Id, 1, nullptr);
    // Called after the new cap went in, so the bag is full with just that cap. The swap can work
    // because the new cap's leaving frees the slot the old one needs.
    leaveFree(0);
    auto* view = openBag();
    view->m_curSelectedMaterial = newOne;
    view->keyEquipMaterial();
    EXPECT_EQ(PlayerData::getUsedEquip(0), newOne->m_idx);
    EXPECT_TRUE(worn(store.getMaterialById(newOne->m_idx)));
    EXPECT_EQ(store.getMaterialById(worn0->m_idx), nullptr);
    ASSERT_EQ(bag.m_normalGoods.size(), 1u);
    const auto back = *bag.m_normalGoods.begin();
    // Compared by definition id: the old cap is gone from the store, and the bag holds one piece
    // of its kind.
    EXPECT_EQ(back->m_matIdx, oldCap.m_Id);
    EXPECT_FALSE(worn(back));
    // One piece out and one in leaves the bag as full as before.
    EXPECT_EQ(bag.getEmptySlots(), 0);
    EXPECT_EQ(view->m_curSelectedMaterial, nullptr);
}

// Taking a weapon off into the bag needs a slot for it and room for all of its ammunition beside it.
TEST_F(ItemActionsTest, TakingOffIntoTheBagNeedsRoomForTheWeaponAndAllItsAmmunition) {
    // At least 1, so that a definition with capacity 0 still gives a usable number of rounds.
    const int32_t stack = std::max(arrows().m_Capacity, 1);
    struct Case {
        const char* name;
        bool withBow;
        int32_t rounds, free;
        const char* toast;  // null: taken off
    };
    // The weapon takes one slot and its arrows one for each started stack. Two full stacks need 1
    // + 2 = 3 slots, so two free are refused and three are enough. The messages differ in their
    // first letter: the capital one comes when even the weapon has no slot, the other when just
    // the ammunition lacks room.
    const Case cases[] = {
        {"a full bag", false, 0, 0, "Bag slots is full"},
        {"a knife into the one free slot", false, 0, 1, nullptr},
        {"a loaded bow with one free slot", true, 10, 1, "bag slots is full"},
        {"a loaded bow whose arrows need two slots, with two free", true, 2 * stack, 2, "bag slots is full"},
        {"the same with three free", true, 2 * stack, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto weapon = arm(0, c.withBow ? bow() : knife());
        if (c.rounds) load(0, arrows(), c.rounds);
        // The worn weapon is in the store and takes no bag slot, so the bag holds nothing here and
        // the free count is its whole size.
        leaveFree(c.free);
        auto* view = openBag();
        view->m_curSelectedMaterial = weapon;
        // Opened by hand because no tap did it; otherwise the check that a refusal leaves the
        // popup open would have nothing to see.
        view->m_detailPanel->setActive(true);
        view->keyUnEquip();
        if (c.toast) {
            EXPECT_EQ(toasts(*view), std::vector<std::string>{c.toast});
            EXPECT_EQ(PlayerData::getUsedWeapon(0), weapon->m_idx);
            // A refusal is complete: neither the weapon nor part of the ammunition has moved.
            EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), c.rounds);
            EXPECT_TRUE(view->m_detailPanel->activeSelf()) << "the popup stays open";
        } else {
            EXPECT_TRUE(toasts(*view).empty());
            EXPECT_EQ(PlayerData::getUsedWeapon(0), -1);
            EXPECT_EQ(store.getMaterialById(weapon->m_idx), nullptr);
            EXPECT_EQ(bag.numOfMaterial(weapon->m_matIdx), 1);
            EXPECT_EQ(bag.numOfMaterial(arrows().m_Id), c.rounds);
            EXPECT_EQ(PlayerData::m_curUsedBullet[0], -1);
            // After the move the selection is the piece now in the bag, no longer flagged as worn.
            EXPECT_FALSE(worn(view->m_curSelectedMaterial));
        }
        view->keyExit();
        frames(1);
    }
}

// Whichever way the weapon in hand leaves its slot, nothing is in hand afterwards, and a rod's fishing
// button gives way to the attack stick.
TEST_F(ItemActionsTest, EmptyingTheSlotInHandPutsTheWeaponAwayAndBringsBackTheAttackStick) {
    const MaterialData& rod = weaponOf(attack_type::attack_typ_fish);
    // Opened once, before the cases, as the dialogs act on its buttons; it stays below them
    // through all four rounds.
    auto* hud = openHud();
    struct Case {
        const char* name;
        bool inBag, discard;
    };
    for (Case c : {Case{"bag, take off", true, false}, Case{"bag, discard", true, true},
                   Case{"storehouse, take off", false, false}, Case{"storehouse, discard", false, true}}) {
        SCOPED_TRACE(c.name);
        fresh();
        auto weapon = arm(0, rod);
        // Puts the rod in hand through the HUD, which also hides the attack stick. The two asserts
        // make sure of this start, since otherwise the stick's return would prove nothing.
        hud->keyChangeWP(0);
        ASSERT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 0);
        ASSERT_FALSE(hud->widgets().m_atkStick->gameObject().activeSelf());
        // Room enough that taking the rod off into the bag is not refused.
        leaveFree(5);
        InventoryDialog* view = c.inBag ? static_cast<InventoryDialog*>(openBag()) : openStore();
        view->m_curSelectedMaterial = weapon;
        if (c.discard)
            view->keyRemoveMaterial();
        else
            view->keyUnEquip();
        EXPECT_EQ(PlayerData::getUsedWeapon(0), -1);
        EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
        EXPECT_TRUE(hud->widgets().m_atkStick->gameObject().activeSelf());
        EXPECT_FALSE(hud->widgets().m_fishingBtn->gameObject().activeSelf());
        kro::UI::UIManager::DestoryTopWithType(c.inBag ? kro::UI::ui_view_dialg_bag : kro::UI::ui_view_dialg_storehouse,
                                               false);
        frames(1);
    }
}

TEST_F(ItemActionsTest, TheStorehouseTakesOffALoadedGunIntoItsWeaponPageWithTheRoundsItHolds) {
    const MaterialData& gun = weaponOf(attack_type::attack_typ_bullet);
    const MaterialData& rounds = ammoOf(attack_type::attack_typ_bullet);
    auto weapon = arm(0, gun);
    load(0, rounds, 12);
    auto* view = openStore();
    // The page is empty although the store owns the gun: a worn weapon is not listed.
    EXPECT_TRUE(view->m_materials.at(Page_idx_wq).empty());
    view->m_curSelectedMaterial = weapon;
    view->keyUnEquip();
    const auto& page = view->m_materials.at(Page_idx_wq);
    // One entry for the gun and one for its 12 rounds.
    ASSERT_EQ(page.size(), 2u);
    // The page has to list the store's own instances: an action on an entry that the store does
    // not know by its idx would miss the real item.
    for (const auto& entry : page) EXPECT_EQ(store.getMaterialById(entry->m_idx), entry) << "every entry is owned";
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(rounds.m_Id), 12);
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), 0);
    EXPECT_EQ(PlayerData::m_curUsedBullet[0], -1);
    EXPECT_FALSE(worn(weapon));
}

TEST_F(ItemActionsTest, TheBagDiscardsTheTappedCellsCountAndTheStorehouseTheWholeInstance) {
    // The capacity of 10 is part of the search because the cell arithmetic depends on it: 25
    // pieces fill cells of 10, 10 and 5.
    const MaterialData& wood =
        item([](const MaterialData& d) { return d.m_type == material_type::material_type_base && d.m_Capacity == 10; });
    bag.addMaterial(wood.m_Id, 25, nullptr);
    auto* view = openBag();
    engine::GameObject* row = view->scrollListItem(view->m_listView.get(), 0);
    tap(*row->child(2));  // the cell of the last 5
    view->keyRemoveMaterial();
    // 25 - 5 = 20: the tapped cell's count went, not the whole 25 of the item.
    EXPECT_EQ(bag.numOfMaterial(wood.m_Id), 20);
    EXPECT_EQ(view->m_curSelectedMaterial, nullptr);
    view->keyExit();
    frames(1);

    auto stack = own(wood.m_Id, 7);
    auto* house = openStore();
    house->m_curSelectedMaterial = stack;
    house->keyRemoveMaterial();
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood.m_Id), 0);
}

TEST_F(ItemActionsTest, DiscardingAWornLoadedBowKeepsItsArrowsEvenWhenTheBagIsFull) {
    // Slot 1 instead of 0, so that clearing a fixed first slot would not pass.
    auto weapon = arm(1, bow());
    load(1, arrows(), 15);
    // The bag holds nothing, so it gets no slots at all and cannot take the arrows; they have to
    // go to the store.
    leaveFree(0);
    auto* view = openBag();
    view->m_curSelectedMaterial = weapon;
    view->keyRemoveMaterial();
    EXPECT_EQ(store.getMaterialById(weapon->m_idx), nullptr);
    EXPECT_EQ(PlayerData::getUsedWeapon(1), -1);
    EXPECT_EQ(PlayerData::m_curUsedBullet[1], -1);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(arrows().m_Id), 15) << "they went home";
}

TEST_F(ItemActionsTest, UsingTheLastPieceOfAFoodRemovesItAndRestores) {
    const MaterialData& food = item([](const MaterialData& d) {
        auto* f = dynamic_cast<const kro::Common::FoodData*>(&d);
        // At least 1, so that the whole-number part used below is not zero and the meal can be
        // seen.
        return f && f->m_addPlayerPower >= 1;
    });
    // What is restored is cut to whole points before it is added; a value of 7.5 would give 7.
    const auto power =
        static_cast<float>(static_cast<int32_t>(dynamic_cast<const kro::Common::FoodData&>(food).m_addPlayerPower));
    PlayerData::m_curPower = 10;
    auto piece = bag.addMaterial(food.m_Id, 1, nullptr);
    auto* view = openBag();
    view->m_curSelectedMaterial = piece;
    view->keyUse();
    EXPECT_EQ(bag.numOfMaterial(food.m_Id), 0);
    // The player's power stops at its maximum, hence the smaller of the two values.
    EXPECT_FLOAT_EQ(PlayerData::m_curPower, std::min(10 + power, PlayerData::m_power));
    view->keyExit();
    frames(1);

    auto* mate = eng.createObject("Mia")->addComponent<TeammateData>();
    mate->loadDataFromFile();  // read once, at once: the test sets the record from here on
    // A high maximum and a start at 0 keep the limit out of play, so the teammate's power
    // afterwards is exactly what the food gave.
    mate->m_basePower = 1000;
    mate->m_serializData.m_curPower = 0;
    auto stack = own(food.m_Id, 1);
    auto* house = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse, [&](StoreHouse& s) {
        s.m_isRole = false;
        s.m_teamData.reset(mate);
    });
    ASSERT_EQ(house->m_materials.at(Page_idx_sw).size(), 1u);
    house->m_curSelectedMaterial = stack;
    house->keyUse();
    EXPECT_TRUE(house->m_materials.at(Page_idx_sw).empty());
    EXPECT_EQ(mate->getCurPower(), static_cast<int32_t>(power));
    EXPECT_FLOAT_EQ(PlayerData::m_curPower, std::min(10 + power, PlayerData::m_power)) << "the player ate nothing";
}

TEST_F(ItemActionsTest, ATeammateSwapsItsWeaponAndIsRefusedWhatItCannotUse) {
    const MaterialData& first = knife();
    const MaterialData& second = otherOf(material_type::material_type_wuqi, first.m_Id);
    // A third weapon, neither held nor on the teammate's list, for the refusals in both dialogs.
    const MaterialData& refused = item([&](const MaterialData& d) {
        return d.m_type == material_type::material_type_wuqi && d.m_Id != first.m_Id && d.m_Id != second.m_Id;
    });
    auto* mate = eng.createObject("Mia")->addComponent<TeammateData>();
    mate->loadDataFromFile();  // read once, at once: the test sets the record from here on
    // The list holds definition ids, not the idx of single instances.
    mate->m_weaponIdxs = {first.m_Id, second.m_Id};
    // With equipment switched off the cap is refused as well, for another reason than the weapon
    // but with the same message.
    mate->m_canUseEquip = false;
    auto held = stored(first.m_Id, true);
    mate->setCurUsedWeaon(held->m_idx);
    auto next = bag.addMaterial(second.m_Id, 1, nullptr);
    auto nope = bag.addMaterial(refused.m_Id, 1, nullptr);
    auto cap = bag.addMaterial(item(kind(material_type::material_type_equip_cap)).m_Id, 1, nullptr);
    auto* view = open<BagView>(kro::UI::ui_view_dialg_bag, [&](BagView& b) {
        b.m_isRole = false;
        b.teamData.reset(mate);
    });
    view->m_curSelectedMaterial = next;
    view->keyEquipMaterial();
    EXPECT_EQ(mate->getCurUsedWeaponIdx(), next->m_idx);
    EXPECT_TRUE(worn(store.getMaterialById(next->m_idx)));
    // The swap hands the old weapon over completely: it leaves the store, and the bag gets one of
    // its kind.
    EXPECT_EQ(store.getMaterialById(held->m_idx), nullptr);
    EXPECT_EQ(bag.numOfMaterial(first.m_Id), 1) << "the former weapon came back to the bag";

    for (const auto& mb : {nope, cap}) {
        view->m_curSelectedMaterial = mb;
        view->keyEquipMaterial();
        EXPECT_EQ(bag.getMaterialById(mb->m_idx), mb);
        EXPECT_FALSE(worn(mb));
        // Compares the whole list, so a toast left from the refusal before would make it fail.
        EXPECT_EQ(toasts(*view), std::vector<std::string>{"Equipment type does not match."});
        seconds(2.2f);  // the toast goes before the next refusal
    }
    view->keyExit();
    frames(1);

    // Unworn in the store this time, where the storehouse takes its items from; its refusal adds
    // the definition's id to the message.
    auto stock = stored(refused.m_Id, false);
    auto* house = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse, [&](StoreHouse& s) {
        s.m_isRole = false;
        s.m_teamData.reset(mate);
    });
    house->m_curSelectedMaterial = stock;
    house->keyEquipMaterial();
    EXPECT_EQ(toasts(*house),
              std::vector<std::string>{"Equipment type does not match." + std::to_string(refused.m_Id)});
    EXPECT_FALSE(worn(stock));
}

}  // namespace
