// The HUD's task tracker on its real template: the target lines and their colour tags, the focused side
// task, the blocks' arrows and the tip queue.
#include <gtest/gtest.h>

#include "data/TaskData.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "views/hud/HudTest.h"

namespace {

using kro::Common::GameData;

// Builds a small set of tasks and materials in the global game data, changes the player's progress
// or goods, and reads the tracker's lines, arrows and tip back from the template. The constructor
// supplies a kill task, a collect task and a task without target data, so setTaskText meets three
// kinds of block. Text checks follow a setTaskText call, while the tip tests step time and watch
// the panel's height against its parked position.
class GameViewTaskTest : public testing_support::HudTest {
protected:
    // The first three are task ids, the last two material ids. Stone has id 0, so the tests also
    // cover 0 as a real material and not as a sign for none.
    static constexpr int32_t wolves = 5, firewood = 30, scraps = 31, wood = 9, stone = 0;

    GameViewTaskTest() {
        auto kill = std::make_shared<kro::Common::taskKillData>();
        kill->m_taskId = wolves;
        // Five monsters are given for a block of four lines, so the snake must be left out.
        kill->m_killMonster = std::vector<std::string>{"Wolf", "Boar", "Bear", "Spider", "Snake"};
        kill->m_killNum = std::vector<int32_t>{3, 2, 1, 4, 5};
        task(wolves, kill);
        auto collect = std::make_shared<kro::Common::taskCollectData>();
        collect->m_taskId = firewood;
        collect->m_materialIdx = std::vector<int32_t>{wood, 285, stone};  // 285 is never listed
        collect->m_materialNum = std::vector<int32_t>{10, 1, 3};
        task(firewood, collect);
        task(scraps, nullptr);
        // The target lines print these names, and the counts come from the bag or the storehouse
        // under the same ids.
        for (auto [id, name] : {std::pair{wood, "Wood"}, std::pair{stone, "Stone"}}) {
            auto d = std::make_shared<kro::Common::MaterialData>();
            d->m_Id = id;
            d->m_Name = name;
            d->m_type = kro::material_type::material_type_base;
            d->m_Capacity = 50;
            GameData::m_materialData[id] = d;
        }
        GameData::m_msg.set("key_missionComplete", "Task complete");
        GameData::m_msg.set("key_missionReceived", "New task");
        // Progress is matched to the kill list by position: 3 of 3 wolves, 1 of 2 boars, 0 of 1
        // bears, 0 of 4 spiders. The 9 belongs to the fifth monster, which has no line.
        PlayerData::m_curActiveTaskFinishDic.push_back(CountTypeTask{wolves, {3, 1, 0, 0, 9}});
    }
    // Registers a task with its two texts. The message keys use the id plus 1000, so task 5 reads
    // key_1005_m_name. The data may be null, which stands for a kind of task without target lines.
    static void task(int32_t id, std::shared_ptr<kro::Common::taskTypeData> data) {
        kro::Common::TaskData t;
        t.m_Id = id;
        t.m_data = std::move(data);
        GameData::m_taskData[id] = t;
        GameData::m_msg.set("key_" + std::to_string(id + 1000) + "_m_targetDescrib", "target " + std::to_string(id));
        GameData::m_msg.set("key_" + std::to_string(id + 1000) + "_m_name", "task " + std::to_string(id));
    }
    // The template numbers its lines from 1. An unused line comes back as an empty string, so a
    // gap in the middle keeps its place in the result.
    std::vector<std::string> lines(const std::string& block) const {
        std::vector<std::string> out;
        for (int i = 1; i <= 4; ++i)
            out.push_back(text("Canvas/task_panel/" + block + "/targettxt" + std::to_string(i)));
        return out;
    }
    float y(const std::string& path) const { return at("Canvas/task_panel/" + path)->transform().localPosition().y; }
    engine::GameObject* tip() const { return at("Canvas/task_tip"); }
    float tipY() const { return tip()->transform().localPosition().y; }
};

TEST_F(GameViewTaskTest, TheMainAndTheFocusedSideTaskShowTheirTargetLines) {
    PlayerData::curActivedMainTaskIdx = wolves;
    PlayerData::m_curActivedNormalTaskIdx = {firewood, scraps};
    // Bag and storehouse hold different amounts of wood, 4 and 12 against a need of 10, so the
    // printed number and its colour tell which of them was counted.
    PlayerData::m_bagData.addMaterial(wood, 4, nullptr);
    PlayerData::m_bagData.addMaterial(stone, 3, nullptr);
    playerMaterialManager::Intance().AddMaterial(wood, 12);
    view->setTaskText();

    EXPECT_EQ(text("Canvas/task_panel/mainTask/Text"), "target 5");
    // The tag turns green (#61D70C) once the count reaches the need and is blue (#2386BF) below
    // it, so Wolf at 3/3 is green and Boar at 1/2 is blue.
    EXPECT_EQ(lines("mainTask"),
              (std::vector<std::string>{"<color=#61D70C> Wolf(3/3)</color>", "<color=#2386BF> Boar(1/2)</color>",
                                        "<color=#2386BF> Bear(0/1)</color>", "<color=#2386BF> Spider(0/4)</color>"}))
        << "four lines at most";
    // The test sets no focus itself; setTaskText chooses it and writes it back to PlayerData.
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, firewood) << "the first side task is focused";
    EXPECT_EQ(text("Canvas/task_panel/childTask/Text"), "target 30\n");
    EXPECT_EQ(lines("childTask"), (std::vector<std::string>{"<color=#2386BF> Wood(4/10)</color>", "",
                                                            "<color=#61D70C> Stone(3/3)</color>", ""}))
        << "item 285 leaves its line empty; away from home the bag counts";
    EXPECT_TRUE(shown("Canvas/task_panel/bg2"));

    control->setCurMap("CaveOut");  // at home the storehouse counts
    view->setTaskText();
    // The count is not cut off at the need: 12 in store against 10 prints as 12/10.
    EXPECT_EQ(lines("childTask")[0], "<color=#61D70C> Wood(12/10)</color>");

    PlayerData::m_curCompleteTask.push_back(firewood);  // done: the next side task takes the focus
    view->setTaskText();
    EXPECT_EQ(PlayerData::m_curFocusNormalTaskIdx, scraps);
    EXPECT_EQ(text("Canvas/task_panel/childTask/Text"), "target 31\n");
    EXPECT_EQ(lines("childTask"), (std::vector<std::string>{"", "", "", ""})) << "a kind without targets";

    PlayerData::curActivedMainTaskIdx = -1;  // no main task: empty text, the old lines stay
    PlayerData::m_curActivedNormalTaskIdx.clear();
    // The focused side task has to be marked complete as well as the list cleared, so that no side
    // task is left to show and the whole block hides.
    PlayerData::m_curCompleteTask.push_back(scraps);
    view->setTaskText();
    EXPECT_EQ(text("Canvas/task_panel/mainTask/Text"), "");
    EXPECT_EQ(lines("mainTask")[0], "<color=#61D70C> Wolf(3/3)</color>");
    EXPECT_FALSE(shown("Canvas/task_panel/bg1/icon"));
    EXPECT_FALSE(shown("Canvas/task_panel/childTask"));
    EXPECT_FALSE(shown("Canvas/task_panel/bg2"));
}

TEST_F(GameViewTaskTest, TheArrowsOpenAndCloseTheBlocks) {
    PlayerData::curActivedMainTaskIdx = wolves;
    PlayerData::m_curActivedNormalTaskIdx = {firewood};
    view->setTaskText();
    engine::GameObject* mainArrow = at("Canvas/task_panel/mainTask/arrow");
    engine::GameObject* sideArrow = at("Canvas/task_panel/childTask/arrow");

    tap("Canvas/task_panel/mainTask/arrow");
    EXPECT_EQ(sprite("Canvas/task_panel/mainTask/arrow"), GameView::kTaskClosed);
    EXPECT_FALSE(shown("Canvas/task_panel/bg1"));
    EXPECT_FALSE(shown("Canvas/task_panel/mainTask/targettxt1"));
    EXPECT_FALSE(shown("Canvas/task_panel/mainTask/Text"));
    // With the main block closed the side block moves up into its place, from -32.5 to 63.1. Both
    // values are fixed layout positions, and the last lines of this test check the way back.
    EXPECT_FLOAT_EQ(y("childTask"), 63.1f);
    EXPECT_FLOAT_EQ(y("bg2"), 56.3f);

    // The handler flips the block on each call and takes the arrow that was tapped, so two calls
    // in a row close and reopen it.
    view->keyNormalTaskOpenFlag(sideArrow);  // closed
    EXPECT_FALSE(shown("Canvas/task_panel/childTask/targettxt1"));
    EXPECT_FALSE(shown("Canvas/task_panel/bg2"));
    view->keyNormalTaskOpenFlag(sideArrow);  // opened again while the main block is closed
    EXPECT_TRUE(shown("Canvas/task_panel/childTask/targettxt4"));
    EXPECT_TRUE(shown("Canvas/task_panel/bg2"));
    EXPECT_FLOAT_EQ(y("childTask"), 63.1f);
    // Reopening the side block under a closed main block puts its background at 50, while closing
    // the main block put it at 56.3; the block itself stays at 63.1.
    EXPECT_FLOAT_EQ(y("bg2"), 50);

    view->keyMainTaskOpenFlag(mainArrow);
    EXPECT_EQ(sprite("Canvas/task_panel/mainTask/arrow"), GameView::kTaskOpen);
    EXPECT_TRUE(shown("Canvas/task_panel/mainTask/targettxt1"));
    EXPECT_FLOAT_EQ(y("childTask"), -32.5f);
    EXPECT_FLOAT_EQ(y("bg2"), -46.7f);
}

TEST_F(GameViewTaskTest, TipsShowOneAtATimeInTheirOrder) {
    // Read before a tip is queued, since the later checks are offsets from this resting height.
    const float parked = tipY();
    view->flashStartMissionView(wolves, 2);
    kro::Common::TaskTipData done;
    // A tip with just a task id and no reward is announced as a completed task, as the title check
    // further down shows.
    done.m_taskId = firewood;
    view->addTaskTipData(done);
    // The tip being shown stays at the front of the queue until it is parked, so both are counted
    // here.
    EXPECT_EQ(view->taskTracker().tips().size(), 2u);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(tipY(), parked - 150) << "slides 150 down in 0.5 s";
    EXPECT_EQ(text("Canvas/task_tip/title"), "New task");
    EXPECT_EQ(text("Canvas/task_tip/title/Text"), "task 5");
    EXPECT_FALSE(shown("Canvas/task_tip/title/Text_describ"));
    // The running time is 3.05 s here, still short of 3.5 s, and 3.55 s after the next step, when
    // the first tip has left the queue.
    seconds(2.5f);
    EXPECT_EQ(view->taskTracker().tips().size(), 2u) << "the second waits";
    seconds(0.5f);
    EXPECT_EQ(view->taskTracker().tips().size(), 1u) << "3.5 s after it showed, the first is parked";
    seconds(0.55f);
    EXPECT_FLOAT_EQ(tipY(), parked - 150);
    EXPECT_EQ(text("Canvas/task_tip/title"), "Task complete");
    EXPECT_EQ(text("Canvas/task_tip/title/Text"), "task 30");

    view->showHealthBut(false, true);
    view->showHealthDes();  // a delayed call of the HUD's own that the tap must leave alone
    // No frame passes between the tap and the checks, so the tip must be removed and the panel
    // parked inside the tap itself.
    tap("Canvas/task_tip");
    EXPECT_TRUE(view->taskTracker().tips().empty());
    EXPECT_FLOAT_EQ(tipY(), parked);
    tap("Canvas/task_tip");  // with nothing queued the tap is ignored
    view->keyTaskTip();
    EXPECT_FLOAT_EQ(tipY(), parked);
    // Five seconds cover the full delay of the badge text. Had the tap cancelled all of the view's
    // delayed calls, the text would still be up.
    seconds(5);
    EXPECT_FALSE(shown("Canvas/badge_health/des")) << "the badge's description still hid";
}

TEST_F(GameViewTaskTest, ARewardWhosePickUpDialogCannotOpenDoesNotStallTheTips) {
    // A damaged pick-up template: its root has no view.
    eng.resources().cached<const engine::Template>("Prefabs/view/CollectView", [] {
        // The JSON holds nothing but a name, so an object made from it has no view component and
        // the dialog cannot open.
        return engine::Template::parse(R"({"name": "CollectView"})", "damaged", "CollectView", false);
    });
    kro::Common::TaskTipData reward;
    reward.m_taskId = wolves;
    // The reward makes this tip show its description line, which the plain tips of the test above
    // keep hidden.
    reward.m_reward = {{wood, 2}};
    view->addTaskTipData(reward);
    // Queued behind the reward as a probe: if the failed dialog kept the queue waiting, this tip
    // would never slide in.
    view->flashStartMissionView(firewood, 0);
    seconds(0.55f);
    EXPECT_TRUE(shown("Canvas/task_tip/title/Text_describ"));
    // Dismissing the tip is what tries to open the pick-up dialog. The failure has to be logged
    // with the task's name, and the queue has to move on.
    view->keyTaskTip();
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"task 5", "pick-up dialog"}));
    seconds(0.55f);
    EXPECT_EQ(text("Canvas/task_tip/title/Text"), "task 30") << "the next tip came";
}

}  // namespace
