// The bag dialog on its real template: one cell per slot and two rows of locked cells, stacks cut at
// their stack size and sorted by stars, the mission page, the detail popup's offer by kind, the cell tap,
// the shop behind the locked cells, the bag-slot event and the teammate mode.
#include <gtest/gtest.h>

#include "data/EquipData.h"
#include "data/WeaponData.h"
#include "engine/scene/Time.h"
#include "state/ItemAttr.h"
#include "support/PlayLayer.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/ItemCell.h"
#include "views/inventory/ItemDetailPopup.h"
#include "views/trade/StoreView.h"

namespace {

using kro::material_type;

class BagViewTest : public testing_support::InventoryTest {
protected:
    // Set by openBag() and not cleared when the dialog closes. Tests that close it watch it
    // through an engine::Ref instead of touching this pointer again.
    BagView* bag = nullptr;

    // The callback is handed to open() to set fields the view needs for its first fill, such as
    // m_isRole and teamData in the teammate test.
    BagView* openBag(const std::function<void(BagView&)>& before = {}) {
        bag = open<BagView>(kro::UI::ui_view_dialg_bag, before);
        return bag;
    }
    // Row r of the grid, filled for the page on show.
    engine::GameObject& row(int32_t r) { return *bag->scrollListItem(bag->m_listView.get(), r); }
    // Four cells make a row, so p = 6 is child 2 of row 1. Position counts on through the locked
    // cells, which follow the slots.
    Cell cell(int32_t p) { return read(*row(p / 4).child(static_cast<size_t>(p % 4))); }
    // The part that slides. Whether the popup is open is told by its parent, m_detailPanel, being
    // active.
    engine::GameObject* popup() const { return bag->m_detailPanel->find("bg"); }
    // Changes the player's goods only. A bag that is already open shows the addition after
    // reloadData().
    static std::shared_ptr<MaterialBase> add(int32_t id, int32_t n, const ItemAttr* attr = nullptr) {
        return PlayerData::m_bagData.addMaterial(id, n, attr);
    }
    // Item 36 is left out because the repair lesson treats it differently from other weapons.
    static const MaterialData& weapon() {
        return item(
            [](const MaterialData& d) { return d.m_type == material_type::material_type_wuqi && d.m_Id != 36; });
    }
};

TEST_F(BagViewTest, TheGridHasACellPerSlotThenTheRestOfItsRowAndTwoRowsOfLockedCells) {
    struct Case {
        int32_t slots, rows;
    };
    // Slots rounded up to full rows of four, plus two: 12 gives 3 + 2, 30 gives 8 + 2 and 0 gives
    // just the 2. With 30 slots the last cells of row 7, 30 and 31, are locked too.
    for (Case c : {Case{12, 5}, Case{30, 10}, Case{0, 2}}) {
        SCOPED_TRACE(c.slots);
        PlayerData::m_bagData.Slots(c.slots);
        // Only the first round opens the dialog. The later ones reload it, so the grid is also
        // tested growing from 5 rows to 10 and then shrinking to 2.
        if (bag)
            bag->reloadData();
        else
            openBag();
        EXPECT_EQ(bag->ScrollCellNum(), c.rows);
        EXPECT_EQ(textOf(&bag->gameObject(), "Canvas/Panel/slots/Text"), "0/" + std::to_string(c.slots));
        for (int32_t p = 0; p < c.rows * 4; ++p) {
            const Cell s = cell(p);
            EXPECT_EQ(s.lock, p >= c.slots) << p;
            EXPECT_EQ(s.tappable, p >= c.slots) << p << ": locked cells lead to the shop, empty ones do nothing";
            EXPECT_FALSE(s.icon || s.count || s.bar || s.stars || s.name) << p;
        }
    }
}

TEST_F(BagViewTest, StacksFillFullCellsThenTheRestAndTheNormalPageSortsByStarsKeepingTheFillOrder) {
    // The inner lambda captures by copy, since it is used after this call has returned and its
    // arguments are gone.
    const auto stackOf = [](int32_t size, int32_t stars) {
        return [=](const MaterialData& d) {
            return d.m_type == material_type::material_type_base && d.m_Capacity == size && d.m_starNum == stars;
        };
    };
    // 25 pieces at a stack size of 10 fill three cells with 10, 10 and 5. The one-star item below
    // needs a size above 5 so that its 5 pieces stay in one cell.
    const MaterialData& tenOfThree = item(stackOf(10, 3));
    const MaterialData& oneStar = item([](const MaterialData& d) {
        return d.m_type == material_type::material_type_base && d.m_starNum == 1 && d.m_Capacity > 5;
    });
    // Same stars as the item above but another id, so their order can't come from the stars. It
    // has to come from the order of adding, which a sort that isn't stable could break.
    const MaterialData& threeStars = item([&](const MaterialData& d) {
        return d.m_type == material_type::material_type_base && d.m_starNum == 3 && d.m_Id != tenOfThree.m_Id;
    });
    const MaterialData& gun = weapon();
    ItemAttr worn{37, false};
    add(tenOfThree.m_Id, 25);
    add(oneStar.m_Id, 5);
    add(threeStars.m_Id, 3);
    openBag();
    // Added after opening, which is why the reload follows. It is one more cell: 3 + 1 + 1 for the
    // stacks and 1 for the weapon make the 6 used slots expected below.
    add(gun.m_Id, 1, &worn);
    bag->reloadData();

    std::vector<std::pair<std::string, std::string>> shown;
    for (int32_t p = 0; p < 6; ++p) shown.emplace_back(cell(p).nameText, cell(p).countText);
    using Shown = std::vector<std::pair<std::string, std::string>>;
    const Shown stacks{{oneStar.m_Name, "5"},
                       {tenOfThree.m_Name, "10"},
                       {tenOfThree.m_Name, "10"},
                       {tenOfThree.m_Name, "5"},
                       {threeStars.m_Name, "3"}};
    // The weapon goes where its stars put it; the stacks keep their order around it.
    Shown stacksOnly;
    for (auto& s : shown)
        if (s.first != gun.m_Name) stacksOnly.push_back(s);
    EXPECT_EQ(stacksOnly, stacks);
    EXPECT_EQ(textOf(&bag->gameObject(), "Canvas/Panel/slots/Text"),
              std::to_string(PlayerData::m_bagData.m_usedSlots) + "/30");
    // Slots count cells, not pieces: the 34 pieces in the bag take up 6.
    EXPECT_EQ(PlayerData::m_bagData.m_usedSlots, 6);
    for (int32_t p = 0; p < 6; ++p) {
        const Cell s = cell(p);
        EXPECT_TRUE(s.icon && s.count && s.stars && s.name && !s.lock) << p;
        EXPECT_EQ(s.bar, s.nameText == gun.m_Name) << p;
        if (s.bar) {
            // The bar shows what is left of the weapon's own full durability, so 37 has to be
            // divided by that value and not by 100.
            EXPECT_FLOAT_EQ(s.fill, 37.0f / static_cast<float>(ItemCell::fullDurability(gun)));
        }
        if (s.nameText == oneStar.m_Name || s.nameText == tenOfThree.m_Name) {
            EXPECT_EQ(s.shownStars, s.nameText == oneStar.m_Name ? 1 : 3);
        }
    }
    EXPECT_FALSE(cell(6).icon);
}

TEST_F(BagViewTest, TheMissionPageShowsTaskGoodsInTheirOrderCountsTheirEntriesAndOffersNoButton) {
    // At least two stars here and fewer for the second item, so the ascending sort of the normal
    // page would swap them. Seeing this one first proves the mission page doesn't sort.
    const MaterialData& first =
        item([](const MaterialData& d) { return d.m_type == material_type::material_type_teshu && d.m_starNum >= 2; });
    const MaterialData& second = item([&](const MaterialData& d) {
        return d.m_type == material_type::material_type_teshu && d.m_starNum < first.m_starNum;
    });
    add(first.m_Id, 1);
    add(second.m_Id, 2);
    openBag();
    bag->keyTask();
    EXPECT_EQ(bag->m_curPage, page_mission);
    // The fill order, whatever the stars; each stack is cut at its stack size.
    EXPECT_EQ(cell(0).nameText, first.m_Name);
    EXPECT_EQ(cell(1).nameText, second.m_Name);
    // With a stack size of 1 the two pieces are spread over two cells showing "1" each. The slot
    // text still says 2, since on this page it counts entries and not cells.
    EXPECT_EQ(cell(1).countText, std::to_string(std::min(second.m_Capacity, 2)));
    EXPECT_EQ(textOf(&bag->gameObject(), "Canvas/Panel/slots/Text"), "2/30");
    tap(*row(0).child(0));
    ASSERT_TRUE(bag->m_detailPanel->activeSelf());
    for (const char* b : {"btn_use", "isEquip", "btn_equip", "btn_unequip", "btn_remove", "btn_remove_center"})
        EXPECT_FALSE(shown(popup(), b)) << b;
    bag->keyNormal();
    // Task goods take no slot of the normal page, so it is still empty.
    EXPECT_EQ(textOf(&bag->gameObject(), "Canvas/Panel/slots/Text"), "0/30");
    EXPECT_FALSE(cell(0).icon);
}

TEST_F(BagViewTest, MoreCellsOfTaskGoodsThanSlotsShowTheFirstOnesAndSaySo) {
    // Three kinds of task goods need at least three cells, one more than there are slots. The
    // surplus is cut off and logged, and cell 2 stays locked instead of showing goods.
    PlayerData::m_bagData.Slots(2);
    int32_t kinds = 0;
    for (const auto& [id, d] : GameData::m_materialData)
        if (d->m_type == material_type::material_type_teshu && kinds < 3) {
            add(id, 1);
            ++kinds;
        }
    openBag();
    bag->keyTask();
    EXPECT_EQ(bag->m_taskSlot.size(), 2u);
    EXPECT_TRUE(cell(1).name);
    EXPECT_TRUE(cell(2).lock);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"more cells of goods than it has slots"}));
}

TEST_F(BagViewTest, ThePopupOffersTheButtonsOfTheItemsKind) {
    // Without this, the equip group would be offered for the lesson's item alone and the weapon
    // cases below would find it hidden.
    PlayerData::completeTeach(kro::teachIdx_Repair);
    auto& store = playerMaterialManager::Intance();
    // Makes an item in the store without putting it in the bag, as showDetail() takes the item
    // directly. Kinds without attributes give null from ItemAttr::of and keep neither a worn mark
    // nor a durability.
    auto make = [&](const MaterialData& d, bool worn) {
        auto mb = store.createMaterial(d.m_Id);
        mb->m_num = 1;
        if (auto* attr = ItemAttr::of(*mb)) {
            attr->m_isUsed = worn;
            attr->m_curDurability = 37;
        }
        return mb;
    };
    const MaterialData& gun = weapon();
    // Hides the fixture's log capture of the same name for the rest of this test.
    const MaterialData& cap = item(kind(material_type::material_type_equip_cap));
    const MaterialData& food = item(kind(material_type::material_type_shiwu));
    const MaterialData& herb = item(kind(material_type::material_type_yaoji));
    const MaterialData& stone = item(kind(material_type::material_type_base));
    const MaterialData& plan = item(kind(material_type::material_type_tuzhi));
    const MaterialData& task = item(kind(material_type::material_type_teshu));
    struct Case {
        const char* name;
        const MaterialData& data;
        bool worn, teammate;
        std::vector<std::string> buttons;  // of use, isEquip, equip, unequip, remove, remove_center, naijiu
        std::string label;
    };
    // A worn item trades equip and remove for unequip, so it can't be thrown away while in use.
    // Remove moves to the centre when it would be the only button, as for base goods and
    // blueprints. For a teammate the same use button reads "Give".
    const Case cases[] = {
        {"weapon", gun, false, false, {"isEquip", "btn_equip", "btn_remove", "naijiu"}, ""},
        {"worn weapon", gun, true, false, {"isEquip", "btn_unequip", "naijiu"}, ""},
        {"equipment", cap, false, false, {"isEquip", "btn_equip", "btn_remove", "naijiu"}, ""},
        {"worn equipment", cap, true, false, {"isEquip", "btn_unequip", "naijiu"}, ""},
        {"food", food, false, false, {"btn_use", "btn_remove"}, "Use"},
        {"medicine for a teammate", herb, false, true, {"btn_use", "btn_remove"}, "Give"},
        {"a base good", stone, false, false, {"btn_remove_center"}, ""},
        {"a blueprint", plan, false, false, {"btn_remove_center"}, ""},
        {"task goods", task, false, false, {}, ""},
    };
    openBag();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One dialog serves all the cases, so the mode has to be set again each time or the
        // teammate case would carry over into the next.
        bag->m_isRole = !c.teammate;
        auto mb = make(c.data, c.worn);
        bag->showDetail(mb);
        EXPECT_EQ(bag->m_curSelectedMaterial, mb);
        std::vector<std::string> on;
        for (const char* b :
             {"btn_use", "isEquip", "btn_equip", "btn_unequip", "btn_remove", "btn_remove_center", "naijiu"})
            if (shown(popup(), b)) on.emplace_back(b);
        EXPECT_EQ(on, c.buttons);
        EXPECT_EQ(textOf(popup(), "name"), c.data.m_Name);
        EXPECT_EQ(shown(popup(), "iconBg/bg"), c.data.m_type == material_type::material_type_tuzhi);
        if (!c.label.empty()) {
            EXPECT_EQ(textOf(popup(), "btn_use/Text"), c.label);
        }
        if (shown(popup(), "naijiu")) {
            EXPECT_EQ(textOf(popup(), "naijiu/Text"), ":37/" + std::to_string(ItemCell::fullDurability(c.data)));
        }
        EXPECT_EQ(textOf(popup(), "dis").find('#'), std::string::npos);
    }
}

TEST_F(BagViewTest, BeforeTheRepairLessonOnlyTheLessonsItemOffersTheRepairGroupAndEveryTapOnItStartsTheLesson) {
    const MaterialData& gun = weapon();
    add(36, 1);
    add(gun.m_Id, 1);
    openBag();
    for (int32_t p = 0; p < 2; ++p) {
        tap(*row(0).child(static_cast<size_t>(p)));
        // The two items may come in either order, depending on their stars, so the test asks which
        // one was tapped.
        const bool lessonsItem = bag->m_curSelectedMaterial->m_matIdx == 36;
        EXPECT_EQ(shown(popup(), "isEquip"), lessonsItem) << p;
        // If item 36 is tapped first, the flag is set at p = 0 and must still be set at p = 1. If
        // it comes second, the flag is false at p = 0 and set at p = 1. Both orders fit this one
        // condition.
        EXPECT_EQ(bag->isExeuatTeach, lessonsItem || p == 1) << "set by the lesson's item and never cleared";
    }
    // Cleared by hand because nothing else does it. Otherwise the flag left by the taps would hide
    // whether showDetail() sets it on its own.
    bag->isExeuatTeach = false;
    bag->showDetail(PlayerData::m_bagData.m_normalGoods.firstOf(36));
    EXPECT_FALSE(bag->isExeuatTeach) << "the character panel's slots open the popup without the lesson";
}

TEST_F(BagViewTest, ATapHighlightsItsCellAndSlidesThePopupInWhileTheGameIsPaused) {
    const MaterialData& stone = item(kind(material_type::material_type_base));
    const MaterialData& food = item(kind(material_type::material_type_shiwu));
    add(stone.m_Id, 3);
    add(food.m_Id, 2);
    openBag();
    // Taken before the first tap, because opening the popup moves it 500 above this height.
    const float rest = popup()->transform().localPosition().y;
    engine::GameObject& r = row(0);
    auto sprite = [&](size_t i) { return r.child(i)->getComponent<engine::ui::Image>()->sprite(); };
    tap(*r.child(0));
    EXPECT_EQ(sprite(0), bag->m_slotSelectImg);
    const int32_t firstCount = bag->m_seleSlotIndex;
    tap(*r.child(1));
    EXPECT_EQ(sprite(0), bag->m_SlotunselectImg);
    EXPECT_EQ(sprite(1), bag->m_slotSelectImg);
    // m_seleSlotIndex holds the number of pieces in the tapped cell, not its position: 3 and 2 add
    // up to 5, where the positions would give 1. The sum holds whichever item is sorted first.
    EXPECT_EQ(bag->m_seleSlotIndex + firstCount, 5);
    EXPECT_EQ(bag->m_curSelectedMaterial, PlayerData::m_bagData.getMaterialById(bag->m_curSelectedMaterial->m_idx));
    EXPECT_FALSE(cell(2).tappable) << "an empty cell does nothing";

    // With the time scale at 0, the slide only gets anywhere if it runs on unscaled time. The 30
    // steps below amount to half a second.
    engine::Time::setTimeScale(0);
    tap(*r.child(0));
    tap(*r.child(1));  // a second opening during the slide still comes to rest in place
    // The second tap starts the slide from the resting height again. If it took the raised height
    // of the first as its base, this would be rest + 1000.
    EXPECT_FLOAT_EQ(popup()->transform().localPosition().y, rest + 500);
    for (int i = 0; i < 30; ++i) eng.step(1.0f / 60);
    EXPECT_FLOAT_EQ(popup()->transform().localPosition().y, rest);
    bag->keyExitDetail();
    EXPECT_FALSE(bag->m_detailPanel->activeSelf());
    EXPECT_FALSE(bag->m_datailWeapon->activeSelf());
}

TEST_F(BagViewTest, TheDialogSlidesItsRootInAndClosesOnlyItself) {
    openBag();
    engine::GameObject* root = bag->m_RootBg.get();
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 500);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 0);
    // Turns false once the dialog is destroyed, so it can be tested at a moment when reading bag
    // might no longer be allowed.
    const engine::Ref<BagView> alive(bag);
    auto* other = kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_sleepView, nullptr);
    bag->keyExit();
    frames(1);
    EXPECT_TRUE(alive) << "another dialog lies on top: nothing closes";
    kro::UI::UIManager::DestoryView(other);
    // There is no frame between this and DestoryView() above, so the other dialog has to leave the
    // stack at once for the bag to count as topmost here.
    bag->keyExit();
    frames(1);
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), nullptr);
}

TEST_F(BagViewTest, BoughtSlotsRebuildTheGridOnceWhateverTheEnablingAndAClosedBagHearsNothing) {
    PlayerData::m_bagData.Slots(10);
    openBag();
    int reloads = 0;
    // The list asks for its number of cells when it is rebuilt, so counting the calls counts the
    // rebuilds. The handler returns the real number to leave the grid as it is.
    bag->m_listView->fCellNumber += [&] {
        ++reloads;
        return bag->ScrollCellNum();
    };
    // Switching off and on again would add a second listener if the view subscribed each time it
    // was enabled, and the broadcast below would then rebuild twice. The counter is reset
    // afterwards because the switching may itself cause a rebuild.
    bag->gameObject().setActive(false);
    bag->gameObject().setActive(true);
    reloads = 0;
    PlayerData::m_bagData.Slots(20);
    // Changing the number of slots doesn't touch the open grid; this event does.
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BagSlotChange);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(bag->m_normalSlot.size(), 20u);
    EXPECT_FALSE(cell(12).lock) << "a former locked cell is an empty slot now";
    EXPECT_TRUE(cell(20).lock);
    const engine::Ref<BagView> alive(bag);
    bag->keyExit();
    frames(1);
    ASSERT_FALSE(alive);
    kro::BroadcastCenter::BoradCast(GameData::BROADCAST_BagSlotChange);  // reaches no listener of it
}

TEST_F(BagViewTest, LockedCellsOpenTheShopExceptOnTheBoatAndInTheTutorial) {
    openHud();
    // Four slots fill row 0 exactly, so the first cell of row 1 is a locked one.
    PlayerData::m_bagData.Slots(4);
    openBag();
    for (const char* map : {"Prefabs/map/Boat", "Prefabs/map/Tutorial", "Prefabs/map/Seaside_01"}) {
        SCOPED_TRACE(map);
        engine::GameObject* m = eng.instantiate(map);
        // The rule depends on the map attached at the moment of the tap, so the same open bag can
        // be tried on all three. The one that opens the shop is last.
        control->attachMap(m->getComponent<MapScript>());
        cap.clear();
        tap(*row(1).child(0));
        const bool opens = std::string(map) == "Prefabs/map/Seaside_01";
        engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
        EXPECT_EQ(top != &bag->gameObject(), opens);
        if (opens) {
            EXPECT_NE(top->getComponent<StoreView>(), nullptr);
            kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_view_mainShopView, false);
        }
        // The old map goes away, with a frame to let it, before the next one is attached.
        eng.destroy(m);
        frames(1);
    }
}

TEST_F(BagViewTest, ForATeammateItShowsItsBlockGreysOutWeaponsItCannotHoldAndUsesTheWeaponVariant) {
    const MaterialData& gun = weapon();
    const MaterialData& other = item([&](const MaterialData& d) {
        return d.m_type == material_type::material_type_wuqi && d.m_Id != gun.m_Id && d.m_Id != 36;
    });
    auto* mateObject = eng.createObject("Mia");
    auto* mate = mateObject->addComponent<TeammateData>();
    mate->loadDataFromFile();  // read once, at once: the test sets the record from here on
    mate->m_weaponIdxs = {gun.m_Id};
    auto held = add(gun.m_Id, 1);
    add(other.m_Id, 1);
    // The teammate's record refers to the piece held by its own m_idx, while m_weaponIdxs lists
    // ids from the item table. The two must not be mixed.
    mate->m_serializData.m_curUsedWeaponIdx = held->m_idx;
    // The mode and the teammate are set through the callback so that they are in place when the
    // dialog first chooses its equipment block and greys out cells.
    openBag([&](BagView& b) {
        b.m_isRole = false;
        b.teamData.reset(mate);
    });
    EXPECT_FALSE(bag->m_equipRoot->activeSelf());
    EXPECT_TRUE(bag->m_teamEquipRoot->activeSelf());
    // Either weapon may come first, so the name decides: only the one listed in m_weaponIdxs can
    // be tapped.
    for (int32_t p = 0; p < 2; ++p) EXPECT_EQ(cell(p).tappable, cell(p).nameText == gun.m_Name) << p;
    bag->showDetail(held);
    // In this mode a weapon opens the second popup and the usual one stays closed, so its texts
    // have to be read from m_datailWeapon and not through popup().
    EXPECT_TRUE(bag->m_datailWeapon->activeSelf());
    EXPECT_FALSE(bag->m_detailPanel->activeSelf());
    EXPECT_EQ(textOf(bag->m_datailWeapon.get(), "root/bg/name"), gun.m_Name);
}

}  // namespace
