// Runs the real program with a game that has weapons, food and tasks: the HUD's panels show the
// player's state and follow what happens to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

using kro::Common::GameData;

constexpr int32_t kWeapons[3] = {36, 35, 44};  // rusty axe, short bow, bamboo fishing rod
constexpr int32_t kArrow = 40, kWood = 9;

class HudScenarioTest : public testing_support::ProgramTest {
protected:
    // A saved game at home, past the first tasks (the mini map is open): an axe, a bow with 12 arrows
    // loaded and a fishing rod in the three weapon slots, the wolves task with one
    // kill and the firewood side task.
    void saveGame() const {
        engine::Engine eng{engine::App::assetPath()};
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        PlayerData::resetState();
        PlayerData::m_curHp = 250;
        PlayerData::m_curPower = 180;
        PlayerData::Gold(75);
        PlayerData::m_bagData.Slots(10);
        for (const char* m : {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat",
                              "Prefabs/map/CaveOutSide", "Prefabs/map/CaveOut"})
            PlayerData::m_curUnlockMap.emplace_back(m);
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
        const auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
        PlayerData::resetState();
        GameData::m_materialData.clear();
        std::filesystem::create_directories(dir / "data" / "0");
        std::ofstream(dir / "data" / "0" / "gamedata.assets", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    testing_support::ProgramRun resume(const std::string& script, const std::string& extra = "") const {
        return play(
            "wait 3.5\n"
            "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
            "wait 1\n"
            "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
            "wait 1.5\n" +
                script,
            "--lang en --frames 2400 " + extra);
    }
};

TEST_F(HudScenarioTest, AtHomeThePanelsShowTheSavedGameAndTheKeysSwitchWeapons) {
    saveGame();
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
        "--screenshot " + shot.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
