// Runs the real program from home out to CaveOutSide with a machete in the first weapon slot (a bag
// is emptied into the store at home, so the save arms it already): the player takes it up with the
// first slot's key, aims north with the attack
// stick (the aim cone shows the charge), releases a full charge at the training dummy beside the spawn point, and the
// dummy's HP falls by the machete's full damage. Screenshots of the charge and of the struck dummy are drawn into the
// test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

class StrikeScenarioTest : public testing_support::ProgramTest {};

TEST_F(StrikeScenarioTest, ThePlayerArmedInTheWoodsStrikesTheDummy) {
    testing_support::playerPastThePrologue();
    testing_support::ScenarioItems items;
    ASSERT_TRUE(testing_support::storeWeapon(33, 0));  // the machete
    testing_support::writeSave(dir / "data" / "0");
    const std::string shots = dir.string();
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + testing_support::kWalkIntoTheWoods +
                 "expect-active CaveOutSide(Clone)/dummy\n"
                 "expect-text CaveOutSide(Clone)/dummy/hp 60/60\n"
                 "key Z\n"
                 "wait 0.1\n"
                 "expect-active role(Clone)/body/weapon_r/weapon_sp\n"
                 "hold GameUI(Clone)/Canvas/stick_atk 0 1\n"
                 "wait 0.6\n"
                 "expect-active role(Clone)/atkRange\n"
                 "screenshot " +
                 shots +
                 "/charge.png\n"
                 "wait 0.6\n"
                 "release\n"
                 "wait 0.8\n"
                 "expect-text CaveOutSide(Clone)/dummy/hp 42/60\n"
                 "screenshot " +
                 shots + "/struck.png\n",
             "--lang en --frames 3000 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : {"charge.png", "struck.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

}  // namespace
