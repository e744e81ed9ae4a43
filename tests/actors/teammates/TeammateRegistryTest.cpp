// Teammates at home: recruiting at the trigger (placed at the next "teammate_p", saved with its record),
// the places at home, the talk chosen by reward day and tasks, the reward every 2 days and the carry
// check.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "actors/teammates/TeammateFixture.h"
#include "actors/teammates/TeammateTrigger.h"
#include "data/Cinema_FrameEvent.h"
#include "engine/ui/Text.h"
#include "framework/TimeUnit.h"
#include "state/playerMaterialManager.h"
#include "support/CaseName.h"
#include "support/HudOf.h"
#include "support/PlayLayer.h"

namespace {

namespace fs = std::filesystem;

// These tests run recruiting, placement, talks and rewards against a live game at home. Recruiting
// starts from the player standing on the map's "recruit" trigger or from an event sent by hand,
// and shows up in the owned paths of PlayerData, the live objects of TeammateManager and the save
// files. The talk tests use makeMia() instead, which registers her without making her owned. They
// must set a talk partner before a team event, since the event acts on that partner.
class TeammateRegistry : public testing_support::TeammateFixture {
protected:
    // The lookup runs anew in the current map on each call, so it follows a map switch and gives
    // null once the trigger has removed itself.
    engine::GameObject* recruit() { return control->mapScript()->gameObject().find("recruit"); }
    // The trigger reacts to arrival, so a test that wants a second visit first moves the player to
    // {0, 0} and runs frames there. The two frames here give the trigger time to notice the
    // player.
    void walkToRecruit() {
        put(player(), recruit()->transform().position().xy());
        frames(2);
    }
    // Sets the partner outright, so the player need not stand near the teammate.
    void talkTo(TeammateLogic* t) { control->teammates().setTalkPartner(&t->gameObject()); }
    engine::GameObject* panel() { return testing_support::hudOf(control)->widgets().m_teamPancel.get(); }
    // activeSelf() speaks for one object alone, so a child may be active inside a hidden panel;
    // both have to be checked.
    bool panelShows(const char* child) {
        auto* c = panel()->find(child);
        return panel()->activeSelf() && c && c->activeSelf();
    }
};

TEST_F(TeammateRegistry, RecruitingAtHomeOwnsPlacesAndSavesTheTeammateWithItsRecord) {
    walkToRecruit();
    ASSERT_EQ(PlayerData::m_teammates, std::vector<std::string>{kMia});
    ASSERT_EQ(TeammateManager::teammates().size(), 1u);
    // makeMia() is not used here, so the fixture's pointer is filled from the registry's entry.
    mia = TeammateManager::teammates()[0].second.get();
    EXPECT_EQ(at(*mia), control->mapScript()->gameObject().find("teammate_p0")->transform().position().xy());
    EXPECT_EQ(mia->m_homePos, at(*mia));
    ASSERT_TRUE(fs::exists(miaFile())) << "the player save writes the teammates' files";
    // The index is read now because the state is about to be reset and rebuilt from the file.
    const int32_t weapon = mia->m_teamateData->getCurUsedWeaponIdx();

    // The saved store holds the weapon the record names: the record was made before the save.
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_NE(playerMaterialManager::Intance().getMaterialById(weapon), nullptr);
    EXPECT_EQ(PlayerData::m_teammates, std::vector<std::string>{kMia});
}

TEST_F(TeammateRegistry, AnOwnedTeammatesTriggerChangesNothingAndGoesAtItsFirstFrame) {
    walkToRecruit();
    put(player(), {0, 0});
    frames(2);
    walkToRecruit();
    EXPECT_EQ(PlayerData::m_teammates.size(), 1u);
    EXPECT_EQ(TeammateManager::teammates().size(), 1u);

    // Leaving and coming back builds the home map again with a new trigger. It finds its teammate
    // already owned and is gone after the frames that follow.
    go("Prefabs/map/CaveOutSide");
    go("Prefabs/map/CaveOut");
    frames(2);
    EXPECT_EQ(recruit(), nullptr) << "a trigger of an owned teammate removes itself";
}

// The map switch comes before the recruiting, so it cannot be what saved her. After resetState()
// the owned list can only come from the file.
TEST_F(TeammateRegistry, RecruitingAwayFromHomeIsSavedAtOnce) {
    go("Prefabs/map/CaveOutSide");
    // The event carries both the trigger and the name of the method to call on it, so no player
    // movement is needed.
    DistanceTriggerEvent e{.type = GameEvent_Trigger_teammate};
    auto* trigger = eng.createObject("recruit")->addComponent<TeammateTrigger>();
    trigger->m_teammatePrefab = kMia;
    e.fun = "OnAtived";
    e.teammateTrigger = trigger;
    e.send();
    EXPECT_EQ(PlayerData::m_teammates, std::vector<std::string>{kMia});
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::m_teammates, std::vector<std::string>{kMia}) << "quitting now keeps her";
    EXPECT_TRUE(fs::exists(miaFile()));
}

TEST_F(TeammateRegistry, ATaskNotDoneKeepsTheTeammateAway) {
    auto* trigger = recruit()->getComponent<TeammateTrigger>();
    // Task 30 must be in the completed list before this trigger recruits. The refused first visit
    // does not use the trigger up: once the task is listed, walking in again works.
    trigger->m_cmptTaskidx = {30};
    walkToRecruit();
    EXPECT_TRUE(PlayerData::m_teammates.empty());
    put(player(), {0, 0});
    frames(2);
    PlayerData::m_curCompleteTask.push_back(30);
    walkToRecruit();
    EXPECT_EQ(PlayerData::m_teammates.size(), 1u);
}

TEST_F(TeammateRegistry, TheSecondTeammateGoesToTheSecondPlaceAndAMissingPlaceIsSkipped) {
    makeMia();
    auto* second = TeammateManager::InstantiateTeammate("Prefabs/teammate/Mia");
    EXPECT_EQ(TeammateManager::teammates().size(), 1u) << "a path is registered once";
    EXPECT_EQ(second, mia) << "the registered one";
    // The position in this list picks the place: index 0 goes to "teammate_p0", while index 2 asks
    // for "teammate_p2" and only logs a warning. Mia is the only one of the three with a live
    // object.
    PlayerData::m_teammates = {kMia, "Prefabs/teammate/Other", "Prefabs/teammate/Third"};
    control->setTeammatePosistionInHome();
    EXPECT_EQ(at(*mia), control->mapScript()->gameObject().find("teammate_p0")->transform().position().xy());
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"teammate_p2"})) << "CaveOut has two places";
}

struct Talk {
    const char* name;
    // Added to reward day 5 to give the day of the talk, so 2 means day 7.
    int32_t daysSinceReward;
    bool onTask;
    int32_t cinema;  // 41 reward, 42 plain, 7 on-task
};

class TeammateTalk : public TeammateRegistry, public ::testing::WithParamInterface<Talk> {};

// The reward is decided before the on-task talk: on day 7 the result is 41 even with task 30
// completed, while on day 6 the same task gives 7. The day is passed in, so the game clock plays
// no part.
TEST_P(TeammateTalk, ByRewardDayAndTasks) {
    makeMia();
    data->m_onTaskChatCinemaId = 7;
    data->m_beginTalkByTaskId = 30;
    data->m_endTalkByTaskId = 31;
    if (GetParam().onTask) PlayerData::m_curCompleteTask.push_back(30);
    data->setLastGetRewardDay(5);
    EXPECT_EQ(GameControl::teamTalkCinema(*data, 5 + GetParam().daysSinceReward), GetParam().cinema);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeammateTalk,
                         ::testing::Values(Talk{"TheDayOfTheReward", 0, false, 42}, Talk{"TheDayAfter", 1, false, 42},
                                           Talk{"TheDayAfterOnTask", 1, true, 7}, Talk{"TwoDaysLater", 2, true, 41},
                                           Talk{"ManyDaysLater", 9, false, 41}),
                         testing_support::caseName);

TEST_F(TeammateRegistry, TheRewardPaysOneRewardItemIntoTheStoreAndStartsTheTwoDays) {
    makeMia();
    talkTo(mia);
    // One entry, item 9 with a count of 3, leaves no doubt about which reward is paid.
    data->m_rewardItem = {{9, 3}};
    data->setLastGetRewardDay(1);
    TimeUnit::addTime(3 * TimeUnit::kDaySeconds);  // day 4: the reward day must be written, not kept
    ASSERT_EQ(TimeUnit::getSurviverDay(), 4);
    const int32_t before = playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(9);
    control->excuteTeamEvent(41, kro::Cinema_FrameEvent_showTeammate);
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(9), before + 3);
    EXPECT_EQ(data->getLastGetRewaedDay(), TimeUnit::getSurviverDay());
    // The toast is not there at once, so half a second of play runs before it is read.
    seconds(0.5f);
    EXPECT_EQ(toasts(), std::vector<std::string>{"\n获得Wood x3\n"}) << "\"获得\" in every language";
}

// The last reward day stays at 1, so a talk that paid nothing does not start a new wait.
TEST_F(TeammateRegistry, ARewardTalkWithoutRewardItemsGivesNothing) {
    makeMia();
    talkTo(mia);
    data->m_rewardItem.clear();
    data->setLastGetRewardDay(1);
    control->excuteTeamEvent(41, kro::Cinema_FrameEvent_showTeammate);
    EXPECT_EQ(data->getLastGetRewaedDay(), 1);
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no reward items"}));
}

struct Carry {
    const char* name;
    int32_t hp, power;
    const char* shown;  // the panel's button, or null for the toast
};

class CarryCheck : public TeammateRegistry, public ::testing::WithParamInterface<Carry> {};

TEST_P(CarryCheck, ByHpAndPower) {
    makeMia();
    // A base of 100 puts the tenth at 10 HP: 9 is sent to treatment, 10 passes. For power, 0 asks
    // for food and 1 is enough to go along.
    data->m_baseHp = 100;
    data->m_serializData.m_curHp = GetParam().hp;
    data->m_serializData.m_curPower = GetParam().power;
    talkTo(mia);
    // Cleared first, so that whoever is in use afterwards was put there by this event.
    TeammateManager::setCurUsedTeammate(nullptr);
    control->excuteTeamEvent(42, kro::Cinema_FrameEvent_takeTeamer);
    seconds(0.1f);
    if (GetParam().shown) {
        EXPECT_TRUE(panelShows(GetParam().shown));
        EXPECT_EQ(TeammateManager::curUsedTeammate(), nullptr);
    } else {
        EXPECT_FALSE(panel()->activeSelf());
        EXPECT_EQ(toasts(), std::vector<std::string>{"teammates carry successfully"});
        EXPECT_EQ(TeammateManager::curUsedTeammate(), mia) << "she goes along";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CarryCheck,
                         ::testing::Values(Carry{"HpUnderATenthTreats", 9, 50, "btn_trea"},
                                           Carry{"NoPowerGivesFood", 10, 0, "btn_give"},
                                           Carry{"FitGoesAlong", 10, 1, nullptr}),
                         testing_support::caseName);

TEST_F(TeammateRegistry, TalkingWithNobodyInRangeOpensNothing) {
    makeMia();
    // No frame runs between this and the talk, so the distance check cannot pick Mia as partner
    // again.
    control->teammates().setTalkPartner(nullptr);
    control->talkToTeammate();
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"no teammate is in talk range"}));
}

// Here the partner comes from distance, not from talkTo(): 0.5 units away is in range, 3 units is
// out. Each move needs frames before the button follows.
TEST_F(TeammateRegistry, TheHomeTalkButtonShowsInTalkRangeAtHomeOnly) {
    makeMia();
    auto* button = &testing_support::hudOf(control)->widgets().m_btnTeamHouse->gameObject();
    put(player(), at(*mia) + engine::Vec2{0.5f, 0});
    frames(2);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(control->teammates().talkPartner(), &mia->gameObject());
    put(player(), at(*mia) + engine::Vec2{3, 0});
    frames(2);
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
