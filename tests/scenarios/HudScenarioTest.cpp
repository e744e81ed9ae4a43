// Runs the real program with a game that has weapons and tasks: the HUD's panels show the saved game at
// home, and on CaveOutSide they follow what happens to the player (the power and HP drains, a weapon
// change) until the quick return takes the player home again. Screenshots go into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

using kro::Common::GameData;

constexpr int32_t kWeapons[3] = {36, 35, 44};  // rusty axe, short bow, bamboo fishing rod
constexpr int32_t kArrow = 40, kWood = 9;

class HudScenarioTest : public testing_support::ProgramTest {
protected:
    // A saved game at home at 10:00 of day 2, past the first tasks and lessons: an axe, a bow with 12
    // arrows loaded and a fishing rod in the three weapon slots, the wolves task with one kill and the
    // firewood side task.
    void saveGame(float power) const {
        engine::Engine eng{engine::App::assetPath()};
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        PlayerData::resetState();
        PlayerData::m_curHp = 250;
        PlayerData::m_curPower = power;
        PlayerData::Gold(75);
        PlayerData::m_bagData.Slots(10);
        testing_support::unlockUpToTheCaveExit();
        for (int32_t lesson = 0; lesson < 15; ++lesson) PlayerData::completeTeach(lesson);
        auto& store = playerMaterialManager::Intance();
        for (int32_t slot : {0, 1, 2}) {
            auto weapon = std::dynamic_pointer_cast<Weapon>(store.createMaterial(kWeapons[slot]));
            ASSERT_NE(weapon, nullptr);
            weapon->m_num = 1;
            weapon->m_curAttr.m_isUsed = true;
            store.AddMaterial(*weapon);
            PlayerData::m_curUsedWp[static_cast<size_t>(slot)] = weapon->m_idx;
        }
        PlayerData::m_curUsedBullet[1] = kArrow;
        PlayerData::m_curUsedBulletNum[1] = 12;
        PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
        PlayerData::curActivedMainTaskIdx = 5;
        PlayerData::m_curActiveTaskFinishDic.push_back(CountTypeTask{5, {1}});
        PlayerData::m_curActivedNormalTaskIdx = {30};
        store.AddMaterial(kWood, 4);
        TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 10 * 3600);
        testing_support::writeSave(dir / "data" / "0");
        GameData::m_materialData.clear();
    }
    testing_support::ProgramRun resume(const std::string& script, const std::string& options) const {
        return play(std::string(testing_support::kResumeSlot0) + script, "--lang en " + options);
    }
};

TEST_F(HudScenarioTest, AtHomeThePanelsShowTheSavedGameAndTheKeysSwitchWeapons) {
    saveGame(180);
    const std::filesystem::path shot = dir / "home.png";
    testing_support::ProgramRun r = resume(
        "expect-text GameUI(Clone)/Canvas/headicon/txt_hp 250/300\n"
        "expect-text GameUI(Clone)/Canvas/headicon/txt_power 180/200\n"
        "expect-text GameUI(Clone)/Canvas/gold_panel/txt_gold 75\n"
        "expect-text GameUI(Clone)/Canvas/time_panel/txt_time 10:00 AM\n"
        "expect-text GameUI(Clone)/Canvas/task_panel/mainTask/Text Kill wolves in the Riverside Woods\n"
        "expect-active GameUI(Clone)/Canvas/Image_wpbg/btnWp2/wp_icon\n"
        "key X\n"
        "wait 0.2\n"
        "expect-active GameUI(Clone)/Canvas/Image_wpbg/usedMark\n"
        "expect-text GameUI(Clone)/Canvas/Image_wpbg/btnWp1/bulletbtn/Text 12\n"
        "key C\n"
        "wait 0.2\n"
        "expect-active GameUI(Clone)/Canvas/btn_fishing\n"
        "key Z\n"
        "wait 0.2\n"
        "expect-active GameUI(Clone)/Canvas/stick_atk\n"
        "tap GameUI(Clone)/Canvas/task_panel/mainTask/arrow\n"
        "wait 0.5\n",
        "--frames 2400 --screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The run button asks the model's rule and shows its text in the player's language: below 60 power the
// player cannot run.
TEST_F(HudScenarioTest, BelowSixtyPowerTheRunButtonRefusesInThePlayersLanguage) {
    for (auto [lang, text] :
         {std::pair{"en", "Insufficient energy,unable to run"}, std::pair{"zh", "体力不足，无法奔跑"}}) {
        saveGame(50);
        const std::filesystem::path shot = dir / (std::string("run-refused-") + lang + ".png");
        testing_support::ProgramRun r =
            play(std::string(testing_support::kResumeSlot0) +
                     "tap GameUI(Clone)/Canvas/btn_walk\n"
                     "wait 0.3\n"
                     "expect-text GameUI(Clone)/Canvas/toastText " +
                     text +
                     "\n"
                     "screenshot " +
                     shot.string() + "\n",
                 std::string("--lang ") + lang + " --frames 600 --screenshot " + (dir / "end.png").string());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        EXPECT_TRUE(std::filesystem::exists(shot));
    }
}

// Out in the woods the power drain empties the last point of power 30 s after the game was loaded,
// then the HP drain takes 10 HP 15 s later; the head panel follows both, and the weapon keys. The
// quick return takes the player home in 2 s.
TEST_F(HudScenarioTest, OnCaveOutSideThePanelFollowsTheDrainsAndTheWeaponChange) {
    saveGame(1);
    const std::string shots = dir.string();
    testing_support::ProgramRun r = resume(std::string(testing_support::kWalkIntoTheWoods) +
                                               "expect-active GameUI(Clone)/Canvas/quickUse\n"
                                               "expect-active GameUI(Clone)/Canvas/btn_returnHome\n"
                                               "expect-text GameUI(Clone)/Canvas/headicon/txt_power 1/200\n"
                                               "key X\n"
                                               "wait 0.2\n"
                                               "expect-active GameUI(Clone)/Canvas/Image_wpbg/usedMark\n"
                                               "expect-text GameUI(Clone)/Canvas/Image_wpbg/btnWp1/bulletbtn/Text 12\n"
                                               "# the power tick 30 s after loading, then the first HP tick\n"
                                               "wait 24\n"
                                               "expect-text GameUI(Clone)/Canvas/headicon/txt_power 0/200\n"
                                               "expect-text GameUI(Clone)/Canvas/headicon/txt_hp 250/300\n"
                                               "wait 15.5\n"
                                               "expect-text GameUI(Clone)/Canvas/headicon/txt_hp 240/300\n"
                                               "key C\n"
                                               "wait 0.2\n"
                                               "expect-active GameUI(Clone)/Canvas/btn_fishing\n"
                                               "screenshot " +
                                               shots +
                                               "/caveoutside.png\n"
                                               "# the quick return home\n"
                                               "tap GameUI(Clone)/Canvas/btn_returnHome\n"
                                               "wait 0.5\n"
                                               "expect-active GameUI(Clone)/Canvas/btn_stopReturn\n"
                                               "expect-text role(Clone)/returnHome(Clone)/caption Return home...\n"
                                               "screenshot " +
                                               shots +
                                               "/returning.png\n"
                                               "wait 4.5\n"
                                               "expect-active CaveOut(Clone)/bench_mechanics\n",
                                           "--fixed-dt 0.05 --frames 1500 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : {"caveoutside.png", "returning.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

}  // namespace
