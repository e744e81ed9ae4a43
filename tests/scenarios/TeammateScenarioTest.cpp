// Runs the real program with a teammate: the player walks up to the recruiting place at home and Mia
// joins (she goes to her place and the game is saved with her file), follows the player through the cave's
// exit into CaveOutSide, comes back home with him, and after a restart of the program she is still at
// home. Screenshots of Mia beside the player in the woods and of her at home after the restart are drawn
// into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/teammates/TeammateSerizlizaData.h"
#include "engine/io/Files.h"
#include "framework/FileUtils.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

// Links its steps through the slot folder: the test writes a save there, the first run plays on it
// and leaves its own files, and the second run resumes from what the first left. The checks sit
// between and after the runs, so Mia's file is read as the first run left it and the player's save
// only once both have ended. The test's own PlayerData is static; it fills the first save and is
// later cleared and refilled from the file.
class TeammateScenarioTest : public testing_support::ProgramTest {};

// The route is a balance of stick times. North for 0.9 and east for 4.5 reaches the recruiting
// place, then the same 0.9 south cancels the climb, so the last 1.5 east runs along the path to
// the exit. A change to one of the two vertical moves needs the same change in the other.
TEST_F(TeammateScenarioTest, MiaIsRecruitedGoesIntoTheWoodsAndBackAndIsStillHomeAfterARestart) {
    // The player state has to be set up before writeSave, since the resumed game starts from that
    // file. Being past the prologue also matters at the end, where the save must read back as
    // Read::full and not as Read::prologue.
    testing_support::playerPastThePrologue();
    const fs::path slot = dir / "data" / "0";
    testing_support::writeSave(slot);
    const std::string shots = dir.string();

    // Mia is expected three times: after the recruiting walk, in the woods and at home again, each
    // time next to or after a check that names the map, so a teammate left behind by a map change
    // fails at that step. In the woods the walk back west lasts 3 against 2 for the way out, which
    // leaves a margin for reaching the way home before the change-map button is tapped.
    testing_support::ProgramRun first = play(std::string(testing_support::kResumeSlot0) +
                                                 "# the recruiting place lies north-east of the spawn point\n"
                                                 "stick GameUI(Clone)/Canvas/stick_move 0 1 0.9\n"
                                                 "stick GameUI(Clone)/Canvas/stick_move 1 0 4.5\n"
                                                 "wait 1\n"
                                                 "expect-active Mia(Clone)\n"
                                                 "# her recruit talk, one line\n"
                                                 "expect-active talkView(Clone)\n"
                                                 "screenshot " +
                                                 shots +
                                                 "/mia-talk.png\n"
                                                 "tap talkView(Clone)/Canvas/Panel\n"
                                                 "wait 0.5\n"
                                                 "# down to the path and east to the cave's exit\n"
                                                 "stick GameUI(Clone)/Canvas/stick_move 0 -1 0.9\n"
                                                 "stick GameUI(Clone)/Canvas/stick_move 1 0 1.5\n"
                                                 "wait 0.2\n"
                                                 "expect-active GameUI(Clone)/Canvas/btn_changeMap\n" +
                                                 std::string(testing_support::kLeaveHomeForTheWoods) +
                                                 "wait 2.5\n"
                                                 "expect-active CaveOutSide(Clone)/way_home\n"
                                                 "stick GameUI(Clone)/Canvas/stick_move 1 0 2\n"
                                                 "wait 1\n"
                                                 "expect-active Mia(Clone)\n"
                                                 "screenshot " +
                                                 shots +
                                                 "/woods.png\n"
                                                 "stick GameUI(Clone)/Canvas/stick_move -1 0 3\n"
                                                 "wait 0.2\n"
                                                 "tap GameUI(Clone)/Canvas/btn_changeMap\n"
                                                 "wait 4\n"
                                                 "expect-active CaveOut(Clone)/bench_mechanics\n"
                                                 "expect-active Mia(Clone)\n",
                                             "--lang en --frames 3000 --screenshot " + shots + "/first-end.png");
    // A failed step ends the program with a status other than 0 and its output names the script
    // line, hence the output as the message. Stopping here keeps the file checks below from
    // running on a half-played game.
    ASSERT_EQ(first.status, 0) << first.output;
    // A run can pass its steps and still log an error, so the log is searched as well.
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    // The next statement dereferences the bytes it reads, so a missing file has to end the test
    // first.
    ASSERT_TRUE(fs::exists(slot / "Mia.dat"));
    const auto mia = TeammateSerizlizaData::fromBytes(*engine::files::readBytes(slot / "Mia.dat"), "Mia.dat");
    ASSERT_TRUE(mia.has_value());
    // It is not enough that the file parses: she must have been saved with hit points left and
    // with a weapon index other than -1.
    EXPECT_GT(mia->m_curHp, 0);
    EXPECT_NE(mia->m_curUsedWeaponIdx, -1);

    // This script has no walking and no recruiting step, so Mia can be active here only because
    // the save brought her back.
    testing_support::ProgramRun second = play(std::string(testing_support::kResumeSlot0) +
                                                  "expect-active CaveOut(Clone)/bench_mechanics\n"
                                                  "expect-active Mia(Clone)\n"
                                                  "screenshot " +
                                                  shots + "/restarted.png\n",
                                              "--lang en --frames 600 --screenshot " + shots + "/second-end.png");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;
    // EXPECT lets the loop go on after a missing picture, so one failure report names them all.
    for (const char* shot : {"mia-talk.png", "woods.png", "restarted.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    auto saved = kro::FileUtils::getFileBinaryData((slot / "gamedata.assets").string());
    ASSERT_TRUE(saved);
    // Without this reset the values set at the start of the test would still be in PlayerData, and
    // the check below could pass on them instead of on the file.
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now(), "gamedata.assets"),
              PlayerSaveFile::Read::full);
    // Compares the whole list, so a second entry for Mia fails just as a missing one does.
    // Teammates are kept by prefab path, not by the bare name used for Mia.dat.
    EXPECT_EQ(PlayerData::m_teammates, std::vector<std::string>{"Prefabs/teammate/Mia"});
    PlayerData::resetState();
}

}  // namespace
