// The ship cinematic on its real templates and the prologue's two map switches it leads to: onto the
// boat after its first use, ending once however it ends, and to the first landing after its second use
// with the player's kit taken away; and the UI skeleton that removes itself after one pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/UISkeleton.h"
#include "state/playerMaterialManager.h"
#include "story/StartCinemaPlayer.h"
#include "story/StartCinemaView2.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"
#include "world/WorldTest.h"

namespace {

// Instantiates the ship cinematic's two templates in a running game and checks the map switch that
// each one ends in, then plays a UI skeleton once to see its object go. The constructor brings the
// game to the tutorial map before each test, so a test only has to make a template by its path and
// step time with frames and seconds. A view that removes itself is held through engine::Ref, which
// turns false when its object is gone and can still be asked afterwards.
class StartCinemaView2Test : public testing_support::WorldTest {
protected:
    StartCinemaView2Test() {
        unlock({"Prefabs/map/Seaside_01"});  // as a fresh player state has it: the tutorial map comes first
        control->InitGame();
        untilRunning();
    }
    StartCinemaView2* make(const char* path) { return eng.instantiate(path)->getComponent<StartCinemaView2>(); }
    // A map on its way out can still be among the roots, so roots being destroyed are left out;
    // otherwise a finished switch could count two maps.
    int mapsInScene() const {
        int n = 0;
        for (auto& r : eng.roots())
            if (r->getComponent<MapScript>() && !r->isDestroying()) ++n;
        return n;
    }
};

TEST_F(StartCinemaView2Test, TheFirstUseLeadsOntoTheBoatOnceHoweverItEnds) {
    ASSERT_EQ(control->curMap(), "Tutorial");
    engine::Ref<StartCinemaView2> ship(make("Prefabs/view/StartCinemaView3"));
    frames(1);
    EXPECT_FALSE(testing_support::hudOf(control)->gameObject().find("Canvas")->activeSelf())
        << "the HUD's controls are hidden";
    EXPECT_FALSE(testing_support::hudOf(control)->widgets().m_minMapBtn->interactable());
    // Three ends compete here: two skips at 13.5 s and the animation's own end, which the 0.6 s
    // after them reach. Only one may change the map.
    seconds(13.5f);
    ship->Skip();
    ship->Skip();
    seconds(0.6f);  // the animation ends within the second that is left
    EXPECT_EQ(control->curMap(), "Boat");
    EXPECT_EQ(mapsInScene(), 1) << "one map change";
    const auto& maps = PlayerData::m_curUnlockMap;
    // The setup unlocked only Seaside_01, so this entry was added since; a second one would mean
    // that the switch ran twice.
    EXPECT_EQ(std::count(maps.begin(), maps.end(), "Prefabs/map/Tutorial"), 1);
    EXPECT_EQ(control->playerControl()->transform().position(), control->mapScript()->getSpawnPosition(0));
    seconds(0.5f);
    EXPECT_FALSE(ship) << "gone a second after its end";
}

TEST_F(StartCinemaView2Test, TheSecondUseFadesInAndLandsThePlayerWithoutHisKit) {
    // Goes straight to the boat, where the second use begins, without playing the first cinematic.
    control->changeMapTech2();
    frames(2);
    kro::Global::m_isInTeach = true;
    // Each value set from here on differs from the one expected after the landing, such as power
    // 15 against 70, so an untouched state fails every check.
    PlayerData::m_curHp = 120;
    PlayerData::m_curPower = 15;
    PlayerData::m_curUsedWp = {3, 4, -1};
    PlayerData::m_curUsedBullet = {103, -1, -1};
    PlayerData::m_curUsedBulletNum = {12, 0, 0};
    PlayerData::m_curUsedWpIdx = 0;
    PlayerData::m_bagData.Slots(10);
    PlayerData::m_bagData.addMaterial(9, 3, nullptr);
    playerMaterialManager::Intance().AddMaterial(9, 2);
    GameView& hud = *testing_support::hudOf(control);
    // Switched off by hand so that the check after the landing proves that they are switched on
    // again.
    for (auto* button : {hud.widgets().m_headBut.get(), hud.widgets().m_shopBut.get()}) button->setInteractable(false);
    engine::Ref<StartCinemaView2> ship(make("Prefabs/view/StartCinemaView2"));
    EXPECT_FALSE(ship->m_canves->activeSelf());
    EXPECT_FALSE(ship->m_skele->enabled());
    // The waits add up to 1.6, 8.1, 13.6 and 15.6 s since the cinematic was made; its end has to
    // fall between the last two.
    seconds(1.6f);
    EXPECT_TRUE(ship->m_canves->activeSelf()) << "shown once the fade is over";
    EXPECT_TRUE(ship->m_skele->enabled());
    EXPECT_FALSE(ship->m_skipbut->activeSelf());
    seconds(6.5f);
    EXPECT_TRUE(ship->m_skipbut->activeSelf()) << "the skip button after 8 s";
    seconds(5.5f);
    EXPECT_FALSE(control->isSwitchingMap()) << "the animation starts after the fade";
    seconds(2);
    ASSERT_TRUE(control->isSwitchingMap()) << "the animation's end";
    EXPECT_FLOAT_EQ(PlayerData::m_curPower, 70);
    EXPECT_FLOAT_EQ(PlayerData::m_curHp, 220);
    EXPECT_FALSE(kro::Global::m_isInTeach);
    EXPECT_EQ(PlayerData::m_curUsedWp, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(PlayerData::m_curUsedBullet, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(PlayerData::m_curUsedBulletNum, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(9), 0);
    EXPECT_TRUE(playerMaterialManager::Intance().AllMaterals().empty());
    for (auto* button : {hud.widgets().m_minMapBtn.get(), hud.widgets().m_headBut.get(), hud.widgets().m_shopBut.get()})
        EXPECT_TRUE(button->interactable()) << button->gameObject().name();
    // At most 600 frames, so a switch that never ends fails on the map's name below instead of
    // hanging the test.
    for (int i = 0; i < 600 && control->isSwitchingMap(); ++i) frames(1);
    EXPECT_EQ(control->curMap(), "Seaside_01");
    // The landing uses spawn point 1, whereas the boat uses point 0.
    EXPECT_EQ(control->playerControl()->transform().position(), control->mapScript()->getSpawnPosition(1));
}

TEST_F(StartCinemaView2Test, AUiSkeletonPlayedOnceRemovesItself) {
    auto* o = eng.createObject("intro");
    auto* skeleton = o->addComponent<engine::UISkeleton>();
    skeleton->setSkeletonData(engine::SkeletonData::load(eng.resources(), "anim/StartCinema"));
    // The false turns looping off: without an end to the animation the object would never be
    // removed.
    skeleton->state().setAnimation(0, "play", false);
    o->addComponent<StartCinemaPlayer>()->m_skele.reset(skeleton);
    engine::Ref<engine::GameObject> intro(o);
    // Checks at 13.9 and 14.1 s enclose the end of the single pass.
    seconds(13.9f);
    EXPECT_TRUE(intro);
    seconds(0.2f);
    EXPECT_FALSE(intro);
}

}  // namespace
