// The HUD's copy of the ammunition loading panel on the real HUD template: each slot's ammunition button
// opens the panel beside its slot with the clips of the bag's arrows (the storehouse's at home), a tap on
// a clip loads it and the slot shows it, and the attack lesson's overlay points at the first clip until
// one is loaded.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "story/GuidView.h"
#include "views/hud/HudTest.h"

namespace {

class GameViewBulletsTest : public testing_support::HudTest {
protected:
    static constexpr const char* kPanel = "Canvas/bullet_panel";

    GameViewBulletsTest() {
        kro::Common::GameData::m_materialData.at(arrow)->m_Capacity = 10;
        for (int32_t slot : {0, 1, 2}) arm(slot, bow);
        view->updateWeaponUI();
    }
    std::vector<engine::GameObject*> cells() const {
        std::vector<engine::GameObject*> out;
        auto* scroll = at(std::string(kPanel) + "/bulletSelected")->getComponent<engine::ui::ScrollRect>();
        for (auto& c : scroll->content()->gameObject().children())
            if (!c->isDestroying()) out.push_back(c.get());
        return out;
    }
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (auto* c : cells())
            out.push_back(c->find("Text1")->activeSelf() ? "unload"
                                                         : c->find("Text")->getComponent<engine::ui::Text>()->text());
        return out;
    }
    float listX() const { return at(std::string(kPanel) + "/bulletSelected")->transform().localPosition().x; }
};

TEST_F(GameViewBulletsTest, EachSlotsButtonOpensTheClipsBesideItsSlotAndATapLoadsOne) {
    PlayerData::m_bagData.addMaterial(arrow, 25, nullptr);
    for (auto [slot, x] : {std::pair{0, -105.0f}, std::pair{1, 0.0f}, std::pair{2, 105.0f}}) {
        tap("Canvas/Image_wpbg/btnWp" + std::to_string(slot) + "/bulletbtn");
        EXPECT_TRUE(shown(kPanel)) << slot;
        EXPECT_FLOAT_EQ(listX(), x) << slot;
        EXPECT_EQ(clips(), (std::vector<std::string>{"10", "10", "5"})) << slot;
        view->keyDisBulletSelectPanel();
        EXPECT_FALSE(shown(kPanel));
    }

    view->keyChangeBullet(1);
    frames(1);
    cells()[1]->getComponent<engine::ui::Button>()->onClick().invoke();
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(PlayerData::m_curUsedBullet[1], arrow);
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(1), 10);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(arrow), 15);
    EXPECT_EQ(text("Canvas/Image_wpbg/btnWp1/bulletbtn/Text"), "10");

    view->keyChangeBullet(1);
    frames(1);
    EXPECT_EQ(clips(), (std::vector<std::string>{"10", "5", "unload"}));
    cells().back()->getComponent<engine::ui::Button>()->onClick().invoke();
    EXPECT_EQ(PlayerData::m_curUsedBullet[1], -1);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(arrow), 25);
    EXPECT_FALSE(shown("Canvas/Image_wpbg/btnWp1/bulletbtn/Text"));
}

TEST_F(GameViewBulletsTest, TheAttackLessonPointsAtTheFirstClipAndEndsWhenOneIsLoaded) {
    PlayerData::m_bagData.addMaterial(arrow, 12, nullptr);
    view->teachOpenBag();  // a lesson's overlay open over the HUD
    auto* guide = view->teachPanel()->getComponent<GuidView>();

    view->keyChangeBullet(0);
    ASSERT_EQ(cells().size(), 2u);
    EXPECT_EQ(guide->mTarget.get(), cells()[0]);
    EXPECT_FALSE(guide->mTxtPanel->activeSelf());
    view->keyEquipBullet(0, arrow, 10);
    EXPECT_EQ(view->teachPanel(), nullptr);
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), 10);
}

}  // namespace
