// Fishing at a fishing spot: the cast's checks and its bait, the 5 s wait and the 2 s bite, reeling in
// during the bite or too early, the weighted catch, and a rod that breaks on the reel-in.
#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/PlayLayer.h"
#include "world/GatherTest.h"

namespace {

using kro::Common::GameData;
using testing_support::GatherTest;

// Stands the player at a pond with the rod in hand and two baits loaded, so that a test is one
// button press away from a cast.
class Fishing : public GatherTest {
protected:
    CollectArea* pond = nullptr;
    Weapon* rodInHand = nullptr;

    Fishing() {
        // The numbers 3 and 1 are not amounts here: a reel-in brings one fish of either kind,
        // which is why the tests expect a total of 1.
        pond = spot("pond", 0.5f, {fish, bigFish}, {3, 1});
        pond->m_canFish = true;
        pond->m_needGoods = {rod};
        rodInHand = &arm(0, rod);
        PlayerData::setCurUsedWeaponPosIdx(0);
        PlayerData::m_curUsedBullet[0] = bait;
        // Two baits are needed: the first cast spends one, and the other serves the second cast or
        // shows where unused bait goes when the rod breaks.
        PlayerData::setCurUsedBulletNum(0, 2);
        // The pond becomes the map's current spot only after some frames, and the collect button
        // acts on the current spot.
        frames(3);
    }
    bool biteShown() const { return view->widgets().m_fishCountDown && view->widgets().m_fishCountDown->activeSelf(); }
    // The draw decides which kind bites, so the tests count both kinds together.
    int32_t caught() const { return inBag(fish) + inBag(bigFish); }
};

TEST_F(Fishing, ACastNeedsBaitARodInReachAndSomethingToCatch) {
    PlayerData::setCurUsedBulletNum(0, 0);
    control->CollectBtnSelected();
    EXPECT_EQ(toasts().back(), GameData::getMsgBykeyStr("key_needBait"));
    EXPECT_FALSE(control->isFishing());

    // With one bait loaded the bait check passes and the next one is reached.
    PlayerData::setCurUsedBulletNum(0, 1);
    // A hidden render stands for a spot with nothing to catch at the moment.
    pond->m_Render->setActive(false);
    control->startFishing();
    EXPECT_EQ(toasts().back(), GameData::getMsgBykeyStr("key_comeLater"));
    pond->m_Render->setActive(true);

    // The last toast would still be the earlier one, so only the count can show that nothing was
    // said.
    const size_t before = toasts().size();
    player->gameObject().transform().setPosition({2, 0, 0});  // out of reach, still the current spot
    control->startFishing();
    EXPECT_FALSE(control->isFishing());
    EXPECT_EQ(toasts().size(), before) << "out of reach fails silently";
}

TEST_F(Fishing, ABiteComesAfterFiveSecondsAndReelingInDuringItCatches) {
    control->CollectBtnSelected();
    EXPECT_TRUE(control->isFishing());
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), 1) << "one bait per cast";
    // 4.9 s and then 5.1 s lie on either side of the 5 s wait.
    seconds(4.9f);
    EXPECT_FALSE(biteShown());
    seconds(0.2f);
    EXPECT_TRUE(biteShown());
    control->CollectBtnSelected();  // reel in
    frames(1);
    EXPECT_FALSE(biteShown());
    EXPECT_FALSE(control->isFishing());
    EXPECT_EQ(caught(), 1);
    // The total is already known to be 1, so an empty count of the first kind means that the
    // second one was caught.
    EXPECT_EQ(toasts().back(), "goods " + std::to_string(inBag(fish) ? fish : bigFish) + " x1");
    EXPECT_EQ(rodInHand->getDurability(), 50 - rodInHand->getMaterialData<kro::Common::WeaponData>()->m_DurabilityOff);
}

// The real role's body plays the reel-in: the catch comes when it ends, whoever else listens to the body.
TEST_F(Fishing, OnTheRealRoleTheCatchComesWhenTheReelInEnds) {
    const_cast<kro::Common::WeaponData&>(*rodInHand->getMaterialData<kro::Common::WeaponData>()).m_spineAnima =
        "Melee1";  // the real rod's stand-by and walk
    // The map and the controller each keep their own reference to the player, so both are pointed
    // at the new role before a frame runs.
    player = eng.instantiate("Prefabs/role")->getComponent<PlayerLogic>();
    map->m_PlayerRole.reset(&player->gameObject());
    control->attachPlayer(player);
    frames(2);
    engine::AnimationState& body = player->m_bodyAnimation->state();
    control->CollectBtnSelected();
    // 5.1 s is just past the wait and leaves about 1.9 s of the bite for the reel-in.
    seconds(5.1f);
    ASSERT_TRUE(biteShown());
    control->CollectBtnSelected();  // reel in
    ASSERT_EQ(body.current(0)->animationName(), "A_FishingRetract");
    EXPECT_EQ(caught(), 0) << "the catch waits for the reel-in";
    // The wait is taken from the animation itself, with 0.1 s added so that its end has surely
    // been handled.
    seconds(body.current(0)->duration() + 0.1f);
    EXPECT_EQ(caught(), 1);
    EXPECT_FALSE(control->isFishing());
    EXPECT_EQ(body.current(0)->animationName(), player->m_standByAnimation);
}

TEST_F(Fishing, ReelingInBeforeTheBiteOrAfterTheWindowCatchesNothing) {
    control->CollectBtnSelected();
    seconds(2);
    // While a cast is out, the same call reels in; it does not cast again.
    control->startFishing();
    frames(1);
    EXPECT_EQ(toasts().back(), GameData::getMsgBykeyStr("key_fishing_failed"));
    EXPECT_EQ(caught(), 0);

    // The first cast spent one of the two baits, so this one brings the count to 0 and the slot's
    // id to -1.
    control->startFishing();  // the last bait
    EXPECT_EQ(PlayerData::m_curUsedBullet[0], -1) << "the emptied slot holds no ammunition";
    seconds(5.1f);
    ASSERT_TRUE(biteShown());
    // 5.1 + 2.1 = 7.2 s, past the end of the bite at 5 + 2 = 7 s, and the cast ends without a
    // press.
    seconds(2.1f);
    EXPECT_FALSE(biteShown()) << "the window passed";
    EXPECT_FALSE(control->isFishing());
    EXPECT_EQ(caught(), 0);
}

TEST_F(Fishing, ARodAtItsLastUseBreaksItsBaitGoesBackAndTheCatchStillCounts) {
    auto& def = const_cast<kro::Common::WeaponData&>(*rodInHand->getMaterialData<kro::Common::WeaponData>());
    // The rod starts at 50, so one use costing 50 leaves 0 and breaks it.
    def.m_DurabilityOff = 50;
    def.isCanReset = false;
    control->CollectBtnSelected();
    seconds(5.1f);
    control->startFishing();
    frames(1);
    EXPECT_EQ(caught(), 1);
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_EQ(PlayerData::getUsedWeapon(0), -1) << "a rod that cannot be repaired leaves its slot";
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), 0);
    // Of the two baits, one went with the cast and one was still loaded; that one moves to the bag
    // and the slot drops to 0.
    EXPECT_EQ(inBag(bait), 1) << "the bait left on the rod goes back";
}

// The draw r is fixed by the row, and the expected catch is an index into the weights, or -1 for
// nothing.
struct CatchCase {
    const char* name;
    std::vector<int32_t> weights;
    int32_t r;
    int32_t caught;
};

class CatchWeights : public ::testing::TestWithParam<CatchCase> {};

TEST_P(CatchWeights, EachCatchInProportionToItsWeight) {
    EXPECT_EQ(GameControl::pickCatch(GetParam().weights, GetParam().r), GetParam().caught);
}

// With weights 3 and 1, draws 0 to 2 fall on index 0 and draw 3 on index 1. A weight of 0 covers
// no draw, so with 0 and 5 even draw 0 goes to index 1. When the weights add up to 0 there is
// nothing to draw from, and the result is -1.
INSTANTIATE_TEST_SUITE_P(
    Draws, CatchWeights,
    ::testing::Values(CatchCase{"ThreeAndOneDraw0", {3, 1}, 0, 0}, CatchCase{"ThreeAndOneDraw2", {3, 1}, 2, 0},
                      CatchCase{"ThreeAndOneDraw3", {3, 1}, 3, 1}, CatchCase{"ZeroAndFiveDraw0", {0, 5}, 0, 1},
                      CatchCase{"ZeroAndFiveDraw4", {0, 5}, 4, 1}, CatchCase{"AllZeroCatchesNothing", {0, 0}, 0, -1}),
    testing_support::caseName);

}  // namespace
