// The talk dialog on its real template with the controller's hooks, at home on the real HUD: the speech
// cells' sizes, the choices' gates, the reputation labels and counters, branching, a message whose every
// choice is closed, the cinema already shown and one asked for while another is shown, the frames' items,
// the starting kit of cinema 146, and Hank's talk whose frame event opens his offers.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/npcs/NpcScript.h"
#include "data/CinemaData.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/CinemaTrigger.h"
#include "story/CinemaView.h"
#include "support/PlayLayer.h"
#include "support/TestTasks.h"
#include "views/trade/ShopView.h"
#include "world/WorldTest.h"

namespace {

using kro::Common::CinemaData;
using kro::Common::CinemaFrame;
using kro::Common::GameData;
using kro::Common::IntList;
using kro::Common::TalkMsg;

// A spoken message with one line of text. The target is a frame index: the message's own frame
// goes on to its next message, or ends the cinema after the last one, and another index enters
// that frame.
TalkMsg line(const char* who, std::string text, int32_t to) {
    TalkMsg m;
    m.m_name = who;
    m.m_icon = "ui/portrait/hank";
    m.m_content = {std::move(text)};
    m.m_toFrameIdx = {to};
    return m;
}

// A message of the player's with several answers. The lists run parallel to the lines: where each
// answer leads, and the good and bad reputation gates, with 0 for no gate.
TalkMsg choices(std::vector<std::string> lines, IntList to, IntList good = {}, IntList bad = {}) {
    TalkMsg m;
    m.m_name = "zhujue";
    m.m_content = std::move(lines);
    m.m_toFrameIdx = to;
    // A gate list left out is first copied from the targets to get the right length and then
    // zeroed below. Targets {1, 2, 0} give gates {0, 0, 0}.
    m.m_requestGoodReputation = good.empty() ? IntList(to) : good;
    m.m_requestBadReputation = bad.empty() ? IntList(to) : bad;
    if (good.empty())
        for (auto& g : m.m_requestGoodReputation) g = 0;
    if (bad.empty())
        for (auto& b : m.m_requestBadReputation) b = 0;
    return m;
}

// A frame with the reputation it adds when it is entered; a negative value takes away. The
// messages are numbered by their position, from 0.
CinemaFrame frame(std::vector<TalkMsg> talks, int32_t good = 0, int32_t bad = 0) {
    CinemaFrame f;
    f.m_Goodreputation = good;
    f.m_Badreputation = bad;
    f.m_talks = std::move(talks);
    for (size_t i = 0; i < f.m_talks.size(); ++i) f.m_talks[i].m_id = static_cast<int32_t>(i);
    return f;
}

// Each test writes its own cinemas into the static game data, and the fixture empties those tables
// again, so no talk or task leaks into the next test.
class CinemaViewTest : public testing_support::WorldTest {
protected:
    GameView* hud = nullptr;

    CinemaViewTest() {
        // The texts and the materials are loaded before the game starts.
        kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg", kro::res_Location_en);
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        unlock({"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide",
                "Prefabs/map/CaveOut"});
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 200;
        PlayerData::completeTeach(11);  // the reputation lesson is not under test here
        control->InitGame();
        untilRunning();
        hud = testing_support::hudOf(control);
    }
    // The tables are static and would otherwise keep this test's entries for whatever runs next in
    // the same process.
    ~CinemaViewTest() override {
        GameData::m_msg.clear();
        GameData::m_cinemaData.clear();
        GameData::m_materialData.clear();
        GameData::m_taskData.clear();
    }

    // Registers a cinema under an id, replacing one already there. It starts without tasks (-1 for
    // both); a test that needs them sets them afterwards. Frames are numbered by position, which
    // is what the targets in line() and choices() refer to.
    static void add(int32_t id, std::vector<CinemaFrame> frames, int32_t people = 2) {
        CinemaData c;
        c.m_Idx = id;
        c.m_talkPeopleNum = people;
        c.m_compeletTarkIdx = -1;
        c.m_receiveTaskIdx = -1;
        c.m_frames = std::move(frames);
        for (size_t i = 0; i < c.m_frames.size(); ++i) c.m_frames[i].m_Id = static_cast<int32_t>(i);
        GameData::m_cinemaData[id] = std::move(c);
    }
    // Opens the cinema through the controller and lets it enter its start frame.
    CinemaView* show(int32_t id) {
        // A refused cinema gives null here as well, so callers check the result before using it.
        auto* view = dynamic_cast<CinemaView*>(control->showCinema(id));
        frames(3);
        return view;
    }
    // The message cells now in the dialog, oldest first: a new message is added at the back.
    static std::vector<engine::GameObject*> cells(CinemaView& v) {
        std::vector<engine::GameObject*> out;
        for (auto& c : v.m_msgContent->children()) out.push_back(c.get());
        return out;
    }
    // Looks in the newest cell, so it must be called while the message with the answers is the
    // latest one. The index counts from 0.
    static engine::ui::Button* choice(CinemaView& v, size_t j) {
        engine::GameObject* holder = cells(v).back()->find("Chooses");
        return holder->children().at(j)->getComponent<engine::ui::Button>();
    }
    // Gives a missing label a readable value, so the comparison fails with a message instead of
    // crashing the run.
    static std::string text(engine::ui::Text* t) { return t ? t->text() : std::string("<none>"); }
};

// The bubble widens with the text up to 380 and then the cell grows in height instead: 10 letters
// give 140 by 40, 30 give 380 by 54, and 62 stay at 380 but need 81. An empty line still gets a
// bubble of 60. The lines that fit the lowest cell are centred.
TEST(CinemaCellSize, FollowsTheLinesCharacters) {
    struct Case {
        std::string line;
        float bubble, height;
        bool centred;
    };
    // Each of these characters takes three bytes in UTF-8, so the string has 54 bytes but 18
    // characters. It must get the same cell as thirty Latin letters, which a size taken from bytes
    // or from a bare character count would not ensure.
    const std::string chinese18 = [] {
        std::string s;
        for (int i = 0; i < 18; ++i) s += "好";
        return s;
    }();
    for (const Case& c : std::vector<Case>{{std::string(30, 'a'), 380, 54, false},
                                           {std::string(10, 'a'), 140, 40, true},
                                           {"", 60, 40, true},
                                           {chinese18, 380, 54, false},
                                           {std::string(62, 'a'), 380, 81, false}}) {
        const CinemaView::CellSize s = CinemaView::cellSizeOf(c.line);
        EXPECT_EQ(s.bubbleWidth, c.bubble) << c.line;
        EXPECT_EQ(s.height, c.height) << c.line;
        EXPECT_EQ(s.centred, c.centred) << c.line;
    }
}

TEST_F(CinemaViewTest, SpeechCellsAreSizedGreyedInTurnAndTheLastLinePassedEndsTheCinema) {
    // Both messages lead to their own frame 0, so the first passes to the second, and passing the
    // second ends the cinema.
    add(70, {frame({line("Hank", std::string(30, 'a'), 0), line("zhujue", std::string(10, 'b'), 0)})});
    std::vector<std::string> said;
    CinemaView* v = show(70);
    ASSERT_NE(v, nullptr);
    // Added after the first message is already shown, so the list begins with the advance to
    // message 1.
    v->addTalkCallback({[&](int32_t c, int32_t f, int32_t m) { said.push_back(fmt::format("{}/{}/{}", c, f, m)); }});
    EXPECT_EQ(CinemaView::CinemaIdx(), 70);
    ASSERT_EQ(cells(*v).size(), 1u);
    engine::GameObject* first = cells(*v)[0];
    EXPECT_NE(first->name().find("npcmsg"), std::string::npos);
    // The bubble is 10 wider than the size computed for the line, 380 + 10, and the cell is 30
    // higher than it, 54 + 30 = 84. The second message follows the same sums: 140 + 10 = 150 and
    // 40 + 30 = 70.
    EXPECT_EQ(engine::ui::RectTransform::of(*first->find("Image")).sizeDelta(), (engine::Vec2{390, 54}));
    EXPECT_EQ(engine::ui::RectTransform::of(*first).rect().height, 84);
    EXPECT_EQ(first->transform().localScale().x, 1) << "the first message greys nothing";

    v->keyPanel();
    ASSERT_EQ(cells(*v).size(), 2u);
    engine::GameObject* second = cells(*v)[1];
    EXPECT_NE(second->name().find("rolemsg"), std::string::npos);
    EXPECT_EQ(engine::ui::RectTransform::of(*second->find("Image")).sizeDelta(), (engine::Vec2{150, 40}));
    EXPECT_EQ(engine::ui::RectTransform::of(*second).rect().height, 70);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0.9f) << "the earlier line is greyed";

    // The next advance destroys the dialog, so from here on its life is followed through the Ref
    // and the raw pointer is no longer used.
    engine::Ref<CinemaView> alive(v);
    v->keyPanel();
    frames(2);
    // The last entry names message 2, one past the end of a frame with two messages, so a listener
    // must not use that number as an index unchecked.
    EXPECT_EQ(said, (std::vector<std::string>{"70/0/1", "70/0/2"})) << "the advance past the last line is told too";
    EXPECT_EQ(CinemaView::CinemaIdx(), -1);
    EXPECT_FALSE(alive);
}

TEST_F(CinemaViewTest, ChoicesAreGatedByTheFramesOwnChangeAndBranch) {
    // Frame 0 gives +10 good; choice 1 is under the good gate, choice 2 under the bad one.
    add(71, {frame({choices({"A", "B", "C"}, {1, 2, 0}, {0, 1, 0}, {0, 0, 1})}, 10),
             frame({line("Hank", "branch one", 1)}), frame({line("Hank", "branch two", 2)})});
    // The good reputation before the talk, and whether that opens the second answer.
    struct Case {
        int32_t good;
        bool open;
    };
    // The gate compares with the frame's own change of 10 and is strict: 1 + 10 = 11 is above 10
    // and opens it, while 0 + 10 = 10 is not and keeps it shut.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        // Set before the cinema opens, because entering the start frame already adds its 10.
        PlayerData::setReputation(c.good);
        CinemaView* v = show(71);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(PlayerData::getReputation(), c.good + 10);
        EXPECT_TRUE(choice(*v, 0)->interactable());
        EXPECT_EQ(choice(*v, 1)->interactable(), c.open) << "good " << c.good + 10 << " against 10";
        EXPECT_FALSE(choice(*v, 2)->interactable()) << "a frame with no bad change never opens the bad gate";
        // A fresh copy of the template gives the height before any answer was added, so the
        // expected growth does not depend on the template's own size.
        engine::GameObject* plain = eng.instantiate("Prefabs/view/choosemsg");
        EXPECT_EQ(engine::ui::RectTransform::of(*cells(*v).back()).rect().height -
                      engine::ui::RectTransform::of(*plain).rect().height,
                  68)
            << "three choices grow the cell by 68";
        // The copy belongs to no dialog and would stay in the scene for the next round.
        eng.destroy(plain);
        // Takes the gated answer when it is open, which leads to frame 2, and otherwise the free
        // one, which leads to frame 1.
        const size_t picked = c.open ? 1 : 0;
        choice(*v, picked)->onClick().invoke();
        EXPECT_EQ(v->m_curFrameIdx, c.open ? 2 : 1);
        EXPECT_EQ(text(cells(*v).back()->find("Image/Text")->getComponent<engine::ui::Text>()),
                  c.open ? "branch two" : "branch one");
        // The branch's single line leads to its own frame, so this advance ends the cinema. It has
        // to end before the loop comes round, as a cinema still shown is refused.
        v->keyPanel();
        frames(2);
        EXPECT_EQ(CinemaView::CinemaIdx(), -1);
    }
}

TEST_F(CinemaViewTest, AMessageWhoseEveryChoiceIsClosedPassesOnATap) {
    // The frame changes neither reputation, so the first answer's good gate and the second's bad
    // gate both stay shut.
    add(72, {frame({choices({"Only with good name", "Only with bad name"}, {0, 0}, {1, 0}, {0, 1}),
                    line("Hank", "Then go.", 0)})});
    CinemaView* v = show(72);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(choice(*v, 0)->interactable());
    EXPECT_FALSE(choice(*v, 1)->interactable());
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"every choice is closed"}));
    // With an open answer the player has to pick one; here the tap itself moves on to message 1.
    v->keyPanel();
    EXPECT_EQ(v->m_curMsgIdx, 1) << "the player is not locked in";
}

TEST_F(CinemaViewTest, ReputationLabelsGrowAndTheCountersFollowWhenEachEnds) {
    add(73, {frame({line("Hank", "Well done.", 0)}, 5, -3)});
    // Starting values that make each sum distinct: 2 + 5 = 7 good and 4 - 3 = 1 bad.
    PlayerData::setReputation(2);
    PlayerData::setBadReputation(4);
    CinemaView* v = show(73);
    ASSERT_NE(v, nullptr);
    // The stored values change as soon as the frame is entered. What the counters show lags behind
    // until the label of each has finished.
    EXPECT_EQ(PlayerData::getReputation(), 7);
    EXPECT_EQ(PlayerData::getBadReputation(), 1);
    EXPECT_EQ(text(v->m_addGood.get()), "+5");
    EXPECT_EQ(text(v->m_addBad.get()), "-3");
    EXPECT_EQ(text(v->m_goodNum.get()), "2") << "the counters show the old values while the labels grow";
    // Between the ends of the two labels: the one for -3 has gone and its counter is up to date,
    // while the one for +5 is still growing. Another 0.4 s finishes that one as well.
    seconds(0.85f);
    EXPECT_FALSE(v->m_addBad->gameObject().activeSelf());
    EXPECT_EQ(text(v->m_badNum.get()), "1");
    EXPECT_TRUE(v->m_addGood->gameObject().activeSelf());
    seconds(0.4f);
    EXPECT_FALSE(v->m_addGood->gameObject().activeSelf());
    EXPECT_EQ(text(v->m_goodNum.get()), "7");

    // A frame with no change shows no label.
    add(74, {frame({line("Hank", "Hm.", 0)})});
    // Ends the first cinema, so that the second opens at once instead of waiting.
    v->keyPanel();
    frames(2);
    CinemaView* w = show(74);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->m_addGood->gameObject().activeSelf());
    EXPECT_FALSE(w->m_addBad->gameObject().activeSelf());
    EXPECT_EQ(PlayerData::getReputation(), 7);
}

// A cinema asked for while another is shown returns a dialog that waits, whereas the same id again
// returns null, whether it is the one shown or the one waiting.
TEST_F(CinemaViewTest, TheCinemaShownIsRefusedAndAnotherWaitsForItsEnd) {
    add(7, {frame({line("Hank", "First.", 0)})});
    add(8, {frame({line("Hank", "Second.", 0)})});
    CinemaView* v = show(7);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(control->showCinema(7), nullptr);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"不能显示同一个剧情:7"}));
    EXPECT_EQ(CinemaView::CinemaIdx(), 7);
    EXPECT_EQ(v->m_curMsgIdx, 0) << "the dialog shown goes on as it was";

    // Takes the id passed to the end listener; 0 belongs to no cinema here, so it means not told
    // yet.
    int ended = 0;
    TalkCinemaDialog* waiting = control->showCinema(8, kro::Callback<int32_t>{[&](int32_t c) { ended = c; }});
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(CinemaView::CinemaIdx(), 7);
    EXPECT_EQ(control->showCinema(8), nullptr) << "a waiting cinema is not asked twice";
    v->keyPanel();
    frames(3);
    EXPECT_EQ(CinemaView::CinemaIdx(), 8);
    // The dialog is looked up afresh as the current view, to show that the waiting one has really
    // come to the front.
    auto* second = kro::UI::UIManager::GetCurrViewObj()->getComponent<CinemaView>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->cinemaId(), 8);
    second->keyPanel();
    frames(2);
    EXPECT_EQ(ended, 8) << "the listener added while it waited is told";
    EXPECT_EQ(CinemaView::CinemaIdx(), -1);

    // Drops the refusals logged above, so the next check sees what this call logs. With no cinema
    // shown the current id is -1, so asking for -1 is refused just like asking for the one on
    // screen.
    cap.clear();
    EXPECT_EQ(control->showCinema(-1), nullptr);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"不能显示同一个剧情:-1"}));
}

TEST_F(CinemaViewTest, FramesGiveAndTakeItemsWhenEnteredAndWhatTheBagCannotTakeGoesToTheStore) {
    add(75, {frame({line("Hank", "Take these.", 1)}), frame({line("Hank", "And back.", 1)})});
    // A reference into the stored table, so the edits below change what the dialog will read.
    auto& frames75 = GameData::m_cinemaData[75].m_frames;
    // The count is signed: a positive one gives the item and a negative one takes it. Frame 0 puts
    // 2 into the bag and frame 1 takes 2 out, which leaves 0.
    frames75[0].m_removeItemIdx = frames75[1].m_removeItemIdx = 8;
    frames75[0].m_removeItemNum = 2;
    frames75[1].m_removeItemNum = -2;
    PlayerData::m_bagData.Slots(10);
    CinemaView* v = show(75);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(8), 2) << "the start frame gives";
    v->keyPanel();
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(8), 0) << "the next takes";
    v->keyPanel();
    frames(2);

    // A bag with no slots cannot take the gift, so the second run has to put it elsewhere.
    PlayerData::m_bagData.Slots(0);
    auto& store = playerMaterialManager::Intance();
    // The store may hold some of the item already, so the check looks at the increase.
    const int32_t before = store.getMaterialNumByMaterialDataIdx(8);
    ASSERT_NE(show(75), nullptr);
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(8), 0);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(8), before + 2) << "nothing a talk hands over is lost";
}

TEST_F(CinemaViewTest, CinemaOneFortySixHandsOutTheStartingKitEvenWithAFullBag) {
    add(146, {frame({line("Hank", "Here.", 0)})});
    // Fills a small bag to the last slot. The bound of 200 stops the loop if adding ever ceases to
    // use up slots, and the assertion after it then reports the failure.
    PlayerData::m_bagData.Slots(4);
    for (int32_t i = 0; PlayerData::m_bagData.getEmptySlots() > 0 && i < 200; ++i)
        PlayerData::m_bagData.addMaterial(1, 1, nullptr);
    ASSERT_EQ(PlayerData::m_bagData.getEmptySlots(), 0);
    CinemaView* v = show(146);
    ASSERT_NE(v, nullptr);
    v->keyPanel();
    frames(2);
    auto& store = playerMaterialManager::Intance();
    // Weapon slot 0 must hold item 33 and slot 1 item 279. Both are found in the store by the id
    // the slot remembers, marked as used, and not in the bag, which had no room for them.
    for (auto [slot, weapon] : {std::pair{0, 33}, std::pair{1, 279}}) {
        auto w = std::dynamic_pointer_cast<Weapon>(store.getMaterialById(PlayerData::getUsedWeapon(slot)));
        ASSERT_NE(w, nullptr) << "slot " << slot;
        EXPECT_EQ(w->m_matIdx, weapon);
        EXPECT_TRUE(w->m_curAttr.m_isUsed);
        EXPECT_FALSE(PlayerData::m_bagData.Contains(weapon));
    }
    // The second slot also gets its ammunition: kind 103 is chosen, with 6 rounds at hand.
    EXPECT_EQ(PlayerData::m_curUsedBullet[1], 103);
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(1), 6);
}

// The end of a talk completes its task, hands out its side task (with the notice) and then whatever that
// leaves done; its main task comes only to a player with none who completed nothing by this talk.
TEST_F(CinemaViewTest, TheEndOfATalkCompletesAndHandsOutItsTasks) {
    // Starts from an empty table, so the tasks below are the whole of it: 5, 6 and 7 are side
    // tasks, 8 and 9 main ones.
    GameData::m_taskData.clear();
    testing_support::addTask(5, kro::taskTarget_Type_none, false, -1);
    testing_support::addTask(6, kro::taskTarget_Type_collectOrProduct, false, -1).m_data =
        testing_support::collectTarget(6, {});  // nothing to bring: done once it is handed out
    testing_support::addTask(7, kro::taskTarget_Type_none, false, -1);
    testing_support::addTask(8, kro::taskTarget_Type_none, true, -1);
    testing_support::addTask(9, kro::taskTarget_Type_none, true, -1);
    // Plays a one-line cinema to its end with the given task to complete and task to hand out, -1
    // for none. A failed ASSERT inside leaves this lambda alone, and the test goes on with its
    // later checks.
    auto talk = [&](int32_t id, int32_t complete, int32_t receive) {
        add(id, {frame({line("Hank", "done", 0)})});
        GameData::m_cinemaData[id].m_compeletTarkIdx = complete;
        GameData::m_cinemaData[id].m_receiveTaskIdx = receive;
        CinemaView* v = show(id);
        ASSERT_NE(v, nullptr);
        v->keyPanel();
        frames(2);
        ASSERT_EQ(CinemaView::CinemaIdx(), -1);
    };
    // The ids of the notices for tasks handed out, in order, without those for completed tasks.
    auto startTips = [&] {
        std::vector<int32_t> out;
        for (const auto& t : hud->taskTracker().tips())
            if (!t.m_isComplete) out.push_back(t.m_taskId);
        return out;
    };
    // Task 5 is made the active side task first, so that the talk has something to complete.
    PlayerData::setTask(false, 5);
    talk(80, 5, 6);
    EXPECT_TRUE(PlayerData::isTaskComplete(5));
    EXPECT_TRUE(PlayerData::isTaskComplete(6)) << "handed out, then found done";
    talk(81, -1, 7);
    EXPECT_TRUE(PlayerData::isTaskActive(7));
    EXPECT_EQ(startTips(), (std::vector<int32_t>{6, 7})) << "each side task handed out is announced";
    EXPECT_EQ(PlayerData::getCurMainTask(), -1) << "a side task never becomes the main task";

    // Completes 7 and offers main task 8, which is therefore dropped. The next talk offers the
    // same task and completes nothing, and this time the player gets it.
    talk(82, 7, 8);
    EXPECT_EQ(PlayerData::getCurMainTask(), -1) << "the talk completed a task: no main task from it";
    talk(83, -1, 8);
    EXPECT_EQ(PlayerData::getCurMainTask(), 8);
    EXPECT_EQ(startTips().back(), 8);
    talk(84, -1, 9);
    EXPECT_EQ(PlayerData::getCurMainTask(), 8) << "a main task runs already";
}

TEST_F(CinemaViewTest, HanksTalkOpensHisOffersFromItsTradeBranch) {
    // This test plays the game's own talk, so the real cinemas are loaded instead of being built
    // here.
    kro::Common::GameLoader::ParserCinema(GameData::m_cinemaData);
    engine::GameObject* hank = control->mapScript()->gameObject().find("Hank");
    ASSERT_NE(hank, nullptr);
    auto* npc = hank->getComponent<NpcScript>();
    // Activating the trigger offers the talk through the HUD's button, and pressing that opens it,
    // the same path a player takes.
    hank->getComponent<CinemaTrigger>()->OnAtived();
    hud->widgets().m_btnCinema->onClick().invoke();
    frames(3);
    auto* v = kro::UI::UIManager::GetCurrViewObj()->getComponent<CinemaView>();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->cinemaId(), 60);
    v->keyPanel();  // to the choice
    choice(*v, 0)->onClick().invoke();
    // Lets the chosen branch show its line before the advance below.
    seconds(0.1f);
    v->keyPanel();  // past the last line of the trade branch
    frames(3);
    engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getComponent<ShopView>(), nullptr);
    // The shop must be bound to this very NPC, since the offers it shows are his.
    EXPECT_EQ(top->getComponent<ShopView>()->m_npc.get(), npc);
    EXPECT_FALSE(hank->isDestroying()) << "a trader's talk repeats";
}

}  // namespace
