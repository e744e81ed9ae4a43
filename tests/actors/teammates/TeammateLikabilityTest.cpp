// A teammate's likability: what treating, feeding and the friendly talk choice give, the floor of the
// level, the HP and hunger tips over the player, and the likability tasks offered through the teammate's
// task giver at each threshold.
#include <gtest/gtest.h>

#include "actors/teammates/TeammateFixture.h"
#include "story/TaskTrigger.h"
#include "support/CaseName.h"
#include "support/PlayLayer.h"

namespace {

using kro::Common::GameData;

// Each test drives Mia's TeammateData directly and reads the outcome in three places: the
// likability value, the tip over the player and the task offers caught from the distance event
// broadcast. Setup registers her first, then replaces her gain rates with round numbers, so the
// expected values below can be worked out by hand. No task is taken or finished through play;
// tests that need a running task or a higher level set that state themselves.
class TeammateLikability : public testing_support::TeammateFixture {
protected:
    // Holds one entry per offer, in order, so its size counts offers even when the same giver
    // repeats.
    std::vector<TaskTrigger*> offered;  // the task givers of every task event
    kro::BroadcastListener listener{[this](const std::string&, kro::DataBundle* b) {
        const auto e = DistanceTriggerEvent::read(b);
        if (e.type == GameEvent_Trigger_task && e.active) offered.push_back(e.taskTrigger);
    }};

    // The rates go in after makeMia() because data is null until then. The listener is added last,
    // so nothing sent during setup lands in offered.
    TeammateLikability() {
        makeMia();
        data->m_perHpLikeAdd = 0.5f;
        data->m_perPowerLikeAdd = 1;
        data->m_perTalkLikeAdd = 4;
        kro::BroadcastCenter::addListener(GameData::BROADCAST_DistanceEvent, listener);
    }
    // The listener's lambda captures this, so it has to leave the broadcast center before the
    // members it writes to are destroyed.
    ~TeammateLikability() override {
        kro::BroadcastCenter::removeListener(GameData::BROADCAST_DistanceEvent, listener);
    }
    // The result is taken before desHeadTip() is called, so a later check in the same test answers
    // for a newer tip.
    bool tipShown() {
        const bool shown = control->floating().headTip() != nullptr;
        control->desHeadTip();
        return shown;
    }
    TaskTrigger* giver() { return mia->gameObject().getComponent<TaskTrigger>(); }
};

TEST_F(TeammateLikability, HealingCountsInFullAtFullHpAndTipsOnlyBelowTheMaximum) {
    data->addCurHp(20);
    EXPECT_EQ(data->getLikability(), 10) << "20 HP x 0.5, although HP was full";
    EXPECT_EQ(data->getCurHp(), data->getMaxHp());
    EXPECT_FALSE(tipShown());

    // Writing the HP field directly skips addCurHp(), so the drop itself changes neither
    // likability nor tip.
    data->m_serializData.m_curHp = 10;
    data->addCurHp(30);
    EXPECT_EQ(data->getCurHp(), 40);
    EXPECT_TRUE(tipShown()) << "still below the maximum";
}

// The cost is a flat 5 and does not depend on the amount passed: 12, 7, 2, then -3. The floor is
// tested against the value before the change, so 2 may still fall to -3, while -3 may not fall
// again.
TEST_F(TeammateLikability, FoodThatLeavesPowerAtZeroCostsFiveEachTimeDownToTheFloor) {
    data->m_likability = 12;
    data->addCurPower(-data->getCurPower());
    EXPECT_EQ(data->getLikability(), 7);
    data->addCurPower(0);
    EXPECT_EQ(data->getLikability(), 2) << "also when power was already 0";
    data->addCurPower(-4);
    EXPECT_EQ(data->getLikability(), -3) << "once below the level's value";
    data->addCurPower(-1);
    EXPECT_EQ(data->getLikability(), -3) << "and no further";
    EXPECT_TRUE(tipShown());
}

struct Floor {
    const char* name;
    float start;
    std::vector<float> changes;
    int32_t expected;
};

class LikabilityFloor : public TeammateLikability, public ::testing::WithParamInterface<Floor> {};

TEST_P(LikabilityFloor, AtLevelFifty) {
    // With the level's value at 50, 52 - 5 gives 47 because 52 was still above it; a second -5 is
    // refused because 47 is already under. Gains skip this test, so 49 + 3 gives 52.
    data->m_likabilityLevel = kro::LikabilityLevel_2;
    data->m_likability = GetParam().start;
    for (float c : GetParam().changes) data->changeLikability(c);
    EXPECT_EQ(data->getLikability(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LikabilityFloor,
                         ::testing::Values(Floor{"BelowTheLevelADecreaseIsRefused", 49, {-5}, 49},
                                           Floor{"AboveItOneDecreaseGoesBelow", 52, {-5}, 47},
                                           Floor{"ThenTheNextIsRefused", 52, {-5, -5}, 47},
                                           Floor{"GainsStillCount", 49, {3}, 52}),
                         testing_support::caseName);

TEST_F(TeammateLikability, EachThresholdOffersItsTaskThroughTheTaskGiverAndWaitsWhileItRuns) {
    data->changeLikability(49);
    EXPECT_TRUE(offered.empty());
    data->changeLikability(2);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], giver()) << "the giver offers m_taskDatas[0]";
    EXPECT_EQ(data->getLikability(), 51) << "offering changes nothing";

    // An offer alone does not start the task, so its id is put in the active list by hand. From
    // then on 51 + 10 is not kept as 61 but pulled back to 50.
    PlayerData::m_curActivedNormalTaskIdx.push_back(giver()->m_taskDatas[0].m_taskId);
    data->changeLikability(10);
    EXPECT_EQ(data->getLikability(), 50) << "while the task runs it waits at the threshold";
    EXPECT_EQ(offered.size(), 1u);

    // Raising the level moves the next threshold to 100 and leaves the 50 points alone, so +45
    // gives 95. The last +5 lands exactly on 100, which already counts as reached.
    data->addLikabilityLevel();
    EXPECT_EQ(data->m_likabilityLevel, kro::LikabilityLevel_2);
    data->changeLikability(45);
    EXPECT_EQ(offered.size(), 1u) << "95 is below the next threshold, 100";
    data->changeLikability(5);
    EXPECT_EQ(offered.size(), 2u);
}

// Calls beyond the last level have no effect. At that level the size and sign of a change no
// longer matter: +3 and -30 both end at 200.
TEST_F(TeammateLikability, TheTopLevelHoldsLikabilityAtTwoHundred) {
    for (int i = 0; i < 5; ++i) data->addLikabilityLevel();
    EXPECT_EQ(data->m_likabilityLevel, kro::LikabilityLevel_4);
    data->changeLikability(3);
    EXPECT_EQ(data->getLikability(), 200);
    data->changeLikability(-30);
    EXPECT_EQ(data->getLikability(), 200);
}

// Choice 1 earns nothing and does not use up the one gain that the first choice 2 brings.
TEST_F(TeammateLikability, OnlyTheFirstFriendlyTalkChoiceCounts) {
    data->OnFrameChoose(42, 1);
    EXPECT_EQ(data->getLikability(), 0);
    data->OnFrameChoose(42, 2);
    data->OnFrameChoose(42, 2);
    EXPECT_EQ(data->getLikability(), 4);
}

// With no giver there is no task to wait for, so likability passes 50 and keeps the full 60.
TEST_F(TeammateLikability, WithoutATaskGiverAThresholdOffersNothing) {
    eng.destroy(giver());
    frames(1);
    data->changeLikability(60);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(data->getLikability(), 60);
}

}  // namespace
