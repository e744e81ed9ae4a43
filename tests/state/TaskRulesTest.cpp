// The task rules on the player state: what completes each kind of task at home and away, activation with
// children and counters, completion with what follows from it, the kill counters and their save record,
// and the lesson flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "data/teachIdx.h"
#include "engine/io/Settings.h"
#include "framework/TimeUnit.h"
#include "game/GameLinks.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerSaveFile.h"
#include "state/PlayerWorld.h"
#include "state/StateTest.h"
#include "support/TestTasks.h"

namespace {

using kro::Common::GameData;
using kro::Common::TaskData;

// What the rules ask of the world: at home or not, and the tutorial's steps they take.
struct World final : PlayerWorld {
    bool atHome = false;
    // Counters rather than flags, so a test can see that a repeated call reached the world again:
    // TheWayToTheBoat expects 2 from each.
    int wayToTheBoat = 0, shipPassage = 0;
    // Keeps order and repeats, so a lesson told twice appears twice.
    std::vector<int32_t> lessons;
    bool isRunning() const override { return true; }
    bool canGrantPurchases() const override { return false; }
    bool isAtHome() const override { return atHome; }
    void grantPurchase(int32_t) override {}
    void saveTeammates() override {}
    void showWayToTheBoat() override { ++wayToTheBoat; }
    void startShipPassage() override { ++shipPassage; }
    void lessonDone(int32_t lesson) override { lessons.push_back(lesson); }
};

// Runs the static PlayerData rules against a small task table built here, with a fake world behind
// them. StateTest's constructor has already loaded the item table by the time this one runs, so
// the wood and stone in the targets have definitions. Tests steer the rules through PlayerData,
// the store, the bag and world->atHome, and a change to one task's target or links below shifts
// the numbers several tests expect.
class TaskRules : public testing_support::StateTest {
protected:
    // Main tasks 1 -> 2; 1 has the children 10 (collect) and 11 (kill). Normal tasks 20 (deliver) -> 21
    // (go somewhere), 22 (talk), 23 (kill for someone), 24 (power), 25 (no target), 26 (kill two kinds).
    static constexpr int32_t gather = 1, hunt = 2, stones = 10, wolfPup = 11, deliver = 20, go = 21, talk = 22,
                             killFor = 23, power = 24, none = 25, pack = 26, toTheBoat = 112;
    // Not owned here: the unique_ptr goes to PlayerWorld::install, and this pointer stays behind
    // to set atHome and read what the rules called.
    World* world = nullptr;

    TaskRules() {
        fresh();
        auto w = std::make_unique<World>();
        // Must come before the move below, which leaves w empty.
        world = w.get();
        PlayerWorld::install(std::move(w));
        // Activating this main task also activates stones and wolfPup. The two children are added
        // with an empty child list of their own just to reach the last parameter, their parent.
        add(gather, kro::taskTarget_Type_collectOrProduct, true, collect({{wood, 3}}), hunt, {stones, wolfPup});
        add(hunt, kro::taskTarget_Type_kill, true, kill({{"Wolf", 2}}), -1);
        add(stones, kro::taskTarget_Type_collectOrProduct, false, collect({{stone, 2}}), -1, {}, gather);
        add(wolfPup, kro::taskTarget_Type_kill, false, kill({{"Wolf", 1}}), -1, {}, gather);
        // Two kinds of goods on purpose: 2 wood without the stone is the case that is one short,
        // and completing it has to take both kinds.
        add(deliver, kro::taskTarget_Type_sendGoodsToSomeOne, false, collect({{wood, 2}, {stone, 1}}), go);
        // With no target data there is nothing to count or collect, so being active is enough for
        // the task to be handed in.
        add(go, kro::taskTarget_Type_goTargetPos, false, nullptr, -1);
        add(talk, kro::taskTarget_Type_talkTosameOne, false, nullptr, -1);
        add(killFor, kro::taskTarget_Type_killMonsterToSomeOne, false, kill({{"Wolf", 1}}), -1);
        auto target = std::make_shared<kro::Common::taskPowerData>();
        target->m_targetPower = 150;
        add(power, kro::taskTarget_Type_addpower, false, target, -1);
        add(none, kro::taskTarget_Type_none, false, nullptr, -1);
        add(pack, kro::taskTarget_Type_kill, false, kill({{"Wolf", 3}, {"Boar", 1}}), -1);
        add(toTheBoat, kro::taskTarget_Type_goTargetPos, false, nullptr, -1);
    }
    ~TaskRules() override {
        // The task table is static and outlives the fixture, so these tasks would otherwise still
        // be defined for the next test in the process.
        GameData::m_taskData.clear();
        game::installGameLinks();
    }

    // A fresh player state with a bag of ten slots.
    static void fresh() {
        // Also called between the cases of one test, which rely on it to empty the store as well
        // as the bag and the tasks. The row with 3 wood in the store at home is followed by one at
        // home with wood in the bag alone, which must not complete.
        PlayerData::resetState();
        PlayerData::m_bagData.Slots(10);
    }
    static std::shared_ptr<kro::Common::taskTypeData> collect(std::vector<std::pair<int32_t, int32_t>> goods) {
        return testing_support::collectTarget(0, goods);
    }
    static std::shared_ptr<kro::Common::taskTypeData> kill(std::vector<std::pair<std::string, int32_t>> monsters) {
        return testing_support::killTarget(0, monsters);
    }
    static void add(int32_t id, kro::taskTarget_Type type, bool main, std::shared_ptr<kro::Common::taskTypeData> data,
                    int32_t next, std::vector<int32_t> children = {}, int32_t parent = -1) {
        TaskData& t = testing_support::addTask(id, type, main, next);
        t.m_parentIdx = parent;
        if (!children.empty()) t.m_childTaskIdxs = children;
        // The collect and kill helpers build their data with task id 0 because they do not know
        // the task yet; the real id is filled in here, before the pointer is moved into the table.
        if (data) data->m_taskId = id;
        t.m_data = std::move(data);
    }
    // The "cmptidx" of every "TaskChanged" sent while f runs.
    std::vector<int32_t> changes(const std::function<void()>& f) {
        std::vector<int32_t> seen;
        // The listener writes to the local list by reference, so it has to be removed before this
        // function returns. A message without a "cmptidx" is recorded as 0, which keeps it apart
        // from the -1 that a kill sends.
        kro::BroadcastListener l = [&](const std::string&, kro::DataBundle* b) {
            seen.push_back(b->getValue("cmptidx", 0));
        };
        kro::BroadcastCenter::addListener(GameData::BROADCAST_taskChanged, l);
        f();
        kro::BroadcastCenter::removeListener(GameData::BROADCAST_taskChanged, l);
        return seen;
    }
    static std::vector<int32_t> counts(int32_t task) {
        const CountTypeTask* c = PlayerData::getActiveTaskFinish(task);
        // The value {-1} stands for a task that has no counter at all, as distinct from {0}, a
        // counter that has just started.
        return c ? c->m_curCount : std::vector<int32_t>{-1};
    }
};

// Which tasks complete by themselves (checkTaskComplete) and which can be handed in at a trigger, for each
// kind, with what it needs present, at home (the store counts) and away (the bag counts).
TEST_F(TaskRules, EachKindCompletesAsItsTargetSays) {
    struct Case {
        const char* what;
        int32_t task;
        bool atHome;
        std::function<void()> give;
        bool completesByItself, handsIn;
    };
    // These helpers return the action instead of doing it, because it has to run later, after the
    // case's reset and activation. The captures are copies, since the parameters are gone by then.
    auto inBag = [](int32_t id, int32_t n) { return [=] { PlayerData::m_bagData.addMaterial(id, n, nullptr); }; };
    auto inStore = [](int32_t id, int32_t n) { return [=] { playerMaterialManager::Intance().AddMaterial(id, n); }; };
    auto nothing = [] {};
    auto wolves = [](int n) { return [=] { PlayerData::addKillNum("Wolf", n); }; };
    // No row expects both flags. Collect and kill tasks finish by themselves once their target is
    // met, while deliver, go, talk and kill-for-someone tasks wait to be handed in.
    const std::vector<Case> cases = {
        {"collect, goods in the bag, away", gather, false, inBag(wood, 3), true, false},
        {"collect, one short in the bag", gather, false, inBag(wood, 2), false, false},
        {"collect, goods in the store, away", gather, false, inStore(wood, 3), false, false},
        {"collect, goods in the store, at home", gather, true, inStore(wood, 3), true, false},
        {"collect, goods in the bag, at home", gather, true, inBag(wood, 3), false, false},
        {"deliver, goods in the bag, away", deliver, false,
         [] {
             PlayerData::m_bagData.addMaterial(wood, 2, nullptr);
             PlayerData::m_bagData.addMaterial(stone, 1, nullptr);
         },
         false, true},
        {"deliver, one short", deliver, false, inBag(wood, 2), false, false},
        {"deliver, goods in the store, at home", deliver, true,
         [] {
             playerMaterialManager::Intance().AddMaterial(wood, 2);
             playerMaterialManager::Intance().AddMaterial(stone, 1);
         },
         false, true},
        {"go somewhere", go, false, nothing, false, true},
        {"talk to someone", talk, true, nothing, false, true},
        {"kill for someone, counter short", killFor, false, nothing, false, false},
        {"kill for someone, counter full", killFor, false, wolves(1), false, true},
        {"kill for someone, counter past its target", killFor, false, wolves(2), false, true},
        {"kill, counter short", hunt, false, wolves(1), false, false},
        {"kill, counter full", hunt, false, wolves(2), true, false},
        {"power", power, false, nothing, false, false},
        {"no target", none, false, nothing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        world->atHome = c.atHome;
        // Activation comes before the goods and kills are given, because a kill counter starts at
        // activation: wolves(2) given earlier would leave hunt at 0 of 2. The main flag is read
        // from the table so that gather and hunt land in the main slot.
        PlayerData::setTask(GameData::m_taskData.at(c.task).isMianTask(), c.task);
        c.give();
        const auto done = PlayerData::checkTaskComplete();
        // Looks for the one task instead of comparing the whole list, because gather brings its
        // children along and the collect child is in the list even without its goods.
        EXPECT_EQ(std::find(done.begin(), done.end(), c.task) != done.end(), c.completesByItself);
        EXPECT_EQ(PlayerData::checkTaskCanDeliver(c.task), c.handsIn);
    }
    fresh();
    EXPECT_FALSE(PlayerData::checkTaskCanDeliver(go)) << "a task that is not active";
    EXPECT_FALSE(PlayerData::checkTaskCanDeliver(-1));
}

TEST_F(TaskRules, ActivatingATaskActivatesItsChildrenWithCountersOnce) {
    // The events are read back from the start of this file further down, so lines left by an
    // earlier run must be gone before the first task is activated.
    std::filesystem::remove(platform::DesktopAnalyticsSdk::recordFile());
    engine::Settings::instance().setString(talkingDataSdk::kAppIdKey, "0123456789ABCDEF0123456789ABCDEF");
    eng.createObject("talkingData")->addComponent<talkingDataSdk>();
    frames(1);

    PlayerData::setTask(true, gather);
    // Neither this call nor the next may add anything: the normal list stays at the two children,
    // and the analytics record holds three acceptances, one for each task.
    PlayerData::setTask(false, wolfPup);  // active already
    PlayerData::setTask(false, gather);   // the main task
    EXPECT_EQ(PlayerData::getCurMainTask(), gather);
    EXPECT_EQ(PlayerData::getCurNormalTask(), (std::vector<int32_t>{stones, wolfPup}));
    // Kill tasks alone have a counter, so of the three active tasks just wolfPup gets an entry;
    // the collect tasks are judged by the goods in hand.
    ASSERT_EQ(PlayerData::m_curActiveTaskFinishDic.size(), 1u);
    EXPECT_EQ(counts(wolfPup), std::vector<int32_t>{0});
    const auto done = PlayerData::checkTaskComplete();
    EXPECT_EQ(done, (std::vector<int32_t>{stones})) << "a collect child is reported at once, without its goods";
    // The overload with an id does look at the goods of a child task. The player is away, so the 2
    // stones added to the bag below turn the answer to true.
    EXPECT_FALSE(PlayerData::checkTaskComplete(stones)) << "but its goods are not there";
    bag.addMaterial(stone, 2, nullptr);
    EXPECT_TRUE(PlayerData::checkTaskComplete(stones));
    EXPECT_FALSE(PlayerData::checkTaskComplete(gather)) << "not a child";

    std::vector<std::string> events;
    std::ifstream in(platform::DesktopAnalyticsSdk::recordFile());
    for (std::string line; std::getline(in, line);) {
        // Each line of the record is a JSON object of its own; calls other than onEvent are
        // skipped.
        auto call = nlohmann::json::parse(line);
        if (call["call"] == "onEvent") events.push_back(call["eventId"]);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"接受主线任务：task1_1", "接受日常任务：task10_1", "接受日常任务：task11_1"}));
    // The settings are a shared instance, so the key would stay set for later tests.
    engine::Settings::instance().deleteKey(talkingDataSdk::kAppIdKey);

    // Written straight into the completed list, so the refusal below comes from that list and not
    // from anything a real completion would do.
    PlayerData::m_curCompleteTask.push_back(go);
    PlayerData::setTask(false, go);
    EXPECT_FALSE(PlayerData::isTaskActive(go)) << "a completed task never comes back";
    PlayerData::setTask(false, 999);
    EXPECT_EQ(PlayerData::getCurNormalTask().size(), 2u) << "an id without a definition";
    // Unlike the unknown id 999, which is ignored, -1 is accepted for the main slot and empties
    // it.
    PlayerData::setTask(true, -1);
    EXPECT_EQ(PlayerData::getCurMainTask(), -1);
}

TEST_F(TaskRules, CompletingRecordsOnceAndWhatFollowsMovesOn) {
    PlayerData::setTask(false, deliver);
    PlayerData::m_curFocusNormalTaskIdx = deliver;
    bag.addMaterial(wood, 5, nullptr);
    bag.addMaterial(stone, 1, nullptr);
    store.AddMaterial(wood, 5);
    const auto told = changes([] {
        PlayerData::setCompleteTask(deliver);
        PlayerData::setCompleteTask(deliver);
    });
    // Other TaskChanged messages may come first, but the completed task's own must be the last,
    // and there must be just one for the two calls.
    EXPECT_EQ(told.back(), deliver);
    EXPECT_EQ(std::count(told.begin(), told.end(), deliver), 1) << "the second completion changes nothing";
    EXPECT_EQ(PlayerData::getAllCompleteTask(), std::vector<int32_t>{deliver});
    EXPECT_EQ(PlayerData::getCurNormalTask(), std::vector<int32_t>{go}) << "its next task takes its place";
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, go) << "and the focus";
    // The target takes 2 of the 5 wood and the single stone. The store holds wood too, so taking
    // from the wrong place would show in the check on the store below.
    EXPECT_EQ(bag.numOfMaterial(wood), 3) << "away, the goods leave the bag";
    EXPECT_EQ(bag.numOfMaterial(stone), 0);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 5);

    PlayerData::m_curFocusNormalTaskIdx = go;
    PlayerData::setCompleteTask(go);
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, go) << "no next task: the focus stays";
    EXPECT_TRUE(PlayerData::getCurNormalTask().empty());

    // The flag belongs to the fake world, not to the player state, so the reset on the next line
    // leaves it set.
    world->atHome = true;
    fresh();
    PlayerData::setTask(false, deliver);
    store.AddMaterial(wood, 5);
    store.AddMaterial(stone, 1);
    bag.addMaterial(wood, 5, nullptr);
    PlayerData::setCompleteTask(deliver);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(wood), 3) << "at home, the goods leave the store";
    EXPECT_EQ(bag.numOfMaterial(wood), 5);

    PlayerData::setTask(true, gather);
    PlayerData::setCompleteTask(gather);
    EXPECT_EQ(PlayerData::getCurMainTask(), hunt) << "the next main task";
    EXPECT_EQ(counts(wolfPup), std::vector<int32_t>{-1}) << "the child's counter went with its parent";
    EXPECT_EQ(counts(hunt), (std::vector<int32_t>{0}));
    EXPECT_EQ(PlayerData::checkTaskComplete(), (std::vector<int32_t>{stones, wolfPup}))
        << "the children are still active; the kill child, without its counter, is done";
    // The counter of hunt stands at 0 of 2 here: setCompleteTask does not ask whether the target
    // is met.
    PlayerData::setCompleteTask(hunt);
    EXPECT_EQ(PlayerData::getCurMainTask(), -1) << "a main task with no next one leaves none";

    PlayerData::setCompleteTask(999);
    EXPECT_FALSE(PlayerData::isTaskComplete(999)) << "an id without a definition";
}

// The tutorial's last task: its activation and completion run before any other test.
TEST_F(TaskRules, TheWayToTheBoat) {
    PlayerData::setTask(false, toTheBoat);
    PlayerData::setTask(false, toTheBoat);
    // Two calls for one entry in the task list: activating the task again shows the way again,
    // although the list does not change. Completion below behaves the same way, with two passages
    // started and one completion recorded.
    EXPECT_EQ(world->wayToTheBoat, 2);
    EXPECT_EQ(PlayerData::getCurNormalTask(), std::vector<int32_t>{toTheBoat});
    PlayerData::setCompleteTask(toTheBoat);
    PlayerData::setCompleteTask(toTheBoat);
    EXPECT_EQ(world->shipPassage, 2);
    EXPECT_EQ(PlayerData::getAllCompleteTask(), std::vector<int32_t>{toTheBoat});
}

TEST_F(TaskRules, KillsCountForEveryActiveKillTaskNamingTheMonsterFromItsActivation) {
    PlayerData::addKillNum("Wolf", 2);
    PlayerData::setTask(false, pack);
    PlayerData::setTask(false, killFor);
    EXPECT_EQ(counts(pack), (std::vector<int32_t>{0, 0})) << "kills before the activation do not count";
    // Both pack and killFor move, yet a single message goes out, and it carries -1 because no task
    // was completed.
    const auto told = changes([] { PlayerData::addKillNum("Wolf", 3); });
    EXPECT_EQ(told, std::vector<int32_t>{-1});
    EXPECT_EQ(counts(pack), (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(counts(killFor), std::vector<int32_t>{3}) << "not capped at the target";
    // The tally adds the 2 wolves from before the activation to these 3, whereas the counters hold
    // 3.
    EXPECT_EQ(PlayerData::getKillMonsterNum("Wolf"), 5);
    // Each monster has to reach its own target: 3 of 3 wolves do not make up for 0 of 1 boar.
    EXPECT_FALSE(PlayerData::getActiveTaskFinish(pack)->isTaskCompleted());
    PlayerData::addKillNum("Boar", 1);
    EXPECT_TRUE(PlayerData::getActiveTaskFinish(pack)->isTaskCompleted());
    EXPECT_EQ(PlayerData::getActiveTaskFinishNum(pack, "Boar"), 1);
    EXPECT_EQ(PlayerData::getActiveTaskFinishNum(pack, "Bear"), 0) << "a name the task does not list";
    EXPECT_EQ(PlayerData::getActiveTaskFinishNum(hunt, "Wolf"), 0) << "a task without a counter";
    PlayerData::addKillNum("Bear", 1);
    EXPECT_EQ(PlayerData::getKillMonsterNum("Bear"), 1) << "a monster no task names counts in the tally";
}

TEST_F(TaskRules, TheCounterRecordIsItsTaskCountAndCountsAndFitsTheTasksTargets) {
    engine::BinaryWriter w;
    CountTypeTask{7, {2, 5}}.saveToFile(w);
    const std::vector<uint8_t> bytes = w.take();
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0}));
    CountTypeTask back;
    engine::BinaryReader r(bytes);
    back.LoadFromFile(r);
    EXPECT_EQ(back, (CountTypeTask{7, {2, 5}})) << "a task the table does not know keeps what was read";

    // A record written for another version of the task's target: fitted to the two monsters it names.
    auto read = [](std::vector<int32_t> ints) {
        // Writes the integers as they come instead of going through saveToFile, so a test can
        // build records that disagree with the task table or with their own length.
        engine::BinaryWriter out;
        for (int32_t v : ints) out.writeInt32(v);
        const auto b = out.take();
        engine::BinaryReader in(b);
        CountTypeTask c;
        c.LoadFromFile(in);
        return c.m_curCount;
    };
    // The layout is task id, number of counts, then the counts. Here three are announced and the
    // trailing 9 is dropped, since pack names two monsters; in the next record the one count is
    // kept and the second filled up with 0.
    EXPECT_EQ(read({pack, 3, 4, 1, 9}), (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(read({pack, 1, 3}), (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(read({pack, 0}), (std::vector<int32_t>{0, 0})) << "no counts is not a full counter";
    std::vector<int32_t> tooMany = {pack, CountTypeTask::kMaxCounts + 1};
    // The record really holds as many counts as it announces, so the limit has to refuse it and
    // not the end of the data. The others are a negative number, three counts announced with two
    // present, and a huge number with none.
    tooMany.resize(tooMany.size() + CountTypeTask::kMaxCounts + 1, 0);
    for (const auto& damaged :
         std::vector<std::vector<int32_t>>{{pack, -1}, tooMany, {pack, 3, 1, 2}, {pack, 0x7fffffff}}) {
        SCOPED_TRACE(damaged[1]);
        EXPECT_THROW(read(damaged), engine::ReadError);
    }

    CountTypeTask c(pack);
    // Index 0 is the wolf and index 1 the boar, in the order of the target. The indexes 2 and -1
    // that follow lie outside and are ignored, and reading index 5 gives 0.
    c.addValue(0, 3);
    c.addValue(2, 9);
    c.addValue(-1, 9);
    EXPECT_EQ(c.m_curCount, (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(c.getValue(5), 0);
    EXPECT_FALSE(c.isTaskCompleted()) << "targets (3, 1), counts (3, 0)";
    c.addValue(1, 1);
    EXPECT_TRUE(c.isTaskCompleted());
}

// The counters of a save come back fitted to the task table of the game that reads it.
TEST_F(TaskRules, ASavedGameComesBackWithItsTasksAndFittedCounters) {
    eng.createObject("timeObject")->addComponent<TimeUnit>();
    PlayerData::init();
    // A full file needs this map unlocked; without it the read below could not return Read::full.
    PlayerData::m_curUnlockMap.push_back(std::string(PlayerSaveFile::fullSaveMap));
    PlayerData::setTask(true, gather);
    PlayerData::setTask(false, pack);
    PlayerData::m_curFocusNormalTaskIdx = pack;
    PlayerData::addKillNum("Wolf", 2);
    // Takes stones out of the active list before the save, which is why wolfPup and pack are the
    // two that come back.
    PlayerData::setCompleteTask(stones);
    // This task names one monster, so of the three counts the first survives loading and the two
    // 4s are cut off. The entry is added directly because play would not produce one of this
    // length.
    PlayerData::m_curActiveTaskFinishDic.emplace_back(killFor, std::vector<int32_t>{1, 4, 4});  // a longer one
    const auto now = PlayerSaveFile::Clock::now();
    const auto bytes = PlayerSaveFile::write(now);
    // Clears the state so that what is checked afterwards can have come from the file alone.
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(bytes, now), PlayerSaveFile::Read::full);
    EXPECT_EQ(PlayerData::getCurMainTask(), gather);
    EXPECT_EQ(PlayerData::getCurNormalTask(), (std::vector<int32_t>{wolfPup, pack}));
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, pack);
    EXPECT_EQ(PlayerData::getAllCompleteTask(), std::vector<int32_t>{stones});
    EXPECT_EQ(counts(wolfPup), std::vector<int32_t>{2});
    EXPECT_EQ(counts(pack), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(counts(killFor), std::vector<int32_t>{1});
    EXPECT_TRUE(PlayerData::m_killEnemyNum.empty()) << "the tally is not saved";
}

TEST_F(TaskRules, LessonsAreBitsOfTheSaveAndTellTheTutorial) {
    for (int32_t lesson : {kro::teachIdx_move, kro::teachIdx_collect, kro::teachIdx_hecheng, kro::teachIdx_hecheng})
        PlayerData::completeTeach(lesson);
    PlayerData::completeTeach(kro::teachIdx_none);
    EXPECT_EQ(world->lessons, (std::vector<int32_t>{0, 1, 5, 5})) << "told every time, a negative id never";
    // Bits 0, 1 and 5 give 1 + 2 + 32 = 35; the lesson completed twice is told twice but sets its
    // bit once.
    EXPECT_EQ(PlayerData::m_teachedValue.lowBits(), 35);
    EXPECT_FALSE(PlayerData::isTeachComplete(kro::teachIdx_yaoji));

    // In the save: the int32 right after the clock's record.
    eng.createObject("timeObject")->addComponent<TimeUnit>();
    PlayerData::m_curUnlockMap = {std::string(PlayerSaveFile::fullSaveMap)};
    // A distinctive clock value, so that the search below finds this one place: its four bytes,
    // low byte first, followed directly by 35 as an int32.
    TimeUnit::GameTime.AllTime(0x5a5a5a);
    const auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
    const std::vector<uint8_t> clockAndLessons = {0x5a, 0x5a, 0x5a, 0, 35, 0, 0, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), clockAndLessons.begin(), clockAndLessons.end()), bytes.end());

    PlayerData::removetTeach(kro::teachIdx_collect);
    EXPECT_FALSE(PlayerData::isTeachComplete(kro::teachIdx_collect));
    // Clearing bit 1 takes 2 from 35 and leaves the other two lessons as they were.
    EXPECT_EQ(PlayerData::m_teachedValue.lowBits(), 33);
}

}  // namespace
