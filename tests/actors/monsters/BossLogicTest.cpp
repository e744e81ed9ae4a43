// Bosses on open ground: the chains play in order with the chain pause inside a chain and the full pause
// after it, a switched group serves from the next chain on, the chain draws weigh the last chain 9 to
// the others' 10 and never open with it, a boss without chains is refused, and the battle music fades
// in over 0.4 s with the map's music stopped and out over 0.8 s with the map's music back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/monsters/BossLogic.h"
#include "actors/monsters/MonsterFixture.h"
#include "support/CaseName.h"

namespace {

using testing_support::MonsterFixture;

constexpr double kOneFrame = 1.5 / 60;  // a pause ends on the frame its time is reached

class BossLogicTest : public MonsterFixture {
protected:
    // A boss at the origin with the player beside it, its groups of chains given as chains per group.
    BossLogic* boss(std::vector<std::vector<std::string>> groups) {
        BossLogic* b = monster<BossLogic>("Scorpion");
        for (auto& g : groups) b->m_attackAnimationGroupList.push_back({std::move(g)});
        b->m_attackDelta = 2;
        b->m_attackDelta_group = 0.5f;
        b->m_isNeedDifDelta = true;
        b->m_activeDistance = -1;  // it fights when the test says so
        putRole({0.5f, 0});
        return b;
    }
    // Lets the boss attack until it has ended `count` attacks (each ends at once: the test skeleton has
    // none of the animations) and gives each attack's animation with the seconds it then stood before
    // the next attack.
    std::vector<std::pair<std::string, float>> attacks(BossLogic* b, int count) {
        auto seen = std::make_shared<std::vector<std::pair<std::string, float>>>();
        auto stoodFrom = std::make_shared<double>(-1);
        ai(b).addStateChangedListener([this, b, seen, stoodFrom](MonsterAI_State state) {
            if (state == MonsterAI_State_standby && *stoodFrom < 0) *stoodFrom = eng.time().time;
            if (state != MonsterAI_State_attack) return;
            if (*stoodFrom >= 0) seen->back().second = static_cast<float>(eng.time().time - *stoodFrom);
            *stoodFrom = -1;
            seen->emplace_back(b->m_atkAnimation, 0.0f);
        });
        seen->emplace_back(b->m_atkAnimation, 0.0f);  // the attack in progress
        for (int f = 0; f < 1200 && static_cast<int>(seen->size()) <= count; ++f) frames(1);
        seen->resize(std::min(seen->size(), static_cast<size_t>(count)));
        return *seen;
    }
    using Seen = std::vector<std::pair<std::string, float>>;
};

struct PauseCase {
    const char* name;
    bool needDifDelta;
    std::vector<float> pauses;  // after a, b, c, a, b, c
};

class ChainPauses : public BossLogicTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(ChainPauses, AChainPlaysInOrderAndPausesByWhetherItHasAttacksLeft) {
    BossLogic* b = boss({{"a,b,c"}});
    b->m_isNeedDifDelta = GetParam().needDifDelta;
    wake(b);
    ai(b).setCurState(MonsterAI_State_attack);
    const Seen seen = attacks(b, 6);
    const std::vector<std::string> order{"a", "b", "c", "a", "b", "c"};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, order[i]) << i;
        EXPECT_NEAR(seen[i].second, GetParam().pauses[i], kOneFrame) << "after " << seen[i].first << " (" << i << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainPauses,
                         ::testing::Values(PauseCase{"WithTheChainPause", true, {0.5f, 0.5f, 2, 0.5f, 0.5f, 2}},
                                           PauseCase{"WithoutIt", false, {2, 2, 2, 2, 2, 2}}),
                         testing_support::CaseName());

TEST_F(BossLogicTest, ASwitchedGroupServesFromTheNextChainAndTheNextPauseIsTheFullOne) {
    BossLogic* b = boss({{"a,b,c"}, {"x,y"}});
    wake(b);
    ai(b).setCurState(MonsterAI_State_attack);
    ASSERT_EQ(b->m_atkAnimation, "a");
    b->setAttackGroupIdx(2);   // as many as there are groups: nothing changes
    b->setAttackGroupIdx(-1);  // nor below them
    EXPECT_EQ(b->m_curAttackAnimationGroup.m_atkAnimationGroup, std::vector<std::string>{"a,b,c"});
    EXPECT_FLOAT_EQ(b->m_curDelta_group, 0.5f);
    b->setAttackGroupIdx(1);
    const Seen seen = attacks(b, 5);
    const Seen expected{{"a", 2}, {"b", 0.5f}, {"c", 2}, {"x", 0.5f}, {"y", 2}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_NEAR(seen[i].second, expected[i].second, kOneFrame) << "after " << seen[i].first << " (" << i << ")";
    }
}

TEST_F(BossLogicTest, ChainsAreDrawnTenToOneAgainstNineForTheLastAndTheLastNeverOpens) {
    std::vector<int> counts(3);
    const int draws = 29000;
    for (int i = 0; i < draws; ++i) {
        const size_t c = BossLogic::drawChainIndex(3);
        ASSERT_LT(c, 3u);
        ++counts[c];
    }
    EXPECT_NEAR(counts[0], 10000, 400);
    EXPECT_NEAR(counts[1], 10000, 400);
    EXPECT_NEAR(counts[2], 9000, 400);
    EXPECT_EQ(BossLogic::drawChainIndex(1), 0u);
    for (int i = 0; i < 20; ++i) {
        BossLogic* b = boss({{"first", "last"}});
        wake(b);
        EXPECT_EQ(b->m_curAtkAnimationList, std::vector<std::string>{"first"});
        eng.destroy(&b->gameObject());
    }
}

struct RefusedCase {
    const char* name;
    std::vector<std::vector<std::string>> groups;
};

class RefusedBoss : public BossLogicTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBoss, ABossWithoutAnAttackInEveryChainIsRefused) {
    BossLogic* b = boss(GetParam().groups);
    engine::Ref<engine::GameObject> object(&b->gameObject());
    wake(b);
    EXPECT_FALSE(object) << "its object is gone";
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"Scorpion", "the boss is refused"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedBoss,
                         ::testing::Values(RefusedCase{"NoGroups", {}}, RefusedCase{"AnEmptyGroup", {{"a"}, {}}},
                                           RefusedCase{"AnEmptyChain", {{"a", ","}}}),
                         testing_support::CaseName());

class BossMusicTest : public BossLogicTest {
protected:
    engine::AudioSource* background = nullptr;
    engine::AudioSource* music = nullptr;
    BossLogic* b = nullptr;

    BossMusicTest() {
        background = kro::AudioManager::m_defaultPlayer.get();
        background->setClip(kro::AudioManager::addClip("bgm_Jungle"));
        background->setLoop(true);
        background->play();
        b = boss({{"a"}});
        music = b->gameObject().addComponent<engine::AudioSource>();
        music->setClip(kro::AudioManager::addClip("bgm_Boss"));
        b->m_activeDistance = 4;
        putRole({6, 0});  // within the activation distance, beyond noticing
        wake(b);
    }
    void startFight() {
        putRole({3.5f, 0});
        frames(1);
        ASSERT_TRUE(ai(b).getIsActive());
    }
    void endFight() {
        putRole({6, 0});
        ai(b).m_isActived = false;
        ai(b).setCurState(MonsterAI_State_standby);
    }
};

TEST_F(BossMusicTest, BattleMusicFadesInWithTheMapsMusicStoppedAndOutWithItBack) {
    EXPECT_FALSE(music->enabled()) << "silent until the fight";
    startFight();
    EXPECT_TRUE(music->enabled());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(background->isPlaying());
    seconds(0.2f);
    EXPECT_GT(music->volume(), 0.05f);
    EXPECT_LT(music->volume(), 0.4f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(music->volume(), BossLogic::kMusicVolume);
    endFight();
    seconds(0.7f);
    EXPECT_TRUE(music->enabled()) << "still fading";
    EXPECT_GT(music->volume(), 0);
    EXPECT_FALSE(background->isPlaying());
    seconds(0.15f);
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(background->isPlaying());
}

TEST_F(BossMusicTest, BackInBattleDuringTheFadeOutTheFadeEndsAndTheMusicComesBackNextFrame) {
    startFight();
    seconds(0.5f);
    endFight();
    seconds(0.3f);
    putRole({3.5f, 0});
    ai(b).m_isActived = true;
    ai(b).setCurState(MonsterAI_State_standby);
    seconds(0.45f);
    EXPECT_TRUE(music->enabled());
    EXPECT_LT(music->volume(), 0.2f) << "the fade out ran on";
    seconds(0.1f);
    EXPECT_TRUE(music->isPlaying()) << "faded in again once the fade out was over";
    EXPECT_FALSE(background->isPlaying());
}

TEST_F(BossMusicTest, ABossKilledInBattleBringsTheMapsMusicBackAtOnce) {
    startFight();
    AttackAttribute hit;
    hit.m_BaseDamage = 500;
    b->Attacked(hit);
    EXPECT_EQ(ai(b).CurState(), MonsterAI_State_die);
    EXPECT_TRUE(background->isPlaying());
}

}  // namespace
