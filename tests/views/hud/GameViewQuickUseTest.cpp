// The HUD's quick-use bar on its real template: what it offers, what a tap eats, the choice in the
// spread list, and the list's toggles.
#include <gtest/gtest.h>

#include "views/hud/HudTest.h"

namespace {

class GameViewQuickUseTest : public testing_support::HudTest {
protected:
    static std::string cell(int k) { return "Canvas/quickUse/select/content/cell" + std::to_string(k); }
    // The icons the list's cells show, "" for a shown cell without one, "-" for a hidden cell.
    std::vector<std::string> cells() const {
        std::vector<std::string> out;
        for (int k = 0; k < 10; ++k)
            out.push_back(!shown(cell(k)) ? "-" : shown(cell(k) + "/icon") ? sprite(cell(k) + "/icon") : "");
        return out;
    }
    static std::string icon(int32_t id) { return kro::Common::GameData::m_materialData.at(id)->m_icon; }
    float listScale() const { return at("Canvas/quickUse/select")->transform().localScale().y; }
};

TEST_F(GameViewQuickUseTest, AwayTheBestFoodIsCurrentAndTheListOffersTheRestBestFirst) {
    auto& bag = PlayerData::m_bagData;
    bag.addMaterial(berries, 2, nullptr);
    bag.addMaterial(salve, 1, nullptr);
    bag.addMaterial(meat, 3, nullptr);
    view->flushQuickUseBtn(false);
    EXPECT_TRUE(shown("Canvas/quickUse/icon"));
    EXPECT_EQ(PlayerData::m_curQuickUseItem, meat);
    EXPECT_EQ(text("Canvas/quickUse/icon/Text"), "3");
    // Berries, then the salve; the third cell stays an empty frame, the others hide.
    const std::string berriesIcon = icon(berries), salveIcon = icon(salve);
    EXPECT_EQ(cells(), (std::vector<std::string>{berriesIcon, salveIcon, "", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(text(cell(0) + "/icon/Text"), "2");

    tap("Canvas/quickUse/select/content/cell1");  // a closed list does not take taps
    EXPECT_EQ(PlayerData::m_curQuickUseItem, meat);
    view->keySpread(at("Canvas/quickUse"));
    seconds(0.1f);
    tap(cell(1));
    EXPECT_EQ(PlayerData::m_curQuickUseItem, salve);
    EXPECT_EQ(cells(), (std::vector<std::string>{icon(meat), berriesIcon, "", "-", "-", "-", "-", "-", "-", "-"}));

    view->flushQuickUseBtn(true);  // at home: hidden, the choice kept
    EXPECT_FALSE(at("Canvas/quickUse")->activeSelf());
    EXPECT_EQ(PlayerData::m_curQuickUseItem, salve);
    bag.removeMateriaByData(meat, 3);
    bag.removeMateriaByData(berries, 2);
    view->flushQuickUseBtn(false);  // only a medicine left
    EXPECT_EQ(PlayerData::m_curQuickUseItem, salve);
}

TEST_F(GameViewQuickUseTest, ATapEatsTheCurrentItemAndTheBagPicksTheNext) {
    auto& bag = PlayerData::m_bagData;
    PlayerData::m_curHp = 100;
    PlayerData::m_curPower = 50;
    bag.addMaterial(berries, 1, nullptr);
    bag.addMaterial(meat, 1, nullptr);
    view->flushQuickUseBtn(false);
    PlayerData::m_curQuickUseItem = berries;
    view->updateQuickUseView();
    view->widgets().m_teachEatImg->setActive(true);
    tap("Canvas/quickUse");
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 112) << "12.9 HP add 12";
    EXPECT_FLOAT_EQ(PlayerData::getCurPower(), 60);
    EXPECT_EQ(text("Canvas/headicon/txt_hp"), "112/300") << "the head panel follows";
    EXPECT_FALSE(view->widgets().m_teachEatImg->activeSelf());
    EXPECT_EQ(bag.numOfMaterial(berries), 0);
    EXPECT_EQ(PlayerData::m_curQuickUseItem, meat) << "the last berries eaten: the best food left";
    EXPECT_EQ(sprite("Canvas/quickUse/icon"), icon(meat)) << "the controller refreshed the bar";
    tap("Canvas/quickUse");
    EXPECT_FLOAT_EQ(PlayerData::getCurPower(), 90);
    EXPECT_EQ(PlayerData::m_curQuickUseItem, -1);
    EXPECT_FALSE(shown("Canvas/quickUse/icon"));
    tap("Canvas/quickUse");  // nothing left to eat
    EXPECT_FLOAT_EQ(PlayerData::getCurPower(), 90);
}

// The list is rebuilt on every refresh, and an old cell never makes an item that is gone current, so
// no tap heals from goods the bag does not hold.
TEST_F(GameViewQuickUseTest, NothingIsOfferedOrEatenThatTheBagDoesNotHold) {
    auto& bag = PlayerData::m_bagData;
    bag.addMaterial(meat, 1, nullptr);
    bag.addMaterial(berries, 1, nullptr);
    view->flushQuickUseBtn(false);
    PlayerData::m_curQuickUseItem = -1;  // no current item: the list is still built
    view->updateQuickUseView();
    EXPECT_FALSE(shown("Canvas/quickUse/icon"));
    EXPECT_EQ(cells()[0], icon(meat));
    EXPECT_EQ(cells()[1], icon(berries));

    view->keySpread(at("Canvas/quickUse"));
    seconds(0.1f);
    control->attachHud(nullptr);  // the bar hears nothing of what follows
    bag.removeMateriaByData(berries, 1);
    tap(cell(1));  // the cell bound to the berries that are gone
    EXPECT_NE(PlayerData::m_curQuickUseItem, berries);
    EXPECT_EQ(cells()[1], "") << "the tap rebuilt the list";

    PlayerData::m_curQuickUseItem = berries;  // however it got there
    PlayerData::m_curHp = 100;
    view->updateQuickUseView();
    EXPECT_FALSE(shown("Canvas/quickUse/icon"));
    tap("Canvas/quickUse");
    EXPECT_FLOAT_EQ(PlayerData::getCurHp(), 100);
}

TEST_F(GameViewQuickUseTest, TheTogglesOpenAndCloseTheList) {
    PlayerData::m_bagData.addMaterial(meat, 1, nullptr);
    view->flushQuickUseBtn(false);
    engine::GameObject* arrowOf = at("Canvas/quickUse/btnSpare");
    const float arrowY = arrowOf->transform().localScale().y;
    view->keySpread(at("Canvas/quickUse"));
    EXPECT_TRUE(view->widgets().m_quickUseMask->activeSelf());
    EXPECT_FLOAT_EQ(arrowOf->transform().localScale().y, -arrowY);
    seconds(0.08f);
    EXPECT_FLOAT_EQ(listScale(), 1) << "open in 0.07 s";
    view->keySpread(at("Canvas/quickUse"));
    EXPECT_FALSE(view->widgets().m_quickUseMask->activeSelf());
    seconds(0.1f);
    EXPECT_GT(listScale(), 0);
    seconds(0.11f);
    EXPECT_FLOAT_EQ(listScale(), 0) << "closed in 0.2 s";
    EXPECT_FLOAT_EQ(arrowOf->transform().localScale().y, arrowY);

    view->keySpreadQuickUsedSelect(at("Canvas/quickUse"));  // on a closed list: it stays closed
    EXPECT_FALSE(view->widgets().m_quickUseMask->activeSelf());
    seconds(0.25f);
    EXPECT_FLOAT_EQ(listScale(), 0);
    view->keySpread(at("Canvas/quickUse"));
    view->keySpreadQuickUsedSelect(at("Canvas/quickUse"));  // the mask's tap settles and closes an opening list
    seconds(0.25f);
    EXPECT_FLOAT_EQ(listScale(), 0);
    EXPECT_FALSE(view->widgets().m_quickUseMask->activeSelf());
}

}  // namespace
