// The controller's task rules on the real HUD at home: completing a task queues its tip with its and its
// children's rewards, announces the next main task and cascades; a completed task pays nothing again;
// rewards that do not fit the bag; power tasks; the hand-in and hand-out at a task giver, its re-fire by
// distance, a teammate's likability task; task checks.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/teammates/TeammateData.h"
#include "data/GameLoader.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/playerMaterialManager.h"
#include "story/TaskCheck.h"
#include "story/TaskTrigger.h"
#include "support/TestTasks.h"
#include "views/trade/CollectView.h"
#include "world/MapScript.h"
#include "world/WorldTest.h"

namespace {

using kro::Common::GameData;
using kro::Common::TaskData;

// Runs the controller's task rules on the loaded home map with a small task table made by each
// test. The constructor starts the game and then empties the table; a test fills it with add,
// gives tasks their targets with goods and kills, links them with child and activates them through
// PlayerData::setTask. Tasks are then completed through the controller, a task giver or a change
// in the player's goods or values. The outcome is read from PlayerData's lists, the tips queued on
// the HUD, and the objects and buttons that were switched.
class TaskGameTest : public testing_support::WorldTest {
protected:
    // Real item ids: wood, stone, herb, bandage, raw meat, canned food, machete.
    static constexpr int32_t wood = 9, stone = 0, herb = 13, bandage = 71, meat = 15, cans = 94, machete = 33;
    GameView* hud = nullptr;
    MapScript* map = nullptr;

    TaskGameTest() {
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        // The list reaches past the prologue, so InitGame resumes at home instead of on the
        // tutorial map. The tests rely on this, because goods put into playerMaterialManager count
        // for tasks there.
        unlock({"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide",
                "Prefabs/map/CaveOut"});
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 100;
        PlayerData::m_bagData.Slots(10);
        control->InitGame();
        untilRunning();
        frames(2);  // the HUD laid out
        hud = testing_support::hudOf(control);
        map = control->mapScript();
        GameData::m_taskData.clear();  // the tests' own tasks
    }

    // A next of -1 means that no main task follows. The returned reference points to the stored
    // task, and tests keep several of them while adding more, so the table must not move its
    // entries as it grows.
    static TaskData& add(int32_t id, kro::taskTarget_Type type, bool main, int32_t next,
                         const std::vector<std::pair<int32_t, int32_t>>& rewards = {}) {
        return testing_support::addTask(id, type, main, next, rewards);
    }
    // Replaces the task's whole target. An empty list leaves nothing to bring, so such a task is
    // done as soon as it can be checked.
    static void goods(TaskData& t, const std::vector<std::pair<int32_t, int32_t>>& items) {
        t.m_data = testing_support::collectTarget(t.m_Id, items);
    }
    static void kills(TaskData& t, const std::string& monster, int32_t n) {
        t.m_data = testing_support::killTarget(t.m_Id, {{monster, n}});
    }
    // Links both ways: the parent lists the child's id and the child records its parent. The list
    // is optional and is made for the first child. A child is never a main task, whatever add was
    // told.
    static void child(TaskData& parent, TaskData& c) {
        if (!parent.m_childTaskIdxs) parent.m_childTaskIdxs.emplace();
        parent.m_childTaskIdxs->push_back(c.m_Id);
        c.m_parentIdx = parent.m_Id;
        c.m_isMianTask = false;
    }
    // The tips queued on the HUD since the last clearTips: the task id, completed or started, and the
    // rewards.
    struct Tip {
        int32_t task;
        bool complete;
        // A map, so two tips compare equal whatever order their rewards were gathered in.
        std::map<int32_t, int32_t> reward;
        bool operator==(const Tip&) const = default;
    };
    // The HUD's queue is left as it is and only read from m_seenTips on. With three tips queued at
    // the last clearTips, reading starts at index 3. This relies on the queue keeping the tips
    // already counted.
    std::vector<Tip> tips() const {
        std::vector<Tip> out;
        const auto& queued = hud->taskTracker().tips();
        for (size_t i = m_seenTips; i < queued.size(); ++i)
            out.push_back({queued[i].m_taskId, queued[i].m_isComplete, queued[i].m_reward});
        return out;
    }
    void clearTips() { m_seenTips = hud->taskTracker().tips().size(); }
    // The distance is how near the player must be for the giver to act; TaskTrigger::kEverywhere
    // makes any place near enough.
    TaskTrigger* giver(const std::string& name, float distance = 2) {
        auto* o = eng.createObject(name, &map->gameObject());
        auto* t = o->addComponent<TaskTrigger>();
        t->m_activedDistance = distance;
        return t;
    }
    bool talkOffered() const { return hud->widgets().m_btnCinema->gameObject().activeSelf(); }

private:
    size_t m_seenTips = 0;
};

TEST_F(TaskGameTest, ATaskPaysWithItsChildrenAnnouncesTheNextAndCascadesOnce) {
    // Task 1 has the children 10 and 11 and is followed by task 2. When it completes, the herb
    // child is done and the wolf is not, so the tip holds 2 stones and 1 bandage but no meat.
    TaskData& camp = add(1, kro::taskTarget_Type_goTargetPos, true, 2, {{stone, 2}});
    TaskData& herbs = add(10, kro::taskTarget_Type_collectOrProduct, false, -1, {{bandage, 1}});
    goods(herbs, {{herb, 1}});
    TaskData& wolf = add(11, kro::taskTarget_Type_kill, false, -1, {{meat, 1}});
    kills(wolf, "Wolf", 1);
    child(camp, herbs);
    child(camp, wolf);
    TaskData& next = add(2, kro::taskTarget_Type_collectOrProduct, true, -1, {{cans, 1}});
    goods(next, {});  // nothing to bring: done as soon as it is the main task
    PlayerData::setTask(true, 1);
    // This completes child 10 at once. The tips are cleared after it, so that only those caused by
    // completing task 1 are compared.
    playerMaterialManager::Intance().AddMaterial(herb, 1);  // at home the store counts: the herb child is paid
    clearTips();

    control->completeTask(1);
    EXPECT_EQ(tips(), (std::vector<Tip>{{1, true, {{stone, 2}, {bandage, 1}}}, {2, false, {}}, {2, true, {{cans, 1}}}}))
        << "the unfinished kill child pays nothing; the next main task is announced, then done by the cascade";
    EXPECT_EQ(PlayerData::getAllCompleteTask(), (std::vector<int32_t>{10, 1, 11, 2}))
        << "the herb child when the herb came, the kill child (its counter gone with its parent) by the cascade";
    EXPECT_EQ(PlayerData::getCurMainTask(), -1) << "a main task without a next one leaves none";
    EXPECT_TRUE(PlayerData::getCurNormalTask().empty());

    clearTips();
    // Both forms of completeTask, the single id and the list, have to ignore tasks that are
    // already completed.
    control->completeTask(1);
    control->completeTask(std::vector<int32_t>{2, 1});
    EXPECT_TRUE(tips().empty()) << "a completed task pays nothing again";
}

TEST_F(TaskGameTest, SeveralTasksPayEveryChildWithoutTests) {
    TaskData& camp = add(1, kro::taskTarget_Type_goTargetPos, false, -1, {{stone, 2}});
    TaskData& herbs = add(10, kro::taskTarget_Type_collectOrProduct, false, -1, {{stone, 1}, {bandage, 1}});
    goods(herbs, {{herb, 5}});
    child(camp, herbs);
    PlayerData::setTask(false, 1);
    clearTips();
    // The list form pays a child whether or not its goal is met, unlike the single form in the
    // test above. Here 2 stones of the task and 1 of the child make 3, though none of the five
    // herbs was brought.
    control->completeTask(std::vector<int32_t>{1});
    EXPECT_EQ(tips(), (std::vector<Tip>{{1, true, {{stone, 3}, {bandage, 1}}}}))
        << "an item of both is paid with both counts; the child's goods are not needed";
    EXPECT_EQ(PlayerData::getAllCompleteTask(), (std::vector<int32_t>{1, 10})) << "the collect child by the cascade";
}

// The reward comes only through the pick-up dialog, which the tip opens; what does not fit the bag is left
// behind when the dialog closes.
TEST_F(TaskGameTest, ARewardThatDoesNotFitTheBagFillsItAndTheRestIsLeft) {
    // Asking the bag for its room keeps the test independent of stack sizes: the reward is always
    // 7 more than fits.
    const int32_t room = PlayerData::m_bagData.CanFillNumOfMaterialDataId(wood);
    add(1, kro::taskTarget_Type_none, false, -1, {{wood, room + 7}});
    PlayerData::setTask(false, 1);
    control->completeTask(1);
    seconds(4);  // the tip's time, then the dialog
    engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
    auto* reward = top ? top->getComponent<CollectView>() : nullptr;
    ASSERT_NE(reward, nullptr) << "the tip opens the pick-up dialog";
    EXPECT_TRUE(reward->isFromTask);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(wood), 0) << "nothing reaches the player before the dialog";
    // Takes as much as the bag has room for and leaves 7 pieces, which is why the dialog does not
    // close by itself.
    reward->keyCollectAll();
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(wood), room);
    ASSERT_EQ(kro::UI::UIManager::GetCurrViewObj(), top) << "the dialog stays with what is left";
    reward->keyExitFromTask();
    frames(2);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(wood), room);
    // The player is at home, where the store could have taken the 7 pieces; they must not turn up
    // there either.
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(wood), 0) << "the rest is lost";
}

TEST_F(TaskGameTest, APowerTaskCompletesOnTheFirstChangeOfPowerOrHpAtItsTarget) {
    TaskData& eat = add(1, kro::taskTarget_Type_addpower, false, -1);
    auto power = std::make_shared<kro::Common::taskPowerData>();
    power->m_targetPower = 120;
    eat.m_data = power;
    // Already above the target of 120 before the task is activated, which shows that activation
    // alone does not test the value.
    PlayerData::m_curPower = 150;
    PlayerData::setTask(false, 1);
    EXPECT_FALSE(PlayerData::isTaskComplete(1)) << "not at its activation";
    // Takes one point of HP and leaves the power at 150: the task is tested because a value
    // changed, not because the power rose.
    PlayerData::addCurHp(-1);
    EXPECT_TRUE(PlayerData::isTaskComplete(1));
}

TEST_F(TaskGameTest, AGiverHandsInWhatItCanAndHandsOutOnlyItsFirstOpenTask) {
    TaskData& bring = add(20, kro::taskTarget_Type_sendGoodsToSomeOne, false, -1);
    goods(bring, {{wood, 2}});
    // This task asks for no goods, so the first visit to the giver completes it, while task 20
    // stays open for want of wood.
    add(21, kro::taskTarget_Type_goTargetPos, false, -1).m_finishedCinemaIdx = 7;
    add(30, kro::taskTarget_Type_none, false, -1);
    add(31, kro::taskTarget_Type_none, false, -1);
    add(32, kro::taskTarget_Type_none, false, -1);
    add(99, kro::taskTarget_Type_none, false, -1);
    // Task 30 is done, so the first open entry of the giver's list is 31, which needs task 99.
    // Task 32 needs nothing but stands behind it and must not be handed out in its place.
    PlayerData::m_curCompleteTask = {30};
    PlayerData::setTask(false, 20);
    PlayerData::setTask(false, 21);
    TaskTrigger* t = giver("giver");
    auto* door = eng.createObject("door", &map->gameObject());
    door->setActive(false);
    t->m_receivedTaskId = {20, 21};
    // Goes by position with m_receivedTaskId: the empty first entry belongs to task 20, the door
    // to task 21. An empty entry has to be allowed.
    t->m_influenceObj = {engine::Ref<engine::GameObject>(), engine::Ref<engine::GameObject>(door)};
    t->m_taskDatas = {{.m_taskId = 30}, {.m_taskId = 31, .m_completeTaskId = {99}, .m_cinemaId = 5}, {.m_taskId = 32}};
    t->m_defaultCinemaId = 8;

    // Made just before the visit, so that only requests for a cinema from here on are counted.
    engine::log::Capture cap;
    control->executeTaskTrigger(t, false);
    // no cinemas are loaded here, so each time cinema 7 is asked for, its absence is logged
    EXPECT_EQ(
        std::ranges::count_if(cap.lines(), [](const auto& l) { return l.text.find("cinema 7") != std::string::npos; }),
        1)
        << "the finished task's cinema is asked for once, by its completion";
    EXPECT_EQ(PlayerData::getAllCompleteTask(), (std::vector<int32_t>{30, 21})) << "the wood is missing";
    EXPECT_TRUE(door->activeSelf()) << "the object of the task handed in";
    EXPECT_FALSE(PlayerData::isTaskActive(31));
    EXPECT_FALSE(PlayerData::isTaskActive(32)) << "only the first open task is looked at";
    EXPECT_FALSE(talkOffered()) << "a hand-in shows its cinema at once";

    playerMaterialManager::Intance().AddMaterial(wood, 3);  // at home, from the store
    // Written straight into the list, so that 99 counts as done without a completion that could
    // set off other rules.
    PlayerData::m_curCompleteTask.push_back(99);
    control->executeTaskTrigger(t, false);
    EXPECT_TRUE(PlayerData::isTaskComplete(20));
    // Handing in uses up the goods: 2 of the 3 pieces of wood are taken.
    EXPECT_EQ(playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(wood), 1);
    EXPECT_TRUE(PlayerData::isTaskActive(31)) << "handed out now that 99 is done";
    EXPECT_FALSE(talkOffered());

    // Nothing is left to hand in and task 31 is already active, so this visit only has the
    // hand-out's cinema to offer.
    control->executeTaskTrigger(t, false);
    EXPECT_TRUE(talkOffered()) << "nothing handed in: the hand-out's cinema waits for the talk button";
    t->m_taskDatas.clear();
    // With no tasks and -1 as the default cinema, the giver has nothing at all to offer.
    t->m_defaultCinemaId = -1;
    control->executeTaskTrigger(t, false);
    EXPECT_FALSE(talkOffered()) << "nothing to show: the button goes";
}

// A far giver hands in wherever the player stands once the last item comes; a near one waits for him.
TEST_F(TaskGameTest, AFarGiverReFiresWhenItsTaskBecomesDeliverable) {
    TaskData& bring = add(20, kro::taskTarget_Type_sendGoodsToSomeOne, false, -1);
    goods(bring, {{wood, 2}});
    TaskData& bringToo = add(22, kro::taskTarget_Type_sendGoodsToSomeOne, false, -1);
    goods(bringToo, {{stone, 1}});
    PlayerData::setTask(false, 20);
    PlayerData::setTask(false, 22);
    TaskTrigger* far = giver("far", TaskTrigger::kEverywhere);
    far->gameObject().transform().setPosition({6, 3, 0});  // far enough to rest once it is left
    far->m_receivedTaskId = {20};
    TaskTrigger* near = giver("near", 3);
    // Well out of the player's reach with a distance of 3, so its task 22 must stay open even
    // though its stone arrives.
    near->gameObject().transform().setPosition({50, 50, 0});
    near->m_receivedTaskId = {22};
    frames(3);
    EXPECT_TRUE(far->isActive());

    playerMaterialManager::Intance().AddMaterial(stone, 1);
    playerMaterialManager::Intance().AddMaterial(wood, 2);
    // The re-fire works through the area: the distance drops to 0 so that the player counts as
    // outside, then gets its old value back so that he enters again and the giver runs.
    EXPECT_EQ(far->m_activedDistance, 0) << "the player is outside for a moment";
    seconds(0.5f);
    EXPECT_EQ(far->m_activedDistance, TaskTrigger::kEverywhere) << "and inside again, for good";
    EXPECT_TRUE(PlayerData::isTaskComplete(20));
    EXPECT_FALSE(PlayerData::isTaskComplete(22)) << "a near giver waits for the player";
    EXPECT_EQ(near->m_activedDistance, 3);
}

// The map state can disable a giver: it is gone from the map's next load.
TEST_F(TaskGameTest, AGiverTheMapStateDisablesIsRemoved) {
    // The id is noted before any giver carries it, as it would be when the map is loaded again;
    // the giver made next is then removed in its first frames.
    map->removeTaskTrigger(555);
    TaskTrigger* t = giver("spent");
    t->m_uuid = 555;
    // Taken while the giver still exists; after the frames the plain pointer t may no longer be
    // used.
    const engine::Ref<engine::GameObject> spent(&t->gameObject());
    TaskTrigger* kept = giver("kept");
    kept->m_uuid = 556;
    frames(2);
    // Accepts both outcomes, an object already gone and one only marked for destruction.
    EXPECT_TRUE(!spent.get() || spent->isDestroying());
    EXPECT_FALSE(kept->gameObject().isDestroying());
}

// A teammate's likability task comes through its own giver, by a "DistanceEvent" of type 3; its hand-in
// raises the teammate's likability level.
TEST_F(TaskGameTest, ATeammatesLikabilityTaskComesThroughItsGiver) {
    // The test sets no ids on the giver, so 60, 61 and 62 have to match those that the Mia
    // template brings.
    TaskData& salve = add(60, kro::taskTarget_Type_sendGoodsToSomeOne, false, -1);
    goods(salve, {{bandage, 1}});
    add(61, kro::taskTarget_Type_none, false, -1);
    add(62, kro::taskTarget_Type_none, false, -1);
    auto* mia = eng.instantiate("Prefabs/teammate/Mia", &map->gameObject());
    ASSERT_NE(mia, nullptr);
    auto* data = mia->getComponent<TeammateData>();
    frames(2);
    data->m_likability = 60;
    // Called by hand right after the value is raised, so the test need not wait for the teammate
    // to check by herself.
    data->CheckLikeTask();
    EXPECT_TRUE(PlayerData::isTaskActive(60));
    EXPECT_EQ(data->m_likabilityLevel, kro::LikabilityLevel_1);

    playerMaterialManager::Intance().AddMaterial(bandage, 1);
    // The bandage in the store makes task 60 deliverable. The same visit hands it in, raises the
    // level and gives out 61, but stops before 62.
    control->executeTaskTrigger(mia->getComponent<TaskTrigger>(), false);
    EXPECT_TRUE(PlayerData::isTaskComplete(60));
    EXPECT_EQ(data->m_likabilityLevel, kro::LikabilityLevel_2);
    EXPECT_TRUE(PlayerData::isTaskActive(61)) << "the next one needs 60 done: it follows at once";
    EXPECT_FALSE(PlayerData::isTaskActive(62));
}

TEST_F(TaskGameTest, ATaskCheckSwitchesItsGroupsByItsTasksWhereThePlayerIs) {
    add(5, kro::taskTarget_Type_none, false, -1);
    add(9, kro::taskTarget_Type_none, false, -1);
    auto* o = eng.createObject("check", &map->gameObject());
    auto* check = o->addComponent<TaskCheck>();
    check->m_activedDistance = 3;
    auto group = [&](const char* name, bool active) {
        auto* g = eng.createObject(name, &map->gameObject());
        g->setActive(active);
        return engine::Ref<engine::GameObject>(g);
    };
    // Each group starts in the opposite state to the one expected, so every switch can be seen.
    // The empty second entry has to be skipped without harm.
    check->m_targetObject1 = {group("shown1", false), {}};
    check->m_targetObject2 = {group("hidden2", true)};
    check->m_targetObject3 = {group("shown3", false)};
    check->m_targetObject4 = {group("hidden4", true)};
    check->m_cmptTasks = {5, 9};
    // Only one of the two tasks is done: groups 3 and 4 switch all the same, while 1 and 2 wait
    // for both 5 and 9.
    PlayerData::m_curCompleteTask = {5};
    frames(3);
    // Takes the group's number from 1 to 4 and looks at its first object only.
    auto on = [&](int group) {
        const engine::Ref<engine::GameObject>* refs[] = {&check->m_targetObject1[0], &check->m_targetObject2[0],
                                                         &check->m_targetObject3[0], &check->m_targetObject4[0]};
        return refs[group - 1]->get()->activeSelf();
    };
    ASSERT_TRUE(check->isActive());
    EXPECT_TRUE(on(3));
    EXPECT_FALSE(on(4));
    EXPECT_FALSE(on(1)) << "not every task is completed";

    // Goes through PlayerData without the controller, so the check has to notice the change of the
    // task lists by itself.
    PlayerData::setTask(false, 9);
    PlayerData::setCompleteTask(9);
    EXPECT_TRUE(on(1)) << "completed while the player stands in the area: at once";
    EXPECT_FALSE(on(2));

    check->m_cmptTasks.clear();
    // Hidden again by hand, so that its return can only come from the check being applied once
    // more.
    check->m_targetObject1[0]->setActive(false);
    // Moves the area off the player instead of the player out of the area; for the check that is
    // leaving too.
    o->transform().setPosition({50, 50, 0});
    frames(2);
    EXPECT_TRUE(on(1)) << "leaving applies it too; no tasks count as all completed";
}

// The tutorial's last task opens the way to the boat each time it is received, also a second time that
// changes no list; completing it takes the HUD away for the passage.
TEST_F(TaskGameTest, TheWayToTheBoatShowsOnEveryReceiptAndItsEndHidesTheHud) {
    add(112, kro::taskTarget_Type_goTargetPos, false, -1);
    // The test ties this object to the task by nothing but its name and its place under the map,
    // so both matter.
    auto* arrow = eng.createObject("arrow", &map->gameObject());
    engine::GameObject& bag = hud->widgets().m_btnBag->gameObject();
    for (int receipt = 1; receipt <= 2; ++receipt) {
        // Both are hidden again in each round, so the second receipt has to show them itself and
        // cannot pass on the work of the first.
        arrow->setActive(false);
        bag.setActive(false);
        PlayerData::setTask(false, 112);
        EXPECT_TRUE(arrow->activeSelf()) << "receipt " << receipt;
        EXPECT_TRUE(bag.activeSelf()) << "receipt " << receipt;
    }
    // Receiving the task twice must leave a single entry.
    EXPECT_EQ(PlayerData::getCurNormalTask(), std::vector<int32_t>{112});

    control->completeTask(112);
    EXPECT_TRUE(PlayerData::isTaskComplete(112));
    EXPECT_FALSE(hud->gameObject().find("Canvas")->activeSelf()) << "the HUD is hidden";
}

}  // namespace
