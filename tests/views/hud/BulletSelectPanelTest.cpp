// The ammunition loading panel in its three copies: the bag and the storehouse dialogs on their real
// templates, and the HUD's copy on a small host of its own. Clips of a stack's stack size, the unload
// cell, the content's fitter and height, where the list stands, loading over an earlier load, a bag
// without room, cells counted again at the tap, and where the HUD takes its rounds from.
#include <gtest/gtest.h>

#include "data/AmmoData.h"
#include "data/WeaponData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "state/ItemAttr.h"
#include "state/PlayerDataChangedEvent.h"
#include "views/hud/BulletSelectPanel.h"
#include "views/inventory/InventoryTest.h"

namespace {

using kro::attack_type;

// The HUD's copy, on a panel built as the HUD's template will build it.
class HudHost : public engine::Component, public BulletSelectPanel::Host {
public:
    // Stays null until hudHost() sets it, so the panel's methods may be called after that point
    // and not before.
    engine::Ref<engine::GameObject> m_panel;
    engine::TemplateRef m_cell{"Prefabs/view/BulletCell"};
    int refreshed = 0;
    std::vector<std::string> toasts;
    // The host hands itself over twice and is then called back through the overrides below. This
    // member is declared last, so the panel reference and the cell template are constructed before
    // it.
    BulletSelectPanel bullets{BulletSelectPanel::Copy_hud, *this, *this};

    engine::GameObject* bulletPanel() const override { return m_panel.get(); }
    const engine::TemplateRef& bulletCell() const override { return m_cell; }
    // Forwarded without any work of the host's own, so what a test sees after tapping a cell is
    // the shared panel's behaviour.
    void keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) override { bullets.keyEquipBullet(wpidx, mbId, num); }
    void keyPutOffBullet(int32_t idx) override { bullets.keyPutOffBullet(idx); }
    // Counts the notices instead of redrawing. The HUD's copy reports a change through this call,
    // while the bag and the storehouse send a slot broadcast.
    void bulletsChanged() override { ++refreshed; }
    void showBagFull(const std::string& text) override { toasts.push_back(text); }
};

// Fills the bag, the storehouse and the weapon slots directly, opens one of the three copies and
// taps its cells. The outcome is read from the slot, the two stocks and the number of slot
// broadcasts.
class BulletSelectPanelTest : public testing_support::InventoryTest {
protected:
    int slotEvents = 0;
    kro::BroadcastListener record = [this](const std::string&, kro::DataBundle* b) {
        // The same broadcast carries several kinds of change. Counting just typeSlots keeps
        // slotEvents at one for each load or unload that went through.
        if (PlayerDataChangedEvent::read(b).type == PlayerDataChangedEvent::typeSlots) ++slotEvents;
    };

    BulletSelectPanelTest() { kro::BroadcastCenter::addListener(GameData::BROADCAST_PlayerDataChanged, record); }
    // The listener captures this, so it has to be removed before the fixture is destroyed. A later
    // broadcast would otherwise write into a dead object.
    ~BulletSelectPanelTest() override { kro::BroadcastCenter::removeAllListenersByActions(record); }

    static const kro::Common::WeaponData& weaponFor(attack_type at) {
        // The pointer cast gives null for items that are not weapons, which skips them. Searching
        // by attack type keeps the tests free of fixed item ids.
        return dynamic_cast<const kro::Common::WeaponData&>(item([at](const MaterialData& d) {
            auto* w = dynamic_cast<const kro::Common::WeaponData*>(&d);
            return w && w->m_atkType == at;
        }));
    }
    // Lists the ids in the order of the item table. Tests take [0], [1] and so on as different
    // kinds of ammunition for the same weapon.
    static std::vector<int32_t> ammoFor(attack_type at) {
        std::vector<int32_t> ids;
        for (const auto& [id, d] : GameData::m_materialData)
            if (auto* a = dynamic_cast<const kro::Common::AmmoData*>(d.get()); a && a->m_atkType == at)
                ids.push_back(id);
        return ids;
    }
    static const MaterialData& def(int32_t id) { return *GameData::m_materialData.at(id); }
    // A weapon of the kind held in the slot.
    static void arm(int32_t slot, attack_type at) {
        auto& store = playerMaterialManager::Intance();
        store.AddMaterial(weaponFor(at).m_Id, 1);
        // AddMaterial is followed by a lookup, and the last entry of that id is taken as the one
        // just added. Arming three slots with the same kind of weapon thus uses a separate entry
        // for each.
        auto mb = store.AllMaterals().allOf(weaponFor(at).m_Id).back();
        ItemAttr::of(*mb)->m_isUsed = true;
        // The slot refers to the weapon by its own m_idx and not by m_Id, which all weapons of
        // that kind share.
        PlayerData::setUsedWeapon(slot, mb->m_idx, false);
    }
    // Writes the slot alone and takes nothing from the bag or the storehouse. Rounds that turn up
    // there later were put back by the panel.
    static void load(int32_t slot, int32_t id, int32_t n) {
        PlayerData::m_curUsedBullet[static_cast<size_t>(slot)] = id;
        PlayerData::setCurUsedBulletNum(slot, n);
    }
    // Gives the ammunition id and the rounds loaded. An unloaded slot reads as -1 and 0.
    static std::pair<int32_t, int32_t> slot(int32_t s) {
        return {PlayerData::m_curUsedBullet[static_cast<size_t>(s)], PlayerData::getCurUsedBulletNum(s)};
    }
    static engine::GameObject* list(engine::GameObject* panel) { return panel->find("bulletSelected"); }
    static engine::ui::RectTransform* content(engine::GameObject* panel) {
        return list(panel)->getComponent<engine::ui::ScrollRect>()->content();
    }
    static std::vector<engine::GameObject*> cells(engine::GameObject* panel) {
        std::vector<engine::GameObject*> out;
        // Cells of an earlier filling can remain children until their destruction is carried out.
        // Counting them would mix the old list with the new one.
        for (auto& c : content(panel)->gameObject().children())
            if (!c->isDestroying()) out.push_back(c.get());
        return out;
    }
    // The cells as the player reads them: the rounds of each clip, "unload" for the last cell.
    static std::vector<std::string> clips(engine::GameObject* panel) {
        std::vector<std::string> out;
        for (auto* c : cells(panel)) out.push_back(shown(c, "Text1") ? "unload" : textOf(c, "Text"));
        return out;
    }
    static int stars(engine::GameObject* c) {
        int n = 0;
        for (int j = 0; j < 5; ++j) n += shown(c, ("star" + std::to_string(j)).c_str()) ? 1 : 0;
        return n;
    }
    static int32_t inBag(int32_t id) { return PlayerData::m_bagData.numOfMaterial(id); }
    static int32_t inStore(int32_t id) { return playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(id); }
    std::vector<std::string> toastsOn(kro::UI::BaseUI& view) {
        std::vector<std::string> out;
        // A toast on its way out is skipped, so a test can tell a fresh toast from an earlier one
        // with the same text.
        for (auto& c : view.gameObject().find("Canvas")->children())
            if (c->name() == "toastText" && !c->isDestroying())
                out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }
    HudHost* hudHost() {
        auto* canvas = eng.createObject("hud");
        canvas->addComponent<engine::ui::Canvas>();
        auto* host = canvas->addComponent<HudHost>();
        auto* panel = eng.createObject("bullet_panel", canvas);
        auto* scroll = eng.createObject("bulletSelected", panel);
        engine::ui::RectTransform::of(*scroll).setSizeDelta({124, 180});
        auto* box = eng.createObject("Content", scroll);
        // The fitter is on the content from the start, because the panel switches it on or off
        // according to the ammunition on offer.
        box->addComponent<engine::ui::ContentSizeFitter>()->m_verticalFit = engine::ui::FitMode::preferredSize;
        scroll->addComponent<engine::ui::ScrollRect>()->m_content.reset(box);
        // The panel starts hidden, so it becomes visible just when the code under test opens it.
        panel->setActive(false);
        host->m_panel.reset(panel);
        return host;
    }
};

TEST_F(BulletSelectPanelTest, EachStackIsCutIntoClipsOfItsStackSizeAndALoadedSlotEndsWithTheUnloadCell) {
    arm(0, attack_type::attack_typ_fish);
    const auto baits = ammoFor(attack_type::attack_typ_fish);
    // Looks for a bait with a stack size of exactly 10, so the expected clips can be written as
    // plain numbers. The other bait is whichever of the first two is not this one.
    const int32_t ten = item([&](const MaterialData& d) {
                            return d.m_Capacity == 10 && std::find(baits.begin(), baits.end(), d.m_Id) != baits.end();
                        }).m_Id;
    const int32_t other = baits[0] == ten ? baits[1] : baits[0];
    const int32_t c = def(other).m_Capacity;
    PlayerData::m_bagData.addMaterial(ten, 25, nullptr);
    // Two full stacks and 7 more: with a stack size of 20 that is 47 rounds, cut into 20, 20 and
    // 7. The 25 of the first kind become 10, 10 and 5.
    PlayerData::m_bagData.addMaterial(other, 2 * c + 7, nullptr);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    engine::GameObject* panel = bag->m_selectedBulletPanel.get();

    bag->keyChangeBullet(0);
    EXPECT_TRUE(panel->activeSelf());
    const std::string full = std::to_string(c);
    EXPECT_EQ(clips(panel), (std::vector<std::string>{"10", "10", "5", full, full, "7"}));
    EXPECT_EQ(stars(cells(panel)[0]), def(ten).m_starNum);
    EXPECT_EQ(stars(cells(panel)[3]), def(other).m_starNum) << "each cell shows its own ammunition's stars";
    // Nothing is loaded yet, so there is no unload cell. It appears as the last cell once the slot
    // holds 3 rounds.
    EXPECT_FALSE(shown(cells(panel)[0], "Text1"));

    load(0, other, 3);
    bag->keyChangeBullet(0);
    // The panel was filled a second time while open. One frame lets the cells of the first filling
    // go.
    frames(1);
    ASSERT_EQ(clips(panel).back(), "unload");
    engine::GameObject* unload = cells(panel).back();
    EXPECT_FALSE(shown(unload, "Image") || shown(unload, "Text") || stars(unload) > 0);
    bag->keyDisBulletSelectPanel();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BulletSelectPanelTest, TheContentGrowsWithItsCellsOnlyForMoreThanThreeKinds) {
    arm(0, attack_type::attack_typ_arrow);
    const auto arrows = ammoFor(attack_type::attack_typ_arrow);
    // The loop below uses indexes 0 to 3, so the test stops here if the item table has fewer than
    // four kinds of arrows.
    ASSERT_GE(arrows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) PlayerData::m_bagData.addMaterial(arrows[i], 1, nullptr);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    auto* fitter =
        content(bag->m_selectedBulletPanel.get())->gameObject().getComponent<engine::ui::ContentSizeFitter>();
    bag->keyChangeBullet(0);
    EXPECT_TRUE(fitter->enabled());
    // Taking away the fourth kind brings the count to three, while 100 more of the first kind add
    // cells. The fitter must go off by kinds, not by the number of cells.
    PlayerData::m_bagData.removeMateriaByData(arrows[3], 1);
    PlayerData::m_bagData.addMaterial(arrows[0], 100, nullptr);  // more cells, three kinds
    load(0, arrows[1], 1);
    bag->keyChangeBullet(0);
    EXPECT_FALSE(fitter->enabled());
    auto* cellsShown = content(bag->m_selectedBulletPanel.get());
    EXPECT_GT(cells(bag->m_selectedBulletPanel.get()).size(), 5u);
    // With the fitter off, the content's height has to come from the panel itself. If it were
    // lower than the layout needs, the last cells would lie out of reach of the scrolling.
    EXPECT_GE(cellsShown->rect().height,
              cellsShown->gameObject().getComponent<engine::ui::VerticalLayoutGroup>()->preferredHeight())
        << "the last clips and the unload cell can still be scrolled to";
}

TEST_F(BulletSelectPanelTest, TheListStandsBesideItsSlotInEachCopyAndTheStorehouseSizesItsContent) {
    for (int32_t s = 0; s < 3; ++s) arm(s, attack_type::attack_typ_arrow);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    engine::GameObject* bagList = list(bag->m_selectedBulletPanel.get());
    for (int32_t s = 0; s < 3; ++s) {
        bag->keyChangeBullet(s);
        // Each slot moves the list 80 down: 101, 21 and -59 in the bag. The storehouse starts at
        // 110 instead, giving 110, 30 and -50.
        EXPECT_FLOAT_EQ(bagList->transform().localPosition().y, 101.0f - 80 * static_cast<float>(s));
    }
    bag->keyExit();
    frames(1);

    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    engine::GameObject* panel = store->m_selectedBulletPanel.get();
    store->keyChangeBullet(0);
    // The storehouse holds the weapons but no arrows yet. Without a cell the content has a height
    // of 180.
    EXPECT_FLOAT_EQ(content(panel)->rect().height, 180) << "nothing fits";
    const int32_t arrow = ammoFor(attack_type::attack_typ_arrow)[0];
    // One round more than a stack makes two cells, a full clip and a clip of 1, which is the 2 in
    // the height below.
    playerMaterialManager::Intance().AddMaterial(arrow, def(arrow).m_Capacity + 1);
    for (int32_t s = 0; s < 3; ++s) {
        store->keyChangeBullet(s);
        EXPECT_FLOAT_EQ(list(panel)->transform().localPosition().y, 110.0f - 80 * static_cast<float>(s));
    }
    const float cell = engine::ui::RectTransform::of(*cells(panel)[0]).rect().height;
    // Each cell counts with 4 of spacing, and 10 are added once. Two cells 60 high would need 2 *
    // 64 + 10 = 138.
    EXPECT_FLOAT_EQ(content(panel)->rect().height, 2 * (cell + 4) + 10);

    HudHost* hud = hudHost();
    for (int32_t s = 0; s < 3; ++s) {
        hud->bullets.keyChangeBullet(s);
        // The HUD's list moves sideways instead of down: x is -105, 0 and 105 for the three slots.
        EXPECT_FLOAT_EQ(list(hud->m_panel.get())->transform().localPosition().x, 105.0f * static_cast<float>(s) - 105);
    }
}

TEST_F(BulletSelectPanelTest, LoadingPutsTheEarlierLoadBackFirstSoTheSlotHoldsExactlyTheClip) {
    arm(0, attack_type::attack_typ_arrow);
    const auto arrows = ammoFor(attack_type::attack_typ_arrow);
    const int32_t a = arrows[0], b = arrows[1], clip = def(a).m_Capacity;
    PlayerData::m_bagData.addMaterial(a, clip + 5, nullptr);
    load(0, a, 8);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    bag->keyChangeBullet(0);
    tap(*cells(bag->m_selectedBulletPanel.get())[0]);
    EXPECT_EQ(slot(0), std::make_pair(a, clip));
    // The 8 loaded rounds return before the clip is taken. With a stack size of 20 the bag goes
    // from 25 to 33 and then to 13, and the slot holds 20, not 28.
    EXPECT_EQ(inBag(a), clip + 5 + 8 - clip);
    EXPECT_EQ(slotEvents, 1);
    EXPECT_FALSE(bag->m_selectedBulletPanel->activeSelf());
    bag->keyExit();
    frames(1);

    // The bag is emptied so that the check at the end can show that neither the returned nor the
    // taken rounds passed through it.
    PlayerData::m_bagData.clear();
    playerMaterialManager::Intance().AddMaterial(a, clip * 2);
    load(0, b, 5);
    // Read beforehand, so the 5 returned rounds are checked as a difference whatever the
    // storehouse already held of this kind.
    const int32_t bBefore = inStore(b);
    auto* store = open<StoreHouse>(kro::UI::ui_view_dialg_storehouse);
    store->keyChangeBullet(0);
    tap(*cells(store->m_selectedBulletPanel.get())[0]);
    EXPECT_EQ(slot(0), std::make_pair(a, clip));
    EXPECT_EQ(inStore(a), clip);
    EXPECT_EQ(inStore(b), bBefore + 5);
    EXPECT_EQ(inBag(a), 0) << "the storehouse never touches the bag";
    EXPECT_EQ(slotEvents, 2);
}

TEST_F(BulletSelectPanelTest, ABagWithoutRoomForTheEarlierLoadKeepsEverythingAndSaysSo) {
    arm(0, attack_type::attack_typ_arrow);
    const auto arrows = ammoFor(attack_type::attack_typ_arrow);
    const int32_t a = arrows[0], b = arrows[1];
    // The single bag slot is taken by the first kind, so the 5 loaded rounds of the other kind
    // have nowhere to go. The new clip must then not be taken either, or those 5 would be lost.
    PlayerData::m_bagData.Slots(1);
    PlayerData::m_bagData.addMaterial(a, 10, nullptr);
    load(0, b, 5);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    bag->keyChangeBullet(0);
    tap(*cells(bag->m_selectedBulletPanel.get())[0]);
    EXPECT_EQ(toastsOn(*bag), std::vector<std::string>{"The bag is full!"});
    EXPECT_EQ(slot(0), std::make_pair(b, 5));
    EXPECT_EQ(inBag(a), 10);
    EXPECT_FALSE(bag->m_selectedBulletPanel->activeSelf());
    seconds(2.2f);  // the toast has gone: the same one may show again
    // Unloading needs the same room and is refused in the same way, with the toast and an
    // unchanged slot.
    bag->keyPutOffBullet(0);
    EXPECT_EQ(toastsOn(*bag), std::vector<std::string>{"The bag is full!"});
    EXPECT_EQ(slot(0), std::make_pair(b, 5));
    // A refused load or unload is no change, so no slot broadcast is sent for it.
    EXPECT_EQ(slotEvents, 0);
}

TEST_F(BulletSelectPanelTest, ACellCountsItsRoundsAgainWhenTapped) {
    arm(0, attack_type::attack_typ_arrow);
    const int32_t a = ammoFor(attack_type::attack_typ_arrow)[0], clip = def(a).m_Capacity;
    PlayerData::m_bagData.addMaterial(a, 2 * clip + 1, nullptr);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    bag->keyChangeBullet(0);
    // The cells are collected once and kept, because the first tap closes the panel and the second
    // cell is tapped after that.
    const auto bound = cells(bag->m_selectedBulletPanel.get());
    // Of 2 * clip + 1 rounds, 3 remain. The first cell was filled for a whole clip, but its tap
    // loads these 3 and empties the bag.
    PlayerData::m_bagData.removeMateriaByData(a, 2 * clip - 2);  // used elsewhere while the panel was open
    tap(*bound[0]);
    EXPECT_EQ(slot(0), std::make_pair(a, 3)) << "no more than the bag still held";
    EXPECT_EQ(inBag(a), 0);
    tap(*bound[1]);
    EXPECT_EQ(slot(0), std::make_pair(a, 3)) << "none left: nothing changes";
    // The second cell finds nothing left. It leaves the 3 loaded rounds in place and logs a
    // warning, rather than unloading the slot.
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no rounds"}));
}

TEST_F(BulletSelectPanelTest, UnloadingClosesThePanelAndTellsAlsoWhenNothingWasLoaded) {
    arm(0, attack_type::attack_typ_arrow);
    const int32_t a = ammoFor(attack_type::attack_typ_arrow)[0];
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    bag->keyChangeBullet(0);
    EXPECT_TRUE(bag->m_selectedBulletPanel->activeSelf());
    bag->keyPutOffBullet(0);
    EXPECT_FALSE(bag->m_selectedBulletPanel->activeSelf());
    // The broadcast goes out although the slot was already empty, so listeners must cope with a
    // notice that brings no new values.
    EXPECT_EQ(slotEvents, 1);
    load(0, a, 12);
    bag->keyPutOffBullet(0);
    EXPECT_EQ(slot(0), std::make_pair(-1, 0));
    EXPECT_EQ(inBag(a), 12);
    EXPECT_EQ(slotEvents, 2);
}

TEST_F(BulletSelectPanelTest, TheHudTakesFromTheStorehouseAtHomeAndFromTheBagAwayAndTellsNobody) {
    arm(0, attack_type::attack_typ_arrow);
    const int32_t a = ammoFor(attack_type::attack_typ_arrow)[0], clip = def(a).m_Capacity;
    playerMaterialManager::Intance().AddMaterial(a, clip);
    PlayerData::m_bagData.addMaterial(a, clip, nullptr);
    load(0, a, 5);
    HudHost* hud = hudHost();
    // On this map the HUD counts as being at home. Bag and storehouse hold a clip each, yet the
    // list shows one clip and the unload cell, as just the storehouse is read.
    control->setCurMap("CaveOut");
    hud->bullets.keyChangeBullet(0);
    EXPECT_EQ(clips(hud->m_panel.get()), (std::vector<std::string>{std::to_string(clip), "unload"}));
    tap(*cells(hud->m_panel.get())[0]);
    EXPECT_EQ(slot(0), std::make_pair(a, clip));
    // The 5 loaded rounds go into the storehouse and a clip comes out: clip + 5 - clip = 5.
    EXPECT_EQ(inStore(a), 5);
    EXPECT_EQ(inBag(a), clip) << "at home the bag is not touched";
    EXPECT_EQ(hud->refreshed, 1);

    // Away from home the same panel works on the bag. The clip loaded from the storehouse is
    // unloaded into the bag, which then holds two.
    control->setCurMap("CaveOutSide");
    hud->bullets.keyPutOffBullet(0);
    EXPECT_EQ(inBag(a), 2 * clip);
    EXPECT_EQ(hud->refreshed, 2);
    // Both changes reached the host through bulletsChanged(), counted as 2, and neither was
    // broadcast.
    EXPECT_EQ(slotEvents, 0);
}

TEST_F(BulletSelectPanelTest, ASlotWithoutAWeaponOpensNothing) {
    // Arrows are in the bag, so an empty panel cannot be explained by missing ammunition.
    PlayerData::m_bagData.addMaterial(ammoFor(attack_type::attack_typ_arrow)[0], 5, nullptr);
    auto* bag = open<BagView>(kro::UI::ui_view_dialg_bag);
    bag->keyChangeBullet(1);
    // Slots run from 0 to 2 in these tests. An index of 3 must be turned away as quietly as slot
    // 1, which has no weapon.
    bag->keyChangeBullet(3);
    EXPECT_FALSE(bag->m_selectedBulletPanel->activeSelf());
    EXPECT_TRUE(cells(bag->m_selectedBulletPanel.get()).empty());
}

}  // namespace
