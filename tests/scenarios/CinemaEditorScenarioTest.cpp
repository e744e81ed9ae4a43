// Runs the real program in its cinema editor mode on a content folder of the test's own: an author opens
// a cinema, changes a message, adds a frame with a choice and starts the cinema there, keeps the edits
// and exports; the file holds those edits and nothing else changed, and the game then starts on that
// content and shows the changed talk where the story brings it. The editor draws in English and Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/CinemaXml.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/io/Files.h"
#include "engine/scene/Engine.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

using namespace kro::Common;

namespace {

namespace fs = std::filesystem;

class CinemaEditorScenario : public testing_support::ProgramTest {
protected:
    const fs::path content = dir / "content";

    CinemaEditorScenario() {
        // The game's content linked in, with xmlData/ a copy of its own, which the editor writes into.
        fs::create_directories(content);
        for (const auto& e : fs::directory_iterator(engine::App::assetPath()))
            if (e.path().filename() != "xmlData") fs::create_symlink(e.path(), content / e.path().filename());
        fs::copy(engine::App::assetPath() / "xmlData", content / "xmlData", fs::copy_options::recursive);
    }

    testing_support::ProgramRun edit(const std::string& script, const std::string& lang, const std::string& shot) {
        return play(script, "--editor cinema --assets \"" + content.string() + "\" --lang " + lang +
                                " --frames 2400 --screenshot \"" + (dir / shot).string() + "\"");
    }

    static std::vector<CinemaData> cinemasIn(const fs::path& file) {
        std::vector<CinemaData> out;
        EXPECT_TRUE(CinemaXml::read(engine::files::readText(file).value_or(""), file.string(), out));
        return out;
    }
    static std::string written(const CinemaData& c) {
        std::string problem;
        return CinemaXml::write({c}, problem).value_or(problem);
    }
};

constexpr const char* kView = "EditCinemaView(Clone)/Canvas/";

TEST_F(CinemaEditorScenario, AnAuthorChangesATalkAddsAChoiceAndExportsAndTheGameShowsIt) {
    const std::string v = kView;
    const std::string frames = v + "Detail/FramePanel/Frames/Content/";
    const std::string messages = v + "Detail/FramePanel/Messages/Content/";
    const std::string script =
        "wait 0.3\n"
        "tap " +
        v +
        "List/Scroll/Content/cinema3/Button\n"
        "wait 0.2\n"
        "screenshot " +
        (dir / "opened.png").string() +
        "\n"
        "# the first message gets a sentence more\n"
        "tap " +
        messages +
        "msg0/Panel/Panel/line0\n"
        "key Backspace\n"
        "type . Sit by the fire.\n"
        "key Return\n"
        "# a new frame after the last one, whose message is a choice of the player's\n"
        "tap " +
        frames +
        "frame2/add\n"
        "wait 0.1\n"
        "tap " +
        frames +
        "frame3/go\n"
        "wait 0.1\n"
        "tap " +
        messages +
        "msg0/name/Dropdown\n"
        "wait 0.1\n"
        "tap " +
        messages +
        "msg0/name/Dropdown/DropdownList/Item1\n"
        "tap " +
        messages +
        "msg0/Panel/Panel/line0\n"
        "type Who are you?\n"
        "key Return\n"
        "tap " +
        messages +
        "msg0/Panel/Panel/line0/InputField\n"
        "key Backspace\n"
        "type 1\n"
        "key Return\n"
        "tap " +
        messages +
        "msg0/addSele\n"
        "wait 0.1\n"
        "tap " +
        messages +
        "msg0/Panel/Panel/line1\n"
        "type Nobody.\n"
        "key Return\n"
        "tap " +
        messages +
        "msg0/Panel/Panel/line1/InputField\n"
        "key Backspace\n"
        "type 2\n"
        "key Return\n"
        "# the talk starts with the choice\n"
        "tap " +
        v +
        "Detail/Header/ju_frame\n"
        "key Backspace\n"
        "type 3\n"
        "key Return\n"
        "wait 0.1\n"
        "screenshot " +
        (dir / "choice.png").string() +
        "\n"
        "tap " +
        v +
        "Detail/Header/Keep\n"
        "tap " +
        v +
        "Detail/Header/Close\n"
        "wait 0.7\n"
        "tap " +
        v +
        "List/Export\n"
        "wait 0.5\n";
    testing_support::ProgramRun r = edit(script, "en", "exported.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("cinemas exported to"), std::string::npos) << r.output;

    // The file holds the edits, and every other cinema as it was; the Chinese file is untouched.
    const auto before = cinemasIn(engine::App::assetPath() / "xmlData/cinema_en.xml");
    const auto after = cinemasIn(content / "xmlData/cinema_en.xml");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].m_Idx, before[i].m_Idx);
        if (before[i].m_Idx != 3) {
            EXPECT_EQ(written(after[i]), written(before[i])) << "cinema " << before[i].m_Idx;
        }
    }
    const CinemaData& c = after[3];
    ASSERT_EQ(c.m_Idx, 3);
    EXPECT_EQ(c.m_startFrame, 3);
    ASSERT_EQ(c.m_frames.size(), 4u);
    EXPECT_EQ(c.m_frames[0].m_talks[0].m_content,
              std::vector<std::string>{before[3].m_frames[0].m_talks[0].m_content[0] + " Sit by the fire."});
    const TalkMsg& choice = c.m_frames[3].m_talks.at(0);
    EXPECT_EQ(choice.m_content, (std::vector<std::string>{"Who are you?", "Nobody."}));
    EXPECT_EQ(choice.m_toFrameIdx, (IntList{1, 2}));
    EXPECT_EQ(choice.m_requestGoodReputation, (IntList{0, 0}));
    EXPECT_EQ(choice.m_name, "zhujue");
    EXPECT_EQ(choice.m_icon, "ui/portrait/zhujue");
    EXPECT_EQ(engine::files::readText(content / "xmlData/cinema.xml"),
              engine::files::readText(engine::App::assetPath() / "xmlData/cinema.xml"));

    // The game starts on that content, resumed at home with the task of reaching Hank's cave on: at the
    // cave's mouth the task completes and its talk, cinema 3, opens on the frame the author made its start,
    // with the new choice.
    testing_support::playerPastThePrologue();
    PlayerData::m_curCompleteTask = {0, 1};
    PlayerData::curActivedMainTaskIdx = 2;
    testing_support::writeSave(dir / "data" / "0");
    const std::string choices = "talkView(Clone)/Canvas/Panel/Frame/Scroll/Content/choosemsg(Clone)/Chooses/";
    testing_support::ProgramRun game =
        play(std::string(testing_support::kResumeSlot0) + "stick GameUI(Clone)/Canvas/stick_move 1 0 2.5\nwait 0.5\n" +
                 "expect-active talkView(Clone)\nexpect-text " + choices + "choice0/Text Who are you?\nexpect-text " +
                 choices + "choice1/Text Nobody.\nscreenshot " + (dir / "talk.png").string() + "\n",
             "--assets \"" + content.string() + "\" --lang en --frames 900 --screenshot \"" +
                 (dir / "end.png").string() + "\"");
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_EQ(game.output.find("[error]"), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("xmlData/cinema_en: " + std::to_string(before.size()) + " cinemas read"),
              std::string::npos)
        << game.output;
    EXPECT_TRUE(fs::exists(dir / "talk.png"));
    PlayerData::resetState();
    engine::Engine eng(content);
    kro::Global::m_curLanguage = kro::res_Location_en;
    GameLoader::ParserCinema(GameData::m_cinemaData);
    ASSERT_TRUE(GameData::m_cinemaData.contains(3));
    EXPECT_EQ(GameData::m_cinemaData.at(3).m_startFrame, 3);
    EXPECT_EQ(GameData::m_cinemaData.at(3).m_frames.at(3).m_talks.at(0).m_content, choice.m_content);
}

TEST_F(CinemaEditorScenario, TheEditorDrawsInChinese) {
    const std::string v = kView;
    testing_support::ProgramRun r = edit("wait 0.3\ntap " + v +
                                             "List/Scroll/Content/cinema3/Button\nwait 0.2\n"
                                             "tap " +
                                             v + "Detail/Header/PagesTab\nwait 0.2\n",
                                         "zh", "pages-zh.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("placeholder"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "pages-zh.png"));
}

}  // namespace
