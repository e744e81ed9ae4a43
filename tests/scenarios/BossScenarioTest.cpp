// Runs the real program from home out to CaveOutSide, whose Wolves lie dead this visit (the map's state
// file says so), with a heavy blade in the first weapon slot: the player walks east to the cave, the
// Scorpion_Cave boss notices him, its battle music starts and it opens with its first chain's claw.
// The player strikes it until it is at half HP or below: its monster event switches it to its second
// group of chains, which all open with a spit. Screenshots of the fight and of the spitting boss are
// drawn into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "support/ProgramTest.h"
#include "world/MapData.h"
#include "world/MapScript.h"

namespace {

namespace fs = std::filesystem;

class BossScenarioTest : public testing_support::ProgramTest {
protected:
    // The Wolves of CaveOutSide died a moment ago: they stay away for this visit.
    void wolvesDead(const fs::path& slotFolder) const {
        MapData state;
        for (int32_t uuid : {101, 102, 103}) {
            auto wolf = std::make_shared<MonsterData>();
            wolf->m_uuid = uuid;
            wolf->m_flushDelta = 600;
            wolf->m_isDie = true;
            wolf->m_dieTime = MapScript::utcNow();
            state.m_monsterData.push_back(wolf);
        }
        ASSERT_TRUE(state.saveToFile((slotFolder / "CaveOutSide.dat").string()));
    }
};

TEST_F(BossScenarioTest, TheScorpionFightsWithItsChainsAndSpitsOnceAtHalfHp) {
    testing_support::playerPastThePrologue();
    testing_support::ScenarioItems items;
    ASSERT_TRUE(testing_support::storeWeapon(227, 0));
    TimeUnit::GameTime.AllTime(12 * 3600);  // midday, for pictures without the night
    const fs::path slot = dir / "data" / "0";
    testing_support::writeSave(slot);
    wolvesDead(slot);
    const std::string shots = dir.string();
    testing_support::ProgramRun r = play(std::string(testing_support::kResumeSlot0) +
                                             testing_support::kWalkIntoTheWoods + testing_support::kMeetTheScorpion +
                                             "expect-playing CaveOutSide(Clone)/Scorpion_Cave\n"
                                             "screenshot " +
                                             shots + "/fight.png\n" + testing_support::strikeTheScorpion(3) +
                                             "expect-animation CaveOutSide(Clone)/Scorpion_Cave/body spit 15\n"
                                             "screenshot " +
                                             shots + "/spit.png\n",
                                         "--lang en --frames 6000 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    // A hit while the boss stands between its attacks is logged as an error line of its own.
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("[error]") != std::string::npos) {
            EXPECT_NE(line.find("我在战力状态下受伤"), std::string::npos) << line;
        }
    for (const char* shot : {"fight.png", "spit.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

}  // namespace
