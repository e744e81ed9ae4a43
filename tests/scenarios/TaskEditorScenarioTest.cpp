// Runs the real program in its task editor mode on a content folder of the test's own: an author adds a
// side task with a kill target and a reward and exports; the task table file and its readable source
// hold it, the game then starts on that content with no error and its loader reads the new task, and a
// player who has received it finds it in the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GameLoader.h"
#include "data/Global.h"
#include "data/TaskTable.h"
#include "engine/app/App.h"
#include "engine/io/Files.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

using namespace kro::Common;

namespace {

namespace fs = std::filesystem;

class TaskEditorScenario : public testing_support::ProgramTest {
protected:
    const fs::path content = dir / "content";
    const fs::path source = dir / "tools/tasktable/tasks.json";

    TaskEditorScenario() {
        // The game's content linked in, with StreamingAssets/ a copy of its own, which the editor writes into.
        fs::create_directories(content);
        for (const auto& e : fs::directory_iterator(engine::App::assetPath()))
            if (e.path().filename() != "StreamingAssets") fs::create_symlink(e.path(), content / e.path().filename());
        fs::copy(engine::App::assetPath() / "StreamingAssets", content / "StreamingAssets",
                 fs::copy_options::recursive);
        fs::create_directories(source.parent_path());
    }

    testing_support::ProgramRun edit(const std::string& script, const std::string& lang, const std::string& shot) {
        return play(script, "--editor task --assets \"" + content.string() + "\" --lang " + lang +
                                " --frames 2400 --screenshot \"" + (dir / shot).string() + "\"");
    }
    static TaskTable::Table tableIn(const fs::path& file) {
        TaskTable::Table out;
        auto bytes = engine::files::readBytes(file);
        EXPECT_TRUE(bytes && TaskTable::decode(*bytes, out, file.string()));
        return out;
    }
};

constexpr const char* kForm = "EditTaskView(Clone)/Canvas/Form/";
constexpr const char* kList = "EditTaskView(Clone)/Canvas/List/";

std::string typed(const std::string& field, const std::string& text) {
    return std::string("tap ") + kForm + field + "\ntype " + text + "\nkey Return\n";
}

TEST_F(TaskEditorScenario, AnAuthorAddsASideKillTaskAndExportsAndTheGameReadsIt) {
    const TaskTable::Table before = tableIn(content / "StreamingAssets/data/td.dt");
    ASSERT_FALSE(before.empty());
    const int32_t id = before.rbegin()->first + 1;
    const std::string f = kForm;
    const std::string script =
        std::string("wait 0.3\ntap ") + kList + "AddMainTask\nwait 0.1\n" + typed("m_nameInput", "Wolf Hunt") +
        typed("m_desInput", "Wolves took the goats.") + typed("m_targetDescrib", "Kill 2 Wolves") + "tap " + f +
        "m_typeDropdown\nwait 0.1\ntap " + f +
        "m_typeDropdown/DropdownList/Item1\nwait 0.1\n"
        "tap " +
        f + "m_ToggleMianTask/Box\n" + typed("m_mapName", "Seaside_01") + typed("m_reward", "71") +
        typed("m_rewardnum", "2") + typed("m_taskKillData/m_killdataMonster", "Wolf") +
        typed("m_taskKillData/m_killdataNum", "2") + "wait 0.1\nscreenshot " + (dir / "form.png").string() + "\ntap " +
        f + "Save\nwait 0.2\ntap " + kList + "Export\nwait 0.3\n";
    testing_support::ProgramRun r = edit(script, "en", "exported.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("tasks exported to"), std::string::npos) << r.output;

    const TaskTable::Table after = tableIn(content / "StreamingAssets/data/td.dt");
    ASSERT_EQ(after.size(), before.size() + 1);
    ASSERT_TRUE(after.contains(id));
    const TaskData& t = after.at(id);
    EXPECT_EQ(t.m_name, "Wolf Hunt");
    EXPECT_EQ(t.m_type, kro::taskTarget_Type_kill);
    EXPECT_FALSE(t.isMianTask());
    EXPECT_EQ(t.getAllRewards(), (std::map<int32_t, int32_t>{{71, 2}}));
    const auto* kill = dynamic_cast<const taskKillData*>(t.m_data.get());
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->m_killMonster, std::vector<std::string>{"Wolf"});
    EXPECT_EQ(kill->m_killNum, std::vector<int32_t>{2});
    for (const auto& [key, task] : before)
        EXPECT_EQ(TaskTable::encode({{key, task}}), TaskTable::encode({{key, after.at(key)}}));
    auto fromSource = TaskTable::readSource(engine::files::readText(source).value_or(""), "tasks.json");
    ASSERT_TRUE(fromSource);
    EXPECT_EQ(TaskTable::encode(*fromSource), TaskTable::encode(after));

    // The game starts on that content and its start-up load reads the new task with no error.
    testing_support::ProgramRun game =
        play("wait 3.5\nexpect-text StartView(Clone)/Canvas/Buttons/btn_newGame/Text New game\n",
             "--assets \"" + content.string() + "\" --lang en --frames 600");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_EQ(game.output.find("[error]"), std::string::npos) << game.output;
    kro::Global::StreamingAssetsPath = (content / "StreamingAssets").string() + "/";
    std::map<int32_t, TaskData> loaded;
    GameLoader::loadTaskData(loaded);
    EXPECT_TRUE(loaded.contains(id));

    // A player who has received the new task finds it in the journal, with its kill target.
    testing_support::playerPastTheFirstTasks();
    PlayerData::m_curActivedNormalTaskIdx = {id};
    PlayerData::m_curFocusNormalTaskIdx = id;
    PlayerData::m_curActiveTaskFinishDic.push_back(CountTypeTask{id, {0}});
    testing_support::writeSave(dir / "data" / "0");
    const std::string journal = "taskView(Clone)/Canvas/Panel/";
    const std::string side = journal + "list/Content/normalTask/TaskNormalCell(Clone)";
    testing_support::ProgramRun found =
        play(std::string(testing_support::kResumeSlot0) + "tap GameUI(Clone)/Canvas/btn_task\nwait 1\ntap " + side +
                 "\nwait 0.2\nexpect-text " + journal + "detail/detailName Wolf Hunt\nexpect-active " + journal +
                 "detail/targetBg/line0\nscreenshot " + (dir / "journal.png").string() + "\n",
             "--assets \"" + content.string() + "\" --lang en --frames 1200 --screenshot \"" +
                 (dir / "home.png").string() + "\"");
    testing_support::expectPassedWithShots(found, dir, {"journal.png"});
}

TEST_F(TaskEditorScenario, TheEditorDrawsInChinese) {
    testing_support::ProgramRun r =
        edit(std::string("wait 0.3\ntap ") + kList + "Scroll/Content/task0/Button\nwait 0.2\n", "zh", "task-zh.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "task-zh.png"));
}

}  // namespace
