// Runs the real program from its first scene: the title screen comes up, new game opens the save-slot
// dialog, a slot starts the game, and the new player state is in that slot's folder. The title and the
// save-slot dialog draw their art, not placeholder boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "support/ProgramTest.h"

namespace {

class TitleScenarioTest : public testing_support::ProgramTest {
protected:
    testing_support::ProgramRun run(const std::string& script) const { return play(script, "--lang en --frames 600"); }
};

// A new player's first look: --help names the options and the controls, and stops the program at once.
TEST_F(TitleScenarioTest, HelpPrintsTheUsageWithTheControlsAndSucceeds) {
    testing_support::ProgramRun r = play("", "--help");
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* part : {"usage: ashvale", "--headless", "--lang en|zh", "Controls", "W A S D", "Z / X / C", "Esc"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part << " in\n" << r.output;
    EXPECT_EQ(r.output.find("unknown argument"), std::string::npos);
    EXPECT_EQ(r.output.find("[info]"), std::string::npos) << "nothing starts";

    r = play("", "--what");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage: ashvale"), std::string::npos) << r.output;
}

TEST_F(TitleScenarioTest, NewGameInTheFirstSlotWritesTheNewPlayerState) {
    testing_support::ProgramRun r =
        run("wait 3.5\n"
            "expect-text StartView(Clone)/Canvas/Buttons/btn_newGame/Text New game\n"
            "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
            "wait 1\n"
            "expect-active SaveView(Clone)/Canvas/Panel/Slot0/Text\n"
            "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
            "wait 0.2\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // A new game is still in the prologue: its save holds the save time and the prologue's progress, the
    // first landing unlocked and no lesson done.
    auto save = engine::files::readBytes(dir / "data" / "0" / "gamedata.assets");
    ASSERT_TRUE(save) << r.output;
    EXPECT_EQ((*save)[0], 19);
    EXPECT_TRUE(PlayerSaveFile::parseTimeText(std::string(save->begin() + 1, save->begin() + 20)));
    ASSERT_EQ(PlayerSaveFile::read(*save, PlayerSaveFile::Clock::now()), PlayerSaveFile::Read::prologue);
    EXPECT_EQ(PlayerData::m_curUnlockMap, std::vector<std::string>{"Prefabs/map/Seaside_01"});
    EXPECT_FALSE(PlayerData::isTeachComplete(0));
    PlayerData::resetState();
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "1" / "gamedata.assets"));
}

TEST_F(TitleScenarioTest, ResumeIsOfferedOnlyWithASave) {
    testing_support::ProgramRun none = run("wait 3.5\nexpect-active StartView(Clone)/Canvas/Buttons/btn_resume\n");
    EXPECT_EQ(none.status, 1) << none.output;
    EXPECT_NE(none.output.find("btn_resume: the object is not active"), std::string::npos) << none.output;
    std::filesystem::create_directories(dir / "data" / "1");
    std::ofstream(dir / "data" / "1" / "gamedata.assets") << "\x13"
                                                             "2026-01-02 10:00:00";  // the save time alone
    testing_support::ProgramRun saved =
        run("wait 3.5\n"
            "expect-active StartView(Clone)/Canvas/Buttons/btn_resume\n"
            "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
            "wait 1\n"
            "expect-active SaveView(Clone)/Canvas/Panel/Slot1/lastTime\n");
    EXPECT_EQ(saved.status, 0) << saved.output;
}

TEST_F(TitleScenarioTest, TheTitleAndTheSaveSlotDialogDrawTheirArt) {
    struct Shot {
        const char *name, *lang, *script;
    };
    for (const Shot& s : {Shot{"title-en", "en", "wait 3.5\n"}, Shot{"title-zh", "zh", "wait 3.5\n"},
                          Shot{"slots", "en", "wait 3.5\ntap StartView(Clone)/Canvas/Buttons/btn_newGame\nwait 1\n"}}) {
        const auto shot = dir / (std::string(s.name) + ".png");
        testing_support::ProgramRun r =
            play(s.script, std::string("--lang ") + s.lang + " --frames 600 --screenshot " + shot.string());
        ASSERT_EQ(r.status, 0) << s.name << ": " << r.output;
        EXPECT_EQ(r.output.find("placeholder"), std::string::npos) << s.name << ": " << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << s.name << ": " << r.output;
        EXPECT_TRUE(std::filesystem::exists(shot)) << s.name << ": " << r.output;
    }
}

}  // namespace
