// The repair panel of the bag and the storehouse on their real templates: the kits' counts and frames,
// the 2 s repair with its toast and broadcast at the end, the refusals, one repair at a time, and a
// repair whose item is discarded before the bar ends.
#include <gtest/gtest.h>

#include "data/EquipData.h"
#include "framework/BroadcastCenter.h"
#include "state/Equip.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/Weapon.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/ItemCell.h"

namespace {

using kro::material_type;

// Plays out repairs through the dialogs' own handlers and reads back what they leave. A test
// stocks kits and an item at a chosen durability, opens the bag or the storehouse, sets
// m_curSelectedMaterial, calls showResetPancel and then useResetDj, and runs the clock past the 2
// s bar before it looks at durability, kits left and toasts. A broadcast listener owned by the
// fixture collects the repaired items, so a test can also show that nothing was reported.
class RepairPanelTest : public testing_support::InventoryTest {
protected:
    std::vector<std::shared_ptr<MaterialBase>> repaired;  // "data" of every type-9 broadcast
    // Events of another type are dropped here. The items are kept as shared pointers, which
    // compare by address, so a test checks that the very instance it repaired was reported and not
    // just an equal item.
    kro::BroadcastListener record = [this](const std::string&, kro::DataBundle* b) {
        auto e = PlayerDataChangedEvent::read(b);
        if (e.type == PlayerDataChangedEvent::typeWeapons) repaired.push_back(e.data);
    };

    RepairPanelTest() { kro::BroadcastCenter::addListener(GameData::BROADCAST_PlayerDataChanged, record); }
    // The listener captures this fixture, so it has to be unregistered before the fixture goes; a
    // later broadcast would otherwise write into a destroyed vector.
    ~RepairPanelTest() override { kro::BroadcastCenter::removeAllListenersByActions(record); }

    static engine::GameObject* box(InventoryDialog& v) { return v.m_resetWeapon->child(0); }
    // The kit is the name of its node: "useOne" for the small kit, "useTwo" for the big one, so
    // "useOne" reads the text at "useOne/num".
    static std::string count(InventoryDialog& v, const std::string& kit) {
        return textOf(box(v), (kit + "/num").c_str());
    }
    // The frame's sprite tells which kit is chosen: bag_box_0 on the chosen one, bag_box_11 on the
    // other.
    static std::string frame(InventoryDialog& v, const char* kit) {
        return box(v)->find(kit)->getComponent<engine::ui::Image>()->sprite()->path();
    }
    // A stored weapon or piece at the durability given.
    static std::shared_ptr<MaterialBase> worn(const MaterialData& d, int32_t durability) {
        auto mb = stored(d.m_Id, false);
        // Durability belongs to the instance and not to the item table, so two stored weapons of
        // the same id can be worn differently.
        ItemAttr::of(*mb)->m_curDurability = durability;
        return mb;
    }
    static int32_t durability(const std::shared_ptr<MaterialBase>& mb) { return ItemAttr::of(*mb)->m_curDurability; }
    // The bound keeps the sums below the cap: with at least 150, a small kit's 100 on an item at 0
    // gives exactly 100.
    static const MaterialData& weaponFrom(int32_t full) {
        return item([full](const MaterialData& d) {
            return d.m_type == material_type::material_type_wuqi && ItemCell::fullDurability(d) >= full;
        });
    }
};

TEST_F(RepairPanelTest, AWeaponNearlyWholeIsRepairedUpToItsMaximumAfterTheBarWithOneKit) {
    const MaterialData& gun = weaponFrom(150);
    const int32_t full = ItemCell::fullDurability(gun);
    PlayerData::m_bagData.addMaterial(InventoryDialog::kRepairKit, 5, nullptr);
    auto mb = PlayerData::m_bagData.addMaterial(gun.m_Id, 1, nullptr);
    // 50 missing is less than the 100 a small kit gives, so the cap is what is tested: a weapon of
    // 150 goes from 100 to 150, not to 200.
    ItemAttr::of(*mb)->m_curDurability = full - 50;
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    bag->m_curSelectedMaterial = mb;
    bag->showResetPancel();
    EXPECT_TRUE(bag->m_resetWeapon->activeSelf());
    EXPECT_EQ(count(*bag, "useOne"), "5");
    EXPECT_EQ(count(*bag, "useTwo"), "0");
    bag->useResetDj();
    EXPECT_TRUE(bag->m_loadPanel->activeSelf());
    // 1.9 s stops just short of the 2 s bar; the 0.2 s further down carries the clock to 2.1 s,
    // just past it.
    seconds(1.9f);
    EXPECT_EQ(durability(mb), full - 50) << "nothing changes before the bar is full";
    EXPECT_TRUE(repaired.empty());
    seconds(0.2f);
    EXPECT_EQ(durability(mb), full);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(InventoryDialog::kRepairKit), 4);
    EXPECT_EQ(toasts(*bag), std::vector<std::string>{"Repairing successful，current durability：" +
                                                     std::to_string(full) + "/" + std::to_string(full)});
    EXPECT_EQ(repaired, std::vector<std::shared_ptr<MaterialBase>>{mb});
    EXPECT_FALSE(bag->m_loadPanel->activeSelf());
    EXPECT_EQ(count(*bag, "useOne"), "4") << "the counts are redrawn after the repair";
}

TEST_F(RepairPanelTest, ABrokenPieceTakesTheBigKitsTwoHundredInTheStorehouse) {
    // The cast keeps weapons out, and a maximum of 300 or more leaves room for the big kit: 0 +
    // 200 stays 200 without touching the cap.
    const MaterialData& coat = item([](const MaterialData& d) {
        return dynamic_cast<const kro::Common::EquipData*>(&d) && ItemCell::fullDurability(d) >= 300;
    });
    playerMaterialManager::Intance().AddMaterial(InventoryDialog::kBigRepairKit, 2);
    auto mb = worn(coat, 0);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    store->m_curSelectedMaterial = mb;
    store->showResetPancel();
    store->selectResetNum(1);
    EXPECT_EQ(frame(*store, "useTwo"), "ui/common/bag/bag_box_0");
    EXPECT_EQ(frame(*store, "useOne"), "ui/common/bag/bag_box_11");
    store->useResetDj();
    seconds(2.1f);
    EXPECT_EQ(durability(mb), 200);
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialByMatrId(InventoryDialog::kBigRepairKit), 1);
    // The wording is not the one the bag test expects, so the two strings can't be shared.
    // Comparing the whole list also proves that a single toast was shown.
    EXPECT_EQ(toasts(*store), std::vector<std::string>{"Repairing sucessful，current equipment durability：200/" +
                                                       std::to_string(ItemCell::fullDurability(coat))});
}

TEST_F(RepairPanelTest, RefusalsTakeNoKitAndAFullItemIsNotReportedAsRepaired) {
    const MaterialData& gun = weaponFrom(150);
    const int32_t full = ItemCell::fullDurability(gun);
    playerMaterialManager::Intance().AddMaterial(InventoryDialog::kRepairKit, 1);
    struct Case {
        const char* name;
        // kit is the index passed to selectResetNum: 0 for the small kit, 1 for the big one.
        int32_t durability, kit;
        const char* toast;
    };
    // Each case leaves one reason to refuse. The first has a small kit at hand but nothing to
    // repair; the second is worn down to 10 but asks for the big kit, and the small one in the
    // store must not be spent in its place.
    for (Case c : {Case{"already full", full, 0, "Durability is full, no repair needed!"},
                   Case{"no big kit in the store", 10, 1, "Insufficient items!"}}) {
        SCOPED_TRACE(c.name);
        auto mb = worn(gun, c.durability);
        auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
        store->m_curSelectedMaterial = mb;
        store->showResetPancel();
        store->selectResetNum(c.kit);
        EXPECT_EQ(count(*store, "useTwo"), "0");
        store->useResetDj();
        EXPECT_FALSE(store->m_loadPanel->activeSelf());
        EXPECT_EQ(toasts(*store), std::vector<std::string>{c.toast});
        // Waits as long as a real repair would take, so a repair that started in spite of the
        // toast would show up in the checks below.
        seconds(2.1f);
        EXPECT_EQ(durability(mb), c.durability);
        EXPECT_EQ(playerMaterialManager::Intance().getMaterialByMatrId(InventoryDialog::kRepairKit), 1);
        EXPECT_TRUE(repaired.empty());
        // Closes the dialog and gives it a frame, so that the next case starts from a newly opened
        // one.
        store->keyExit();
        frames(1);
    }
}

TEST_F(RepairPanelTest, ReopeningThePanelChoosesTheSmallKitAgain) {
    const MaterialData& gun = weaponFrom(150);
    playerMaterialManager::Intance().AddMaterial(InventoryDialog::kRepairKit, 1);
    playerMaterialManager::Intance().AddMaterial(InventoryDialog::kBigRepairKit, 1);
    auto mb = worn(gun, 0);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    store->m_curSelectedMaterial = mb;
    store->showResetPancel();
    store->selectResetNum(1);
    // This closes the panel but not the dialog, so the big kit chosen above would still be
    // selected if showResetPancel did not reset the choice.
    store->keyExitResetPancel();
    EXPECT_FALSE(store->m_resetWeapon->activeSelf());
    store->showResetPancel();
    EXPECT_EQ(store->m_selectResetDj, 0);
    EXPECT_EQ(frame(*store, "useOne"), "ui/common/bag/bag_box_0");
    store->useResetDj();
    seconds(2.1f);
    // 100 proves that the small kit was used: the big one would have brought this weapon to at
    // least 150.
    EXPECT_EQ(durability(mb), 100);
    // Once the last kit is spent the lookup answers -1, not 0.
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialByMatrId(InventoryDialog::kRepairKit), -1);
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialByMatrId(InventoryDialog::kBigRepairKit), 1);
}

// One repair at a time, on the item of its start: a second tap during the bar does nothing, and an item
// discarded meanwhile is not repaired and costs no kit.
TEST_F(RepairPanelTest, ARepairUnderWayBlocksAnotherAndActsOnlyOnAnItemStillOwned) {
    const MaterialData& gun = weaponFrom(150);
    playerMaterialManager::Intance().AddMaterial(InventoryDialog::kRepairKit, 3);
    auto first = worn(gun, 0);
    auto second = worn(gun, 0);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    store->m_curSelectedMaterial = first;
    store->showResetPancel();
    store->useResetDj();
    EXPECT_TRUE(store->isRepairing());
    // The selection moves to the other weapon while the bar runs. The repair must still end on the
    // first one, and the second tap must neither start a repair nor take a kit, so 3 kits become
    // 2.
    store->m_curSelectedMaterial = second;
    store->useResetDj();
    seconds(2.1f);
    EXPECT_EQ(durability(first), 100);
    EXPECT_EQ(durability(second), 0);
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialByMatrId(InventoryDialog::kRepairKit), 2);

    store->useResetDj();
    // The second weapon is still selected and is now the one under repair, so this discards the
    // item the running bar belongs to.
    store->keyRemoveMaterial();
    seconds(2.1f);
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialByMatrId(InventoryDialog::kRepairKit), 2);
    // The one entry comes from the first repair; the discarded weapon adds none.
    EXPECT_EQ(repaired.size(), 1u);
    EXPECT_FALSE(store->isRepairing());
}

}  // namespace
