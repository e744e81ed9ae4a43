// The task editor on its real templates, on a content folder of its own (the game's content linked in,
// StreamingAssets/ and tools/tasktable/ its own, so that exports never reach the checkout): tasks made,
// saved, exported and read back by the game's loader; the save check; deletions with children.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "data/TaskTable.h"
#include "editors/EditTaskView.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace kro;
using namespace kro::Common;
using engine::log::Level;

namespace {

namespace fs = std::filesystem;

// Joins the captured log into one text, which the assertions print on failure to show what the
// editor reported.
std::string all(const engine::log::Capture& cap) {
    std::string out;
    for (const auto& line : cap.lines()) out += line.text + "\n";
    return out;
}

// Gives each test an engine rooted in a temporary content folder. A test normally writes a table,
// calls open() and then drives the view through its key methods, looking at the view, GameData and
// the files. The paths are built from dir, so dir has to stay declared before them.
class TaskEditor : public ::testing::Test {
protected:
    const fs::path dir = makeDir();
    const fs::path root = dir / "content";
    const fs::path table = root / "StreamingAssets/data/td.dt";
    // Lies beside the content folder and not in it, just as the readable source does in the real
    // layout.
    const fs::path source = dir / "tools/tasktable/tasks.json";
    std::unique_ptr<engine::Engine> eng;
    // Built before the constructor body runs, so messages from setting up the engine are captured
    // as well.
    engine::log::Capture cap;
    // Null until open() has run. The component belongs to the engine's object, so the pointer must
    // not be used once eng is reset.
    EditTaskView* view = nullptr;

    TaskEditor() {
        fs::create_directories(root / "StreamingAssets/data");
        fs::create_directories(source.parent_path());
        // Everything except StreamingAssets is linked. That folder was created for real above,
        // because a link would carry the exports into the checkout.
        for (const auto& e : fs::directory_iterator(engine::App::assetPath()))
            if (e.path().filename() != "StreamingAssets") fs::create_symlink(e.path(), root / e.path().filename());
        eng = std::make_unique<engine::Engine>(root);
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(*eng, headless);
        // Frames are drawn offscreen, so stepping the engine needs no window.
        eng->system<engine::Renderer>()->setBackend(std::make_unique<engine::OffscreenBackend>(960, 540));
        // These are static values shared by the whole process, so each test sets them again for
        // its own folder. The closing slash is added by hand because the path's string does not
        // have one.
        Global::m_curLanguage = res_Location_en;
        Global::StreamingAssetsPath = (root / "StreamingAssets").string() + "/";
    }
    ~TaskEditor() override {
        // The engine goes first, while the task data and the files that its objects may use still
        // exist. The task map is static and would otherwise carry this test's tasks into the next
        // one.
        eng.reset();
        GameData::m_taskData.clear();
        std::error_code ec;
        // remove_all deletes the symbolic links themselves and does not follow them, so the game's
        // content stays. The error_code form keeps a failed deletion from throwing out of the
        // destructor.
        fs::remove_all(dir, ec);
    }

    // Task 0 (main, children 1 and 2), 1, 2 (child 3), 3, and 4 (a side task leading on to 2).
    static TaskTable::Table sample() {
        TaskTable::Table t;
        for (int32_t id = 0; id < 5; ++id) {
            TaskData& task = t[id];
            task.m_Id = id;
            task.m_name = "Task " + std::to_string(id);
            // Set to empty lists and not left unset; the two are different states, as the checks
            // on children and rewards below show.
            task.m_rewardIdxs = std::vector<int32_t>{};
            task.m_rewardNums = std::vector<int32_t>{};
            // -1 stands for no next task; 0 could not, since it is the id of a real task.
            task.m_nextTask = -1;
        }
        t[0].m_childTaskIdxs = std::vector<int32_t>{1, 2};
        t[2].m_childTaskIdxs = std::vector<int32_t>{3};
        // Each link is written on both sides, in the parent's list and as the child's parent
        // index. The deletion test breaks one side on purpose.
        for (int32_t child : {1, 2}) t[child].m_parentIdx = 0;
        t[3].m_parentIdx = 2;
        for (int32_t id : {1, 2, 3, 4}) t[id].m_isMianTask = false;
        t[4].m_nextTask = 2;
        return t;
    }
    // Call before open(), which is when the editor reads the table. The assertions end only this
    // helper, not the test that called it.
    void write(const TaskTable::Table& t) {
        auto bytes = TaskTable::encode(t);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(engine::files::writeBytes(table, *bytes));
    }
    // A snapshot of the tasks in memory, used to show that a refused save changed nothing. If the
    // encoding fails the result is empty.
    std::vector<uint8_t> encoded() const {
        return TaskTable::encode(GameData::m_taskData).value_or(std::vector<uint8_t>{});
    }

    EditTaskView& open() {
        // Uses the game's real prefab, so the fields and buttons bound in it are tested along with
        // the code.
        engine::GameObject* o = eng->instantiate("Prefabs/view/EditTaskView");
        EXPECT_NE(o, nullptr);
        view = o ? o->getComponent<EditTaskView>() : nullptr;
        EXPECT_NE(view, nullptr);
        // Lets two frames pass before the test touches the view, so that work done on its first
        // frames is finished.
        frames(2);
        return *view;
    }
    void frames(int n) {
        // The step is a fixed sixtieth of a second and not measured time, so a slow machine gives
        // the same run.
        for (int i = 0; i < n; ++i) eng->step(1.0f / 60);
    }
    static void set(const engine::Ref<engine::ui::InputField>& f, const std::string& text) {
        // A field the prefab does not bind fails here with a message, before it is dereferenced.
        ASSERT_TRUE(f);
        f->setText(text);
    }
    // The names of the rows of the list, in order.
    std::vector<std::string> rows() {
        // Inactive rows and rows about to be destroyed are passed over, because a rebuilt list can
        // still hold its old rows for a while.
        std::vector<std::string> out;
        if (engine::GameObject* content = view->m_scrollContent.get())
            for (auto& c : content->children())
                if (c->activeSelf() && !c->isDestroying()) out.push_back(c->name());
        return out;
    }
    // A kill task of Wolves with a reward, typed into a new main task's form.
    void fillKillTask(const std::string& name) {
        view->keyAddMainTask();
        set(view->m_nameInput, name);
        set(view->m_desInput, "Wolves took the goats.");
        set(view->m_targetDescrib, "Kill 3 Wolves");
        // One entry stands before the task types in the dropdown, so type k is option k + 1.
        view->m_typeDropdown->setValue(taskTarget_Type_kill + 1);
        set(view->m_mapName, "Seaside_01");
        set(view->m_reward, "71");
        set(view->m_rewardnum, "2");
        set(view->m_killdataMonster, "Wolf");
        set(view->m_killdataNum, "3");
        // The toggle decides whether the task is a main task, not the button that opened the form;
        // the test later reads the task back as a side task.
        view->m_ToggleMianTask->setIsOn(false);
    }

private:
    // The process id separates runs and the counter separates the tests within one run. A folder
    // left behind under the same name is cleared first.
    static fs::path makeDir() {
        static int counter = 0;
        const fs::path d = fs::temp_directory_path() /
                           ("ashvale-taskeditor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(d);
        fs::create_directories(d);
        return d;
    }
};

TEST_F(TaskEditor, ATaskMadeSavedAndExportedIsReadBackByTheGame) {
    write(sample());
    open();
    // Two levels: a child's own children stand at the top.
    EXPECT_EQ(rows(), (std::vector<std::string>{"task0", "child1", "child2", "task3", "task4"}));
    // The sample uses ids 0 to 4, so the new task is expected to get 5.
    fillKillTask("Wolf Hunt");
    ASSERT_TRUE(view->keySave()) << all(cap);
    EXPECT_FALSE(view->m_addTaskPanel->activeSelf());
    ASSERT_TRUE(view->keyExport());

    // Read into a map of its own and not from GameData, so the checks below see what was written
    // to the file and not what the editor still holds in memory.
    std::map<int32_t, TaskData> read;
    GameLoader::loadTaskData(read);
    ASSERT_TRUE(read.contains(5));
    const TaskData& t = read.at(5);
    EXPECT_EQ(t.m_name, "Wolf Hunt");
    EXPECT_EQ(t.m_type, taskTarget_Type_kill);
    EXPECT_FALSE(t.isMianTask());
    // The form's next task and finished cinema were left alone, and both are stored as -1.
    EXPECT_EQ(t.m_nextTask, -1);
    EXPECT_EQ(t.m_finishedCinemaIdx, -1);
    // The texts "71" and "2" are paired by position: item 71, two of it.
    EXPECT_EQ(t.getAllRewards(), (std::map<int32_t, int32_t>{{71, 2}}));
    // A task without children has no list at all, whereas one without rewards has empty lists.
    EXPECT_FALSE(t.m_childTaskIdxs.has_value());
    // m_data is held by its base type, so the cast also proves that the loader built the record
    // that belongs to a kill task.
    const auto* kill = dynamic_cast<const taskKillData*>(t.m_data.get());
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->m_taskId, 5);
    EXPECT_EQ(kill->m_killMonster, std::vector<std::string>{"Wolf"});
    EXPECT_EQ(kill->m_killNum, std::vector<int32_t>{3});
    // The readable source beside the content says the same.
    auto fromSource = TaskTable::readSource(engine::files::readText(source).value_or(""), "tasks.json");
    ASSERT_TRUE(fromSource);
    // Comparing the encoded bytes covers whatever the table stores, without naming the fields one
    // by one.
    EXPECT_EQ(TaskTable::encode(*fromSource), TaskTable::encode(read));

    // A child task of it, then an edit of the task in place: its id, children and place stay.
    view->keyAddChildTask(5);
    set(view->m_nameInput, "The den");
    view->m_typeDropdown->setValue(taskTarget_Type_goTargetPos + 1);
    // Saving the child also has to add its id to the parent's list, which is checked after the
    // parent has been edited.
    ASSERT_TRUE(view->keySave()) << all(cap);
    view->keyTaskDetail(5);
    // The form is filled from the saved task, with its lists turned back into text.
    EXPECT_EQ(view->m_killdataMonster->text(), "Wolf");
    EXPECT_EQ(view->m_rewardnum->text(), "2");
    set(view->m_killdataNum, "4");
    // The form was opened on an existing task, so this save replaces task 5 and does not hand out
    // a new id. The list {6} must survive, although the form's fields say nothing about children.
    ASSERT_TRUE(view->keySave()) << all(cap);
    const TaskData& edited = GameData::m_taskData.at(5);
    EXPECT_EQ(edited.m_childTaskIdxs, std::vector<int32_t>{6});
    EXPECT_EQ(dynamic_cast<const taskKillData*>(edited.m_data.get())->m_killNum, std::vector<int32_t>{4});
    const TaskData& child = GameData::m_taskData.at(6);
    EXPECT_EQ(child.m_parentIdx, 5);
    EXPECT_FALSE(child.m_isMianTask);
    // This type carries no record of its own, so the pointer stays null.
    EXPECT_EQ(child.m_data, nullptr);
    EXPECT_EQ(rows(), (std::vector<std::string>{"task0", "child1", "child2", "task3", "task4", "task5", "child6"}));

    // Leaving drops what was not exported.
    view->keyExit();
    // Task 5 was in the export, while 6 was only saved in memory afterwards; leaving goes back to
    // the exported state.
    EXPECT_TRUE(GameData::m_taskData.contains(5));
    EXPECT_FALSE(GameData::m_taskData.contains(6));
    EXPECT_EQ(cap.count(Level::error), 0) << all(cap);
}

TEST_F(TaskEditor, AMissingTableOpensEmptyAndItsFirstTaskIsZero) {
    // No table has been written, so the editor starts from nothing, and unlike with a damaged
    // table it may export later.
    open();
    EXPECT_TRUE(rows().empty());
    view->keyAddMainTask();
    set(view->m_nameInput, "First");
    ASSERT_TRUE(view->keySave()) << all(cap);
    ASSERT_TRUE(GameData::m_taskData.contains(0));
    // Empty reward fields are accepted and give empty lists, not unset ones.
    EXPECT_EQ(GameData::m_taskData.at(0).m_rewardIdxs, std::vector<int32_t>{});
    // An id freed by deleting the highest task is not given out again while the editor is open.
    view->DelteTask(0);
    // The map is empty again at this point. An id worked out from the tasks present would be 0
    // once more, but the expected one is 1.
    view->keyAddMainTask();
    ASSERT_TRUE(view->keySave()) << all(cap);
    EXPECT_TRUE(GameData::m_taskData.contains(1));
    EXPECT_FALSE(GameData::m_taskData.contains(0));
    ASSERT_TRUE(view->keyExport());
    std::map<int32_t, TaskData> read;
    GameLoader::loadTaskData(read);
    // Only task 1 is left in the file; the deleted task 0 leaves no gap entry behind.
    EXPECT_EQ(read.size(), 1u);
}

TEST_F(TaskEditor, ASaveWithABadFieldIsRefusedWithItsMessageAndChangesNothing) {
    write(sample());
    open();
    // One bad input: what labels the failure, bad spoils a freshly opened form, and message is a
    // part of the error that must be logged.
    struct Case {
        const char* what;
        std::function<void(EditTaskView&)> bad;
        const char* message;
    };
    // Takes a pointer to member, so a case can name its field without a view at hand. The lambda
    // copies its captures because it outlives this call.
    auto field = [](engine::Ref<engine::ui::InputField> EditTaskView::*f, std::string text) {
        return [f, text](EditTaskView& v) { (v.*f)->setText(text); };
    };
    // Chooses the task type first and then lets the inner function fill the fields that belong to
    // that type.
    auto kind = [](int32_t k, std::function<void(EditTaskView&)> then) {
        return [k, then](EditTaskView& v) {
            v.m_typeDropdown->setValue(k + 1);
            then(v);
        };
    };
    // Each case aims at one check and leaves the rest of the form acceptable to it. "71,,94"
    // splits into three parts, and the empty middle one is refused and quoted in the message, not
    // skipped.
    const std::vector<Case> cases = {
        {"cinema no number", field(&EditTaskView::m_finishCinemaIdx, "x"),
         "Finished cinema: not a whole number: \"x\""},
        {"cinema unknown", field(&EditTaskView::m_finishCinemaIdx, "99999"), "no cinema has the id 99999"},
        {"reward no number", field(&EditTaskView::m_reward, "71,,94"), "Rewards: not a whole number: \"\""},
        {"reward counts missing", field(&EditTaskView::m_reward, "71"), "rewardnum is null"},
        {"reward counts differ",
         [](EditTaskView& v) {
             v.m_reward->setText("71,94");
             v.m_rewardnum->setText("1");
         },
         "Reward counts: the counts do not match the entries"},
        {"reward count zero",
         [](EditTaskView& v) {
             v.m_reward->setText("71");
             v.m_rewardnum->setText("0");
         },
         "Reward counts: every count must be above 0"},
        {"reward item unknown",
         [](EditTaskView& v) {
             // The count is valid, so the unknown id is what the save stumbles over.
             v.m_reward->setText("999999");
             v.m_rewardnum->setText("1");
         },
         "Rewards: no item has the id 999999"},
        {"own next task", [](EditTaskView& v) { v.m_nexttask->setValue(2); }, "cannot be its own next task"},
        {"kill counts empty", kind(taskTarget_Type_kill, field(&EditTaskView::m_killdataMonster, "Wolf")),
         "Kill counts: not a whole number: \"\""},
        {"monster unknown",
         kind(taskTarget_Type_killMonsterToSomeOne,
              [](EditTaskView& v) {
                  v.m_killdataMonster->setText("Nobody");
                  v.m_killdataNum->setText("1");
              }),
         "Monsters: no monster is named \"Nobody\""},
        {"monster empty",
         kind(taskTarget_Type_kill,
              [](EditTaskView& v) {
                  // The closing comma makes a second, empty name. Two counts are given so that the
                  // numbers match and the name itself is what gets refused.
                  v.m_killdataMonster->setText("Wolf,");
                  v.m_killdataNum->setText("1,1");
              }),
         "A monster name is empty"},
        {"collect items empty", kind(taskTarget_Type_collectOrProduct, field(&EditTaskView::m_collectDataNum, "1")),
         "Items: not a whole number: \"\""},
        {"collect counts differ",
         kind(taskTarget_Type_sendGoodsToSomeOne,
              [](EditTaskView& v) {
                  // Two items against one count: the lengths differ, although each number can be
                  // read.
                  v.m_collectData->setText("9,0");
                  v.m_collectDataNum->setText("5");
              }),
         "Item counts: the counts do not match the entries"},
        {"power no number", kind(taskTarget_Type_addpower, field(&EditTaskView::m_PowerDataNum, "lots")),
         "Power: not a whole number: \"lots\""},
    };
    // One snapshot serves all cases, since no refused save may change the data.
    const std::vector<uint8_t> before = encoded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A capture for each case, so that a message logged by an earlier one cannot satisfy this
        // check.
        engine::log::Capture log;
        view->keyTaskDetail(1);  // next-task option 2 is task 1 itself
        c.bad(*view);
        EXPECT_FALSE(view->keySave());
        EXPECT_TRUE(log.has(Level::error, {c.message})) << all(log);
        // The form stays open after a refusal, so the input can be corrected and saved again.
        EXPECT_TRUE(view->m_addTaskPanel->activeSelf());
        EXPECT_EQ(encoded(), before);
    }
    // A new task refused uses no id; an empty power field is a power of 0.
    view->keyAddMainTask();
    view->m_typeDropdown->setValue(taskTarget_Type_addpower + 1);
    view->m_reward->setText("71");
    // Refused because item 71 has no count; clearing the reward below is enough to make the same
    // form acceptable.
    EXPECT_FALSE(view->keySave());
    view->m_reward->setText("");
    ASSERT_TRUE(view->keySave());
    // The sample ends at 4, so finding the task under 5 shows that the refused attempts did not
    // use up an id.
    const auto* power = dynamic_cast<const taskPowerData*>(GameData::m_taskData.at(5).m_data.get());
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->m_targetPower, 0);
}

TEST_F(TaskEditor, DeletingATaskTakesItsChildrenAndNoTaskNamesItAfterwards) {
    TaskTable::Table t = sample();
    t[1].m_parentIdx = -1;  // listed as 0's child only: the list gives it its parent
    t[1].m_isMianTask = true;
    write(t);
    open();
    // Opening the table mends the link from the parent's side: 0 lists 1, so 1 gets 0 as its
    // parent and is no longer a main task.
    EXPECT_EQ(GameData::m_taskData.at(1).m_parentIdx, 0);
    EXPECT_FALSE(GameData::m_taskData.at(1).m_isMianTask);

    view->DelteTask(99);  // no such task: nothing happens
    EXPECT_EQ(GameData::m_taskData.size(), 5u);

    view->DelteTask(1);  // a child leaves its parent's list
    // Only the deleted id goes; the other child, 2, stays in the list.
    EXPECT_EQ(GameData::m_taskData.at(0).m_childTaskIdxs, std::vector<int32_t>{2});

    // The form is opened on 3, which the next call deletes indirectly: 0 takes 2 with it, and 2
    // takes 3.
    view->keyTaskDetail(3);
    view->DelteTask(0);  // with 2 and 3 below it; 4 led on to 2
    EXPECT_EQ(GameData::m_taskData.size(), 1u);
    const TaskData& left = GameData::m_taskData.at(4);
    // Task 4 led on to 2, so its link is reset to -1 and does not point to an id that is gone.
    EXPECT_EQ(left.m_nextTask, -1);
    EXPECT_FALSE(view->m_addTaskPanel->activeSelf());  // the form showed a deleted task
    // The warning lists the whole set that was deleted and the tasks whose links were changed,
    // since the call itself named only 0.
    EXPECT_TRUE(cap.has(Level::warning, {"Deleted tasks 0, 2, 3", "no longer the next task of 4"})) << all(cap);
    EXPECT_EQ(rows(), std::vector<std::string>{"task4"});
}

TEST_F(TaskEditor, ATableThatCannotBeReadWholeIsNeverWrittenOver) {
    // These bytes cannot be read as a whole table. The list then looks just as empty as with no
    // table at all, so the editor has to remember the difference.
    const std::vector<uint8_t> damaged = {'K', 'R', 'O', 'G', 9, 9};
    ASSERT_TRUE(engine::files::writeBytes(table, damaged));
    open();
    EXPECT_TRUE(rows().empty());
    // An export now would replace the damaged file with an empty table, so it is refused before
    // either file is touched: the table keeps its bytes and no source appears.
    EXPECT_FALSE(view->keyExport());
    EXPECT_EQ(engine::files::readBytes(table), damaged);
    EXPECT_FALSE(fs::exists(source));
    EXPECT_TRUE(cap.has(Level::error, {"could not be read whole"})) << all(cap);
}

}  // namespace
