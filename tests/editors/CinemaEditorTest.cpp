// The cinema editor on its real templates: the list, ids and the working copy, the frame panel, the page
// view's save check, and what reaches the file.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "editors/CinemaEditorFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"

using namespace kro::Common;
using engine::log::Level;

namespace {

// These paths start below the editor's own object and end in a slash, so a row's name can follow
// directly. Rows in the list are named by the cinema's id, as cinema60, frames and messages by
// their index.
constexpr const char* kList = "Canvas/List/Scroll/Content/";
constexpr const char* kFrames = "Canvas/Detail/FramePanel/Frames/Content/";
constexpr const char* kMessages = "Canvas/Detail/FramePanel/Messages/Content/";
constexpr const char* kForm = "Canvas/Detail/PageView/Form/";

// Fixture that follows an edit through its three places: the working copy m_tempCinema, the table
// m_cinemaData and the file. Typing changes the working copy, Keep followed by Close moves it into
// the table, and an export writes the table out. The helpers read the first and the last of these,
// so a test can tell how far a change has come.
class CinemaEditor : public testing_support::CinemaEditorTest {
protected:
    // The file must be there before open() builds the editor; a test that wants other content
    // writes it over this one first.
    CinemaEditor() { writeCinemas(sample()); }
    // Reads the file from disk rather than the editor's table and finds the cinema by id. An
    // unknown id gives an empty list, and a frame or message out of range throws, which fails the
    // test.
    std::vector<std::string> fileLines(int32_t id, size_t frame, size_t msg) {
        std::vector<CinemaData> back;
        EXPECT_TRUE(CinemaXml::read(*engine::files::readText(file()), "x", back));
        for (const CinemaData& c : back)
            if (c.m_Idx == id) return c.m_frames.at(frame).m_talks.at(msg).m_content;
        return {};
    }
    // A reference into the working copy; adding or removing frames or messages may leave it
    // dangling, so the tests call this anew for each check.
    const TalkMsg& copyTalk(size_t frame, size_t msg) { return view->m_tempCinema.m_frames.at(frame).m_talks.at(msg); }
    // The object is the line's text field and also the parent of its need and jump fields: line(1,
    // 1) + "/good/InputField" is the good need of choice B in frame 0.
    std::string line(int msg, int k) {
        return std::string(kMessages) + "msg" + std::to_string(msg) + "/Panel/Panel/line" + std::to_string(k);
    }
};

TEST_F(CinemaEditor, ReadsTheFileOfItsLanguageAndExportsIntoThatFileAlone) {
    // The Chinese file gets cinema 1 alone, so the rows show which of the two files was read.
    writeCinemas({sample()[1]}, "cinema.xml");
    const auto english = engine::files::readText(file());
    const auto chinese = engine::files::readText(file("cinema.xml"));
    open();
    EXPECT_EQ(view->cinemaFile(), file());
    EXPECT_EQ(rows(), (std::vector<std::string>{"cinema0", "cinema1", "cinema60"}));
    EXPECT_EQ(textAt(std::string(kList) + "cinema60/id"), "60");
    // The speakers of the file, each with the first portrait it shows.
    EXPECT_EQ(view->m_currRoleName, (std::vector<std::string>{"zhujue", "Hank", "Mia"}));
    // Parallel to the names: the entry at an index is the portrait of the speaker at that index.
    EXPECT_EQ(view->m_currRoleHand,
              (std::vector<std::string>{"ui/portrait/zhujue", "ui/portrait/hank", "ui/portrait/mia"}));
    ASSERT_TRUE(view->keyExport());
    EXPECT_EQ(toasts(), std::vector<std::string>{"Exported!"});
    // Compares the whole text, so reading and writing again must give the same file to the last
    // character.
    EXPECT_EQ(engine::files::readText(file()), english) << "an export without edits changes nothing";
    EXPECT_EQ(engine::files::readText(file("cinema.xml")), chinese) << "the English editor leaves the Chinese file";

    // The first editor goes before the next is opened; from then on view, and with it rows() and
    // toasts(), refers to the new one.
    eng.destroy(&view->gameObject());
    open(kro::res_Location_ch);
    EXPECT_EQ(view->cinemaFile(), file("cinema.xml"));
    EXPECT_EQ(rows(), std::vector<std::string>{"cinema1"});
    // Deletes the file's one cinema, so that this export has a change to write. An empty list can
    // be exported.
    press(std::string(kList) + "cinema1/Button3");
    ASSERT_TRUE(view->keyExport());
    EXPECT_EQ(toasts(), std::vector<std::string>{"导出成功!"});
    EXPECT_EQ(engine::files::readText(file()), english);
    EXPECT_NE(engine::files::readText(file("cinema.xml")), chinese);
}

TEST_F(CinemaEditor, ANewCinemaTakesTheNextFreeIdAndDeletingRenumbersNothing) {
    open();
    press(std::string(kList) + "cinema0/Button2");  // add after the first row
    // The new id is one above the highest, 60 + 1 = 61, although 2 is free, and the cinema goes in
    // right behind the pressed row.
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 61, 1, 60}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"cinema0", "cinema61", "cinema1", "cinema60"}));
    // Holds the id of the open cinema, not its position, which is 1 here.
    EXPECT_EQ(view->currIndex, 61);
    EXPECT_TRUE(view->m_cinemaView->activeSelf());
    const CinemaData& added = *view->cinemaById(61);
    // A new cinema comes with one frame, one message and one empty line, so the panels have
    // something to show.
    ASSERT_EQ(added.m_frames.size(), 1u);
    ASSERT_EQ(added.m_frames[0].m_talks.size(), 1u);
    EXPECT_EQ(added.m_frames[0].m_talks[0].m_content, std::vector<std::string>{""});
    EXPECT_EQ(added.m_compeletTarkIdx, -1) << "a new cinema completes no task";
    EXPECT_EQ(added.m_receiveTaskIdx, -1) << "and hands out none";

    press(std::string(kList) + "cinema1/Button3");
    // The table changes at once, the rows follow later.
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 61, 60}));
    // Forty steps of 1/60 second are about 0.67 seconds, enough to pass the delay.
    for (int i = 0; i < 40; ++i) frames(1);  // the list is filled again half a second later
    EXPECT_EQ(rows(), (std::vector<std::string>{"cinema0", "cinema61", "cinema60"}));
    press(std::string(kList) + "cinema60/Button2");
    // The highest id is now 61, so 62 follows; the deleted 1 is not handed out again.
    EXPECT_EQ(ids(), (std::vector<int32_t>{0, 61, 60, 62}));
}

TEST_F(CinemaEditor, DroppedEditsLeaveTheTableAndKeptOnesReachTheFileWithTheMessagesTasks) {
    open();
    press(std::string(kList) + "cinema0/Button");
    type(line(0, 0), "Changed");
    // Choice B needs 5 in the sample. This changes a second list in the message, as a copy sharing
    // any list with the table would show below.
    type(line(1, 1) + "/good/InputField", "9");
    EXPECT_EQ(copyTalk(0, 0).m_content, std::vector<std::string>{"Changed"});
    // Closed without Keep, so the working copy is dropped.
    press("Canvas/Detail/Header/Close");
    EXPECT_EQ(view->cinemaById(0)->m_frames[0].m_talks[0].m_content, std::vector<std::string>{"Hello"})
        << "the working copy's lists are its own";
    EXPECT_EQ(view->cinemaById(0)->m_frames[0].m_talks[1].m_requestGoodReputation, (IntList{0, 5}));

    for (int i = 0; i < 40; ++i) frames(1);
    press(std::string(kList) + "cinema0/Button");
    EXPECT_EQ(copyTalk(0, 0).m_content, std::vector<std::string>{"Hello"});
    // Sets the flag for cinema 0 without closing. Were it to outlast the next opening, edits of
    // another cinema would be kept unasked.
    press("Canvas/Detail/Header/Keep");
    press(std::string(kList) + "cinema1/Button");  // opening a row clears the keep-edits flag
    EXPECT_FALSE(view->isSave);
    press(std::string(kList) + "cinema0/Button");
    type(line(0, 0), "Changed");
    press("Canvas/Detail/Header/Keep");
    press("Canvas/Detail/Header/Close");
    EXPECT_EQ(view->cinemaById(0)->m_frames[0].m_talks[0].m_content, std::vector<std::string>{"Changed"});
    ASSERT_TRUE(view->keyExport());
    // The table took the edit at Close; the file has it after the export.
    EXPECT_EQ(fileLines(0, 0, 0), std::vector<std::string>{"Changed"});
    std::vector<CinemaData> back;
    ASSERT_TRUE(CinemaXml::read(*engine::files::readText(file()), "x", back));
    // Message 2 was not touched, yet the whole cinema went through the working copy and the file,
    // so its task fields had to be carried along both ways.
    EXPECT_EQ(back[0].m_frames[0].m_talks[2].m_compeletTaskIdx, 7) << "a task hand-out survives a save";
    EXPECT_EQ(back[0].m_frames[0].m_talks[2].receiveTaskIdx, 8);
}

TEST_F(CinemaEditor, FramesInsertedOrDeletedInTheFramePanelMoveTheJumpsPastThem) {
    open();
    press(std::string(kList) + "cinema0/Button");
    // Puts a frame behind frame 0, which moves the old frames 1 to 3 to 2 to 4.
    press(std::string(kFrames) + "frame0/add");
    // A reference to the working copy's own list, so it shows the result of each press below.
    const auto& frames = view->m_tempCinema.m_frames;
    ASSERT_EQ(frames.size(), 5u);
    // Ids follow the positions and are numbered again after the insertion.
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].m_Id, static_cast<int32_t>(i));
    EXPECT_EQ(frames[1].m_talks.at(0).m_content, std::vector<std::string>{""});
    EXPECT_EQ(frames[0].m_talks[0].m_toFrameIdx, IntList{2}) << "still the frame it led to";
    // Every target behind the insertion grows by one: {2, 3} becomes {3, 4}.
    EXPECT_EQ(frames[0].m_talks[1].m_toFrameIdx, (IntList{3, 4}));
    // The last frame leads back to 0, which lies before the insertion, so this target stays.
    EXPECT_EQ(frames[4].m_talks[0].m_toFrameIdx, IntList{0});
    EXPECT_EQ(textAt(std::string(kFrames) + "frame4/des/Text"), "4");

    press(std::string(kFrames) + "frame2/del");  // the former frame 1
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].m_talks[0].m_toFrameIdx, IntList{2})
        << "a jump to the deleted frame goes to the one in its place";
    // Targets behind the deleted frame 2 shrink by one: {3, 4} becomes {2, 3}. The target 2 itself
    // keeps its number and now means the former frame 3.
    EXPECT_EQ(frames[0].m_talks[1].m_toFrameIdx, (IntList{2, 3}));

    // Takes four frames down to one. The rows are named by position, so frame0 can be pressed
    // again each time.
    for (int i = 0; i < 3; ++i) press(std::string(kFrames) + "frame0/del");
    ASSERT_EQ(frames.size(), 1u);
    press(std::string(kFrames) + "frame0/del");
    EXPECT_EQ(frames.size(), 1u) << "the last frame stays";
    EXPECT_EQ(toasts(), std::vector<std::string>{"The number of CinemaFrames cannot be 0"});
    EXPECT_TRUE(cap.has(Level::error, {"CinemaFrames cannot be 0"}));
}

TEST_F(CinemaEditor, TheFramePanelFollowsAJumpAndComesBackOnce) {
    open();
    press(std::string(kList) + "cinema0/Button");
    press(line(0, 0) + "/go");  // "Hello" leads to frame 1
    EXPECT_EQ(view->curFrameIndex, 1);
    EXPECT_EQ(textAt(line(0, 0)), "Frame 1");
    // The sample ends at frame 3. The jump field stores the number without checking it against the
    // frames; that is left to the export.
    type(line(0, 0) + "/InputField", "9");  // a frame the cinema does not have
    press(line(0, 0) + "/go");
    EXPECT_EQ(view->curFrameIndex, 9);
    EXPECT_EQ(view->gameObject().find(std::string(kMessages) + "msg0"), nullptr) << "no messages to show";
    press("Canvas/Detail/FramePanel/Return");
    // The way back leads to the frame the last jump was made from.
    EXPECT_EQ(view->curFrameIndex, 1);
    press("Canvas/Detail/FramePanel/Return");
    // The return is used up by the first press, so the second changes nothing.
    EXPECT_EQ(view->curFrameIndex, 1) << "once";
    press(std::string(kFrames) + "frame3/go");
    EXPECT_EQ(view->curFrameIndex, 3);
    // Going to a frame by its row is no jump, so there is nothing to return to.
    EXPECT_EQ(view->lastFranmeInde, EditCinemaView::kNoReturn);
}

TEST_F(CinemaEditor, LinesChoicesSpeakersAndTheEditingSwitchInTheFramePanel) {
    open();
    press(std::string(kList) + "cinema0/Button");
    // A spoken line has no needs: its need fields show nothing and store nothing.
    EXPECT_EQ(textAt(line(0, 0) + "/good/InputField"), "");
    type(line(0, 0) + "/good/InputField", "4");
    EXPECT_TRUE(copyTalk(0, 0).m_requestGoodReputation.empty());
    const std::string msg0 = std::string(kMessages) + "msg0/";
    press(msg0 + "addSele");
    EXPECT_EQ(copyTalk(0, 0).m_content, (std::vector<std::string>{"Hello", ""}));
    EXPECT_EQ(copyTalk(0, 0).m_toFrameIdx, (IntList{1, 0}));
    // With a second line the message becomes a choice, and both lines get a need of 0, the first
    // one too, which had none before.
    EXPECT_EQ(copyTalk(0, 0).m_requestGoodReputation, (IntList{0, 0}));
    type(line(0, 1), "Bye");
    type(line(0, 1) + "/bad/InputField", "3");
    EXPECT_EQ(copyTalk(0, 0).m_requestBadReputation, (IntList{0, 3}));
    press(msg0 + "delSele");
    EXPECT_EQ(copyTalk(0, 0).m_content, std::vector<std::string>{"Hello"});
    // Removing the last line shortens the need lists from two entries to one and does not empty
    // them, unlike the page view's save.
    EXPECT_EQ(copyTalk(0, 0).m_requestBadReputation, IntList{0}) << "one need left over, which the fields show";
    EXPECT_EQ(textAt(line(0, 0) + "/bad/InputField"), "0");
    press(msg0 + "delSele");
    EXPECT_EQ(copyTalk(0, 0).m_content.size(), 1u) << "the only line stays";

    // A line cannot hold the line separator; a number field refuses what is no number.
    type(line(0, 0), "Yes|No");
    // The refused text reaches neither the working copy nor the field, which goes back to the
    // stored line.
    EXPECT_EQ(copyTalk(0, 0).m_content, std::vector<std::string>{"Hello"});
    EXPECT_EQ(textAt(line(0, 0)), "Hello");
    type(std::string(kFrames) + "frame0/rep/InputField", "-");
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_Goodreputation, 0);
    EXPECT_EQ(textAt(std::string(kFrames) + "frame0/rep/InputField"), "0");
    // Just these two toasts, in this order: the refused delSele above gives none.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"A line cannot hold \"|\"", "Not a whole number: \"-\""}));

    // The third speaker brings the third portrait.
    auto* names = view->gameObject().find(msg0 + "name/Dropdown")->getComponent<engine::ui::Dropdown>();
    auto* icons = view->gameObject().find(msg0 + "icon/Dropdown")->getComponent<engine::ui::Dropdown>();
    EXPECT_EQ(names->value(), 0);
    // Sets the value as a choice by the author would. Index 2 is Mia, since the speakers are
    // listed as zhujue, Hank, Mia.
    names->setValue(2);
    EXPECT_EQ(copyTalk(0, 0).m_name, "Mia");
    EXPECT_EQ(copyTalk(0, 0).m_icon, "ui/portrait/mia");
    // The portrait's own dropdown has to move along, or it would show a picture the message no
    // longer has.
    EXPECT_EQ(icons->value(), 2);

    // With editing off, the frame rows and messages ignore every change; the lines still take theirs.
    view->gameObject().find("Canvas/Detail/Header/Edit")->getComponent<engine::ui::Toggle>()->setIsOn(false);
    ASSERT_FALSE(view->isEdit);
    type(std::string(kFrames) + "frame0/rep/InputField", "12");
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_Goodreputation, 0);
    // These two presses must leave the sample's four frames and three messages as they are.
    press(std::string(kFrames) + "frame0/add");
    press(msg0 + "add");
    EXPECT_EQ(view->m_tempCinema.m_frames.size(), 4u);
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_talks.size(), 3u);
    type(line(0, 0), "Still");
    EXPECT_EQ(copyTalk(0, 0).m_content, std::vector<std::string>{"Still"});
}

// The page view's form, filled as the author would for cinema 0, frame 0, message 1 (a choice of two).
class PageView : public CinemaEditor {
protected:
    // Opens cinema 0 on the page view with a form that passes the save check, so that each test
    // can then spoil or change single fields.
    void openPages() {
        open();
        press(std::string(kList) + "cinema0/Button");
        press("Canvas/Detail/Header/PagesTab");
        // The fields of the cinema itself are typed in with the sample's values; -1 is entered for
        // no task, because an empty field is refused.
        for (auto [field, value] : {std::pair{"m_inputCinemaId", "0"},
                                    {"m_startFrame", "0"},
                                    {"m_peopleNum", "2"},
                                    {"m_overTask", "-1"},
                                    {"m_startTask", "-1"}})
            type(std::string(kForm) + field, value);
        // Sets the index directly and then has the form filled from message 1, which gives the
        // rows A to frame 2 and B to frame 3 with a good need of 5.
        view->m_curMsgidx = 1;
        view->FlushMsg();
    }
    // Rows count from 0: row(1, "goto/InputField") is the target of the second line.
    std::string row(int k, const char* input) {
        return std::string(kForm) + "m_inputValues/row" + std::to_string(k) + "/" + input;
    }
};

TEST_F(PageView, TheSaveCheckStopsAtTheFirstMissingOrWrongInput) {
    // One spoiled input: the full path of the field, the text typed there and a part of the error
    // expected for it.
    struct Case {
        const char* name;
        std::string field, value, message;
    };
    // The bounds follow from the sample: frames 0 to 3 exist, so 4 is the first past the end, and
    // the id 5 is none of 0, 1 and 60.
    const std::vector<Case> cases = {
        {"no such cinema", std::string(kForm) + "m_inputCinemaId", "5", "No cinema has this id"},
        {"no start frame", std::string(kForm) + "m_startFrame", "", "Enter the start frame"},
        {"start frame past the end", std::string(kForm) + "m_startFrame", "4", "The start frame is not a frame"},
        {"negative start frame", std::string(kForm) + "m_startFrame", "-1", "The start frame is not a frame"},
        {"start frame no number", std::string(kForm) + "m_startFrame", "-", "Not a whole number: \"-\""},
        {"no speakers", std::string(kForm) + "m_peopleNum", "", "Enter the number of speakers"},
        {"no task completed", std::string(kForm) + "m_overTask", "", "Enter the task the cinema completes"},
        {"no task handed out", std::string(kForm) + "m_startTask", "", "Enter the task the cinema hands out"},
        {"no good change", std::string(kForm) + "m_rep", "", "change of the good reputation"},
        {"no bad change", std::string(kForm) + "m_badrep", "", "change of the bad reputation"},
        {"no item", std::string(kForm) + "m_itemidx", "", "Enter the id of the item"},
        {"no count", std::string(kForm) + "m_itemNum", "x", "Not a whole number: \"x\""},
        {"no portrait", std::string(kForm) + "m_icon", "", "Enter the speaker's portrait"},
        {"no speaker", std::string(kForm) + "m_name", "", "Enter the speaker's name"},
        {"no line", row(1, "InputField"), "", "Enter the line"},
        {"a line with the separator", row(1, "InputField"), "B|C", "A line cannot hold"},
        {"no target", row(1, "goto/InputField"), "", "Enter the frame the line leads to"},
        {"target past the end", row(1, "goto/InputField"), "4", "leads to a frame that does not exist"},
        {"negative target", row(0, "goto/InputField"), "-1", "leads to a frame that does not exist"},
        {"no good need", row(1, "repNeed/InputField"), "", "Enter the good reputation"},
        {"no bad need", row(0, "badNeed/InputField"), "", "Enter the bad reputation"},
    };
    for (const Case& k : cases) {
        openPages();
        // Passes before the one change below, so the refusal can come from nothing else.
        ASSERT_TRUE(view->save()) << k.name << ": the form as filled passes";
        type(k.field, k.value);
        // Clears the log after the good save, so the count below covers the refused step alone.
        cap.clear();
        const size_t before = toasts().size();
        const std::vector<std::string> lines = copyTalk(0, 1).m_content;
        // Going to the next frame saves the form first; cinema 0 has a frame 1, so just the
        // refusal can hold the index at 0.
        view->keyNextFrame();
        EXPECT_EQ(view->m_curFrameidx, 0) << k.name << ": no move";
        // Exactly one error: the check ends at the first problem instead of listing the rest.
        EXPECT_EQ(cap.count(Level::error), 1) << k.name;
        EXPECT_TRUE(cap.has(Level::error, {k.message}))
            << k.name << ": " << (cap.lines().empty() ? "" : cap.lines()[0].text);
        EXPECT_EQ(toasts().size(), before + 1) << k.name;
        EXPECT_EQ(copyTalk(0, 1).m_content, lines) << k.name << ": a refused row loses no line";
        eng.destroy(&view->gameObject());
        // One step lets the destroyed editor go before the next case opens its own.
        frames(1);
    }
}

TEST_F(PageView, StepsBeforeARefusalAreStoredAndAOneRowMessageHasNoNeeds) {
    openPages();
    // One good value followed by two empty fields. The start frame is read first and stored, then
    // the check stops at the speakers and does not come to m_rep.
    type(std::string(kForm) + "m_startFrame", "2");
    type(std::string(kForm) + "m_peopleNum", "");
    type(std::string(kForm) + "m_rep", "");
    cap.clear();
    EXPECT_FALSE(view->save());
    EXPECT_EQ(cap.count(Level::error), 1);
    EXPECT_TRUE(cap.has(Level::error, {"Enter the number of speakers"}));
    // What was stored before the refusal is not taken back.
    EXPECT_EQ(view->m_tempCinema.m_startFrame, 2);

    type(std::string(kForm) + "m_peopleNum", "1");
    type(std::string(kForm) + "m_rep", "6");
    // Takes the index of the row, so this removes B and leaves one row.
    view->keyRemoveChoose(1);
    type(row(0, "InputField"), "Only");
    type(row(0, "goto/InputField"), "3");
    type(row(0, "repNeed/InputField"), "");  // not read for one row
    ASSERT_TRUE(view->save());
    EXPECT_EQ(copyTalk(0, 1).m_content, std::vector<std::string>{"Only"});
    EXPECT_EQ(copyTalk(0, 1).m_toFrameIdx, IntList{3});
    // With a single row the need lists are emptied, not set to {0}, so the message counts as a
    // spoken line.
    EXPECT_TRUE(copyTalk(0, 1).m_requestGoodReputation.empty());
    EXPECT_TRUE(copyTalk(0, 1).m_requestBadReputation.empty());
    EXPECT_EQ(view->m_tempCinema.m_talkPeopleNum, 1);
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_Goodreputation, 6);
}

TEST_F(PageView, PagingAddingAndRemoving) {
    openPages();
    // Pages are shown counting from 1: message index 1 of three reads 2/3.
    EXPECT_EQ(textAt(std::string(kForm) + "m_msgPage"), "2/3");
    EXPECT_EQ(textAt(std::string(kForm) + "m_framePage"), "1/4");
    // On the last message, next does nothing, and says nothing even with the form incomplete.
    view->m_curMsgidx = 2;
    view->FlushMsg();
    type(std::string(kForm) + "m_name", "");
    cap.clear();
    view->keyNextMsg();
    EXPECT_EQ(cap.count(Level::error), 0);
    EXPECT_EQ(view->m_curMsgidx, 2);

    // Removing the second of three messages shows the first.
    view->m_curMsgidx = 1;
    view->FlushMsg();
    view->keyRemoveMsg();
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_talks.size(), 2u);
    // The index goes back by one, from 1 to 0, and the form shows the message there, spoken by
    // zhujue.
    EXPECT_EQ(view->m_curMsgidx, 0);
    EXPECT_EQ(textAt(std::string(kForm) + "m_name"), "zhujue");
    EXPECT_EQ(textAt(std::string(kForm) + "m_msgPage"), "1/2");

    // Line rows: the third one's remove takes row 1 once the second is gone.
    view->keyAddChoose();
    // Two more rows make three, each starting with the text of row 0.
    view->keyAddChoose();
    EXPECT_EQ(textAt(row(2, "InputField")), "Hello") << "a new row copies the first";
    type(row(2, "InputField"), "third");
    view->keyRemoveChoose(1);
    // The rows behind a removed one move up, so the former third is now found under row1.
    EXPECT_EQ(textAt(row(1, "InputField")), "third");
    press(row(1, "remove"));
    // This is what textAt answers when no object has the path.
    EXPECT_EQ(textAt(row(1, "InputField")), "<none>");
    press(row(0, "remove"));
    EXPECT_TRUE(cap.has(Level::error, {"A message keeps at least one line"}));

    // A new message after the current one: the form is cleared and counts it from 1.
    view->keyAddMsg();
    EXPECT_EQ(view->m_curMsgidx, 1);
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_talks.size(), 3u);
    // The new message has index 1, and there are three again.
    EXPECT_EQ(textAt(std::string(kForm) + "m_msgPage"), "2/3");
    EXPECT_EQ(textAt(std::string(kForm) + "m_name"), "");

    // A new frame after the current one, with a cell of its own; the jumps past it move.
    type(std::string(kForm) + "m_name", "Hank");
    type(std::string(kForm) + "m_icon", "ui/portrait/hank");
    type(row(0, "InputField"), "New");
    // Typed as frame 2 before a frame is added; the check on the stored target below counts on
    // this order.
    type(row(0, "goto/InputField"), "2");
    view->keyAddFrame();
    EXPECT_EQ(view->m_curFrameidx, 1);
    EXPECT_EQ(view->m_tempCinema.m_frames.size(), 5u);
    // Two steps show here: the form was stored with target 2, and the insertion behind frame 0
    // then moved it to 3.
    EXPECT_EQ(view->m_tempCinema.m_frames[0].m_talks[1].m_toFrameIdx, IntList{3});
    EXPECT_NE(view->gameObject().find("Canvas/Detail/PageView/Cells/Content/frame4"), nullptr);
    EXPECT_EQ(textAt(std::string(kForm) + "m_framePage"), "2/5");
    // The new frame's form starts empty. An empty field is refused by the save check, so the loop
    // below fills them before the frame can be left.
    EXPECT_EQ(textAt(std::string(kForm) + "m_rep"), "");

    // A tap on a frame cell makes that frame the current one once the form is stored.
    for (auto [field, value] : {std::pair{"m_rep", "0"},
                                {"m_badrep", "0"},
                                {"m_itemidx", "-1"},
                                {"m_itemNum", "0"},
                                {"m_name", "Mia"},
                                {"m_icon", "ui/portrait/mia"}})
        type(std::string(kForm) + field, value);
    type(row(0, "InputField"), "Inserted");
    type(row(0, "goto/InputField"), "0");
    // The cell stores the current form into frame 1 first and then moves on to frame 3.
    press("Canvas/Detail/PageView/Cells/Content/frame3");
    EXPECT_EQ(view->m_curFrameidx, 3);
    EXPECT_EQ(view->m_tempCinema.m_frames[1].m_talks[0].m_content, std::vector<std::string>{"Inserted"});
    // The insertion moved the old frames by one, so position 3 holds the former frame 2 and its
    // text.
    EXPECT_EQ(textAt(row(0, "InputField")), "Frame 2");

    // Removing frames: never the last one, by the button or by a cell.
    while (view->m_tempCinema.m_frames.size() > 1) view->keyRemoveFrame();
    cap.clear();
    view->keyRemoveFrame();
    // The button inside a cell deletes that frame, while a press on the cell itself opens it.
    press("Canvas/Detail/PageView/Cells/Content/frame0/Button");
    EXPECT_EQ(view->m_tempCinema.m_frames.size(), 1u);
    // One error for each of the two refused ways.
    EXPECT_EQ(cap.count(Level::error), 2);
    EXPECT_TRUE(cap.has(Level::error, {"A cinema keeps at least one frame"}));

    // Done: the detail view goes and the list is filled again at once.
    type(row(0, "goto/InputField"), "0");
    view->keyExitDetail();
    EXPECT_FALSE(view->m_cinemaView->activeSelf());
    EXPECT_EQ(rows(), (std::vector<std::string>{"cinema0", "cinema1", "cinema60"}));
}

TEST_F(CinemaEditor, ADamagedFileIsNotEditedAndNeverWrittenOver) {
    // The start frame is no number, so the reader has to refuse this cinema.
    ASSERT_TRUE(engine::files::writeText(file(), "<Cinemas><Cinema id=\"0\" startFrame=\"x\"/></Cinemas>"));
    open();
    EXPECT_TRUE(rows().empty());
    // The editor holds no cinemas now; an export of that empty list would wipe what the file still
    // has.
    EXPECT_FALSE(view->keyExport());
    EXPECT_EQ(engine::files::readText(file()), "<Cinemas><Cinema id=\"0\" startFrame=\"x\"/></Cinemas>");
    // The error must name the file, the cinema and the attribute, so the author can mend the file
    // by hand.
    EXPECT_TRUE(cap.has(Level::error, {"xmlData/cinema_en", "cinema 0", "\"startFrame\""}));
    EXPECT_TRUE(cap.has(Level::error, {"could not be read whole, so nothing is exported"}));
}

TEST_F(CinemaEditor, AnExportThatCannotBePlayedOrWrittenSaysSoAndKeepsTheFile) {
    const auto before = engine::files::readText(file());
    open();
    press(std::string(kList) + "cinema0/Button");
    // Cinema 0 has the frames 0 to 3. The frame panel and Keep both let this target through, so it
    // reaches the table and the export's check has to catch it.
    type(line(0, 0) + "/InputField", "9");
    press("Canvas/Detail/Header/Keep");
    press("Canvas/Detail/Header/Close");
    EXPECT_FALSE(view->keyExport());
    EXPECT_EQ(engine::files::readText(file()), before);
    ASSERT_EQ(toasts().size(), 1u);
    // The message gives the place by cinema id and by the indexes of frame, message and line, all
    // counted from 0.
    EXPECT_NE(toasts()[0].find("Export failed: cinema 0, frame 0, message 0, line 0 leads to frame 9"),
              std::string::npos)
        << toasts()[0];

    // Mends the table directly, so that the next export passes the check and fails at the writing
    // instead.
    view->cinemaById(0)->m_frames[0].m_talks[0].m_toFrameIdx = {1};
    std::filesystem::remove(file());
    // A directory that is not empty stands at the file's path, so it can be neither opened for
    // writing nor replaced by a file.
    std::filesystem::create_directories(file() / "in-the-way");
    EXPECT_FALSE(view->keyExport());
    EXPECT_TRUE(cap.has(Level::error, {"Export failed", "could not be written"}));
    // The failed export must not clear away what stands in its place.
    EXPECT_TRUE(std::filesystem::is_directory(file() / "in-the-way"));
}

TEST_F(CinemaEditor, LeavingReadsTheGamesCinemasFromTheFileAndClosesTheEditor) {
    // An entry the file does not have; it must be gone once the game's table is read again.
    GameData::m_cinemaData[5] = CinemaData{};
    open();
    press(std::string(kList) + "cinema1/Button3");  // not exported: the game keeps what the file holds
    view->keyExit();
    // The three cinemas of the file, 0, 1 and 60: the planted 5 is gone, and the deletion made in
    // the editor has not reached the game.
    EXPECT_EQ(GameData::m_cinemaData.size(), 3u);
    EXPECT_TRUE(GameData::m_cinemaData.contains(1));
    EXPECT_TRUE(eng.quitRequested());
    // The editor is destroyed on leaving and is gone after one more step.
    frames(1);
    EXPECT_EQ(eng.findObjectOfType<EditCinemaView>(), nullptr);
}

TEST_F(CinemaEditor, AddingASpeakerKeepsTheOpenCinemasEdits) {
    open();
    press(std::string(kList) + "cinema0/Button");
    // An edit that is not kept yet and lives in the working copy alone.
    type(line(0, 0), "Changed");
    press("Canvas/List/Speakers");
    EXPECT_TRUE(view->addImage->activeSelf());
    type("Canvas/AddRole/add_name", "Rook");
    type("Canvas/AddRole/add_icon", "ui/portrait/rook");
    // The typed path already shows its picture, before the speaker is added.
    EXPECT_NE(view->roleImage->sprite(), nullptr);
    press("Canvas/AddRole/Add");
    // Name and portrait are both appended at the end, so the two lists stay parallel.
    EXPECT_EQ(view->m_currRoleName.back(), "Rook");
    EXPECT_EQ(view->m_currRoleHand.back(), "ui/portrait/rook");
    // The new speaker has to reach the open panel without the working copy being read from the
    // table again, which would lose this edit.
    EXPECT_EQ(copyTalk(0, 0).m_content, std::vector<std::string>{"Changed"});
    // Looked up after the adding, so the check does not rest on a dropdown from before it.
    auto* names =
        view->gameObject().find(std::string(kMessages) + "msg0/name/Dropdown")->getComponent<engine::ui::Dropdown>();
    EXPECT_EQ(names->options().back(), "Rook");
}

}  // namespace
