// Runs the real program from home out to the first field map and back: the player walks to the cave's
// exit, takes the change-map button through the loading view into CaveOutSide (its area name and its
// one-shot head message show), walks back to the way home and arrives at CaveOut, where the progress
// is saved.
// Then the three files in the slot folder are read back, and a screenshot of the loading view, of
// CaveOutSide and of home with "Progress saved!" is drawn into the test's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework/FileUtils.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "support/ProgramTest.h"
#include "world/MapData.h"

namespace {

namespace fs = std::filesystem;

class WalkScenarioTest : public testing_support::ProgramTest {};

TEST_F(WalkScenarioTest, FromHomeToTheWoodsAndBackSavesTheMapsAndThePlayer) {
    testing_support::playerPastThePrologue();
    const fs::path slot = dir / "data" / "0";
    testing_support::writeSave(slot);

    const std::string shots = dir.string();
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "expect-active CaveOut(Clone)/entrance_CaveOutSide\n"
                 "# the cave's exit lies east of the spawn point\n"
                 "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
                 "wait 0.2\n"
                 "expect-active GameUI(Clone)/Canvas/btn_changeMap\n"
                 "tap GameUI(Clone)/Canvas/btn_changeMap\n"
                 "wait 0.5\n"
                 "expect-active LoadingView(Clone)/Canvas/loading\n"
                 "screenshot " +
                 shots +
                 "/loading.png\n"
                 "wait 2\n"
                 "expect-active CaveOutSide(Clone)/way_home\n"
                 "# into the woods: first their name, then a remark\n"
                 "stick GameUI(Clone)/Canvas/stick_move 1 0 2\n"
                 "wait 0.6\n"
                 "expect-text GameUI(Clone)/Canvas/findAreaTip(Clone)/name Riverside Woods\n"
                 "expect-active role(Clone)/talkOverHead(Clone)/text\n"
                 "screenshot " +
                 shots +
                 "/caveoutside.png\n"
                 "# back west to the way home\n"
                 "stick GameUI(Clone)/Canvas/stick_move -1 0 3\n"
                 "wait 0.2\n"
                 "tap GameUI(Clone)/Canvas/btn_changeMap\n"
                 "wait 4\n"
                 "expect-active CaveOut(Clone)/bench_mechanics\n"
                 "expect-text GameUI(Clone)/Canvas/toastText Progress saved!\n"
                 "screenshot " +
                 shots + "/home.png\n",
             "--lang en --frames 3000 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : {"loading.png", "caveoutside.png", "home.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    // Both map states, then the player save.
    for (const char* file : {"CaveOut.dat", "CaveOutSide.dat", "gamedata.assets"})
        ASSERT_TRUE(fs::exists(slot / file)) << file;
    EXPECT_LE(fs::last_write_time(slot / "CaveOutSide.dat"), fs::last_write_time(slot / "gamedata.assets"));
    auto woods = MapData::loadFromFile((slot / "CaveOutSide.dat").string());
    const auto& spent = woods->m_unenableOverHeadTextTriggerIdxs;
    EXPECT_NE(std::find(spent.begin(), spent.end(), 900), spent.end()) << "the one-shot head message is spent";
    EXPECT_FALSE(fs::exists(slot / "CaveOutSide.dat.bad"));
    EXPECT_FALSE(fs::exists(slot / "CaveOut.dat.bad"));
    auto saved = kro::FileUtils::getFileBinaryData((slot / "gamedata.assets").string());
    ASSERT_TRUE(saved);
    PlayerData::resetState();
    EXPECT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now(), "gamedata.assets"),
              PlayerSaveFile::Read::full);
    EXPECT_EQ(PlayerData::m_curUnlockMap.size(), 5u);
    PlayerData::resetState();
}

}  // namespace
