// The storehouse dialog on its real template: the five kind pages and the counter, one cell per instance
// with its whole count, the page tabs, the repair lesson on every popup opening, and the opening for the
// teammate talked to.
#include <gtest/gtest.h>

#include "data/AmmoData.h"
#include "engine/scene/Time.h"
#include "state/ItemAttr.h"
#include "support/PlayLayer.h"
#include "views/inventory/InventoryTest.h"
#include "views/inventory/ItemCell.h"
#include "views/inventory/ItemDetailPopup.h"

namespace {

using kro::material_type;

// Fills the player's stores from the real item table, opens the storehouse and compares its page
// lists, cells, tabs, popup and teammate view with what was put in. Items go in through own, the
// dialog sorts them into one list per page in m_materials, and the list view draws the current
// page four cells to a row. When a test adds items to an open dialog it calls FillData again
// before it looks at the rows. Most checks use the player's view, with m_isRole set; the last test
// reaches the teammate's view through the control instead.
class StoreHouseTest : public testing_support::InventoryTest {
protected:
    StoreHouse* store = nullptr;

    StoreHouse* openStore() {
        store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse, [](StoreHouse& s) { s.m_isRole = true; });
        return store;
    }
    // Asks the dialog for the row in the way its list does, so a test can read a row without
    // scrolling to it.
    engine::GameObject& row(int32_t r) { return *store->scrollListItem(store->m_listView.get(), r); }
    // Cells are numbered across the page, four to a row: p = 5 is row 5 / 4 = 1, child 5 % 4 = 1.
    Cell cell(int32_t p) { return read(*row(p / 4).child(static_cast<size_t>(p % 4))); }
    static void wear(const std::shared_ptr<MaterialBase>& mb) { ItemAttr::of(*mb)->m_isUsed = true; }
    // Reads the dialog's lists and not its widgets, giving one name per entry in the order they
    // are held; an item owned twice as separate pieces appears twice.
    std::vector<std::string> page(Page_idx p) const {
        std::vector<std::string> names;
        for (const auto& mb : store->m_materials.at(p)) names.push_back(mb->definition()->m_Name);
        return names;
    }
    static const MaterialData& ammo(kro::attack_type at) {
        return item([at](const MaterialData& d) {
            // The cast gives null for anything that is not ammunition, so the attack type is read
            // after that check.
            auto* a = dynamic_cast<const kro::Common::AmmoData*>(&d);
            return a && a->m_atkType == at;
        });
    }
};

TEST_F(StoreHouseTest, EveryOwnedItemGoesToThePageOfItsKindAndTheCounterCountsWhatIsWornToo) {
    const MaterialData& gun = item(kind(material_type::material_type_wuqi));
    const MaterialData& cap = item(kind(material_type::material_type_equip_cap));
    const MaterialData& food = item(kind(material_type::material_type_shiwu));
    const MaterialData& herb = item(kind(material_type::material_type_yaoji));
    const MaterialData& stone = item(kind(material_type::material_type_base));
    const MaterialData& arrow = ammo(kro::attack_type::attack_typ_arrow);
    const MaterialData& bait = ammo(kro::attack_type::attack_typ_fish);
    own(gun.m_Id, 2);
    // A third gun, but worn: it must be missing from the weapons page and still be counted.
    wear(own(gun.m_Id, 1));
    own(cap.m_Id, 1);
    wear(own(cap.m_Id, 1));
    own(food.m_Id, 4);
    own(herb.m_Id, 3);
    own(stone.m_Id, 25);
    own(arrow.m_Id, 30);
    own(bait.m_Id, 6);
    // Blueprints and task goods are owned but belong to none of the five pages. The pages are
    // compared as whole lists, so a stray entry would fail the test.
    own(item(kind(material_type::material_type_tuzhi)).m_Id, 1);
    own(item(kind(material_type::material_type_teshu)).m_Id, 2);
    openStore();

    using Names = std::vector<std::string>;
    auto sortedByStars = [](Names names, std::vector<int32_t> stars) {
        // Names with their stars, in walk order: ascending stars, equal ones in walk order.
        std::vector<size_t> order(names.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Indices are sorted in place of names because the stars sit in a separate list. With
        // stars {3, 3, 1} the order {0, 1, 2} becomes {2, 0, 1}, so the arrow comes before both
        // guns. The sort must be stable to keep equal stars in walk order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return stars[a] < stars[b]; });
        Names out;
        for (size_t i : order) out.push_back(names[i]);
        return out;
    };
    EXPECT_EQ(page(Page_idx_wq),
              sortedByStars({gun.m_Name, gun.m_Name, arrow.m_Name}, {gun.m_starNum, gun.m_starNum, arrow.m_starNum}))
        << "weapons not worn, and ammunition";
    EXPECT_EQ(page(Page_idx_zb), Names{cap.m_Name});
    EXPECT_EQ(page(Page_idx_sw), Names{food.m_Name});
    EXPECT_EQ(page(Page_idx_yc), Names{herb.m_Name});
    EXPECT_EQ(page(Page_idx_qt), sortedByStars({stone.m_Name, bait.m_Name}, {stone.m_starNum, bait.m_starNum}))
        << "other goods, and fishing bait";
    // The sum is 73. The 3 and the 2 at the front include the worn gun and the worn cap, and
    // stacks count by their pieces, not by their cells.
    const int32_t owned = 3 + 2 + 4 + 3 + 25 + 30 + 6;  // blueprints and task goods do not count
    EXPECT_EQ(store->m_numText->text(), "(" + std::to_string(owned) + ")");
}

TEST_F(StoreHouseTest, RowsFollowThePageAndACellShowsItsCountOnlyAboveOne) {
    const MaterialData& gun = item(kind(material_type::material_type_wuqi));
    const MaterialData& stone = item(kind(material_type::material_type_base));
    openStore();
    EXPECT_EQ(store->ScrollCellNum(), 0) << "an empty page has no rows";
    // Added first, so among guns with equal stars it stays in cell 0, where the half-full bar is
    // looked for below.
    auto halfWorn = own(gun.m_Id, 1);
    ItemAttr::of(*halfWorn)->m_curDurability = ItemCell::fullDurability(gun) / 2;
    own(gun.m_Id, 4);
    store->FillData();
    store->m_listView->reloadData();
    // Five guns at four to a row need two rows: cell 4 opens the second, and cells 5 to 7 are
    // there but must stay blank and not react to a tap.
    EXPECT_EQ(store->ScrollCellNum(), 2);
    EXPECT_TRUE(cell(4).icon);
    for (int32_t p = 5; p < 8; ++p) EXPECT_FALSE(cell(p).icon || cell(p).name || cell(p).tappable) << p;
    EXPECT_TRUE(cell(0).bar);
    EXPECT_FALSE(cell(0).count) << "a single piece shows no number";
    EXPECT_FLOAT_EQ(cell(0).fill, 0.5f);

    own(stone.m_Id, 25);
    store->FillData();
    store->keyPage(Page_idx_qt);
    EXPECT_EQ(store->ScrollCellNum(), 1);
    EXPECT_TRUE(cell(0).count);
    EXPECT_EQ(cell(0).countText, "25") << "one cell holds the whole stack";
    EXPECT_FALSE(cell(0).bar);
}

TEST_F(StoreHouseTest, ATabShowsItsPageAndATapOnTheTabOnShowChangesNothing) {
    own(item(kind(material_type::material_type_shiwu)).m_Id, 2);
    openStore();
    auto sprite = [&](int p) {
        return store->mpageBtns[static_cast<size_t>(p)]->gameObject().getComponent<engine::ui::Image>()->sprite();
    };
    EXPECT_EQ(store->m_curPageIdx, Page_idx_wq);
    store->keyPage(Page_idx_sw);
    EXPECT_EQ(sprite(Page_idx_wq), store->m_spBtnNormal);
    EXPECT_EQ(sprite(Page_idx_sw), store->m_spBtnSelected);
    // The row object serves as the mark of a reload: if it is still the same one after the second
    // tap, the list was left alone. The assertion below keeps two null pointers from passing as
    // equal.
    engine::GameObject* shownRow = store->m_listView->getCellAtIdx(0);
    ASSERT_NE(shownRow, nullptr);
    store->keyPage(Page_idx_sw);
    frames(1);
    EXPECT_EQ(store->m_listView->getCellAtIdx(0), shownRow) << "no reload";
    // Past the last of the five pages, so the request is ignored and the current page stays.
    store->keyPage(7);
    EXPECT_EQ(store->m_curPageIdx, Page_idx_sw);
}

TEST_F(StoreHouseTest, EveryOpeningOfTheRepairItemsPopupStartsTheLessonAndThePopupFollowsTheTimeScale) {
    auto axe = own(36, 1);
    openStore();
    tap(*row(0).child(0));
    EXPECT_TRUE(store->isExeuatTeach);
    // The flag is cleared by hand so that the next opening has to set it again; a leftover true
    // would prove nothing.
    store->isExeuatTeach = false;
    store->keyDetail(axe);  // as from the character panel
    EXPECT_TRUE(store->isExeuatTeach);
    EXPECT_EQ(store->m_curSelectedMaterial, axe);

    engine::GameObject* box = store->m_detailPanel->find("bg");
    // Half a second lets the opening movement finish, so the height read next is the resting one.
    seconds(0.5f);
    const float rest = box->transform().localPosition().y;
    engine::Time::setTimeScale(0);
    store->keyDetail(axe);
    // 30 steps of 1/60 s make the same half second that was enough before. With the time scale at
    // 0 the box must still be at its starting point, 500 above its rest.
    for (int i = 0; i < 30; ++i) eng.step(1.0f / 60);
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, rest + 500) << "paused with the game";
    // The scale is global, so it has to go back to 1 for the movement to finish here and for the
    // tests that follow.
    engine::Time::setTimeScale(1);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, rest);
    // With the repair lesson completed, opening the popup must no longer start it.
    PlayerData::completeTeach(kro::teachIdx_Repair);
    store->isExeuatTeach = false;
    store->keyDetail(axe);
    EXPECT_FALSE(store->isExeuatTeach);
}

TEST_F(StoreHouseTest, TheTeammateTalkedToGetsItsOwnPageWithTheGiveLabelAndWeaponsItCanHold) {
    const MaterialData& gun = item(kind(material_type::material_type_wuqi));
    const MaterialData& other = item(
        [&](const MaterialData& d) { return d.m_type == material_type::material_type_wuqi && d.m_Id != gun.m_Id; });
    const MaterialData& food = item(kind(material_type::material_type_shiwu));
    own(gun.m_Id, 1);
    own(other.m_Id, 1);
    auto meal = own(food.m_Id, 2);
    GameView* hud = openHud();
    // The team panel is switched on first, so finding it hidden later shows that opening the
    // storehouse closed it.
    hud->widgets().m_teamPancel->setActive(true);

    control->ShowStoreHouse();
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), &hud->gameObject()) << "nobody is being talked to";
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no teammate"}));

    auto* mate = eng.createObject("Mia")->addComponent<TeammateData>();
    mate->loadDataFromFile();  // read once, at once: the test sets the record from here on
    // The teammate can hold the first gun but not the other weapon, so exactly one of the two
    // cells may be tapped.
    mate->m_weaponIdxs = {gun.m_Id};
    control->teammates().setTalkPartner(&mate->gameObject());
    control->ShowStoreHouse();
    // The control opened this dialog, not openStore, so the fixture's pointer has to be taken from
    // the current view before cell can be used.
    store = dynamic_cast<StoreHouse*>(kro::UI::UIManager::GetCurrViewObj()->getComponent<kro::UI::BaseUI>());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(hud->widgets().m_teamPancel->activeSelf());
    frames(1);
    EXPECT_FALSE(store->m_isRole);
    EXPECT_EQ(store->m_teamData.get(), mate);
    EXPECT_TRUE(store->m_teamEquipRoot->activeSelf());
    EXPECT_FALSE(store->m_equipRoot->activeSelf());
    EXPECT_FALSE(store->m_otherBut->activeSelf()) << "the fifth page is the player's";
    // Which weapon comes first depends on their stars, so each cell is judged by the name it shows
    // and not by its position.
    for (int32_t p = 0; p < 2; ++p) EXPECT_EQ(cell(p).tappable, cell(p).nameText == gun.m_Name) << p;
    store->keyDetail(meal);
    engine::GameObject* bg = store->m_detailPanel->find("bg");
    EXPECT_EQ(textOf(bg, "btn_use/Text"), "Give");
    EXPECT_TRUE(shown(bg, "btn_remove"));
    EXPECT_FALSE(shown(bg, "btn_remove_center"));
    store->keyExit();
    frames(1);
    EXPECT_EQ(kro::UI::UIManager::GetCurrViewObj(), &hud->gameObject());
}

}  // namespace
