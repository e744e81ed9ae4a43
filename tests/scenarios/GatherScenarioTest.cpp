// Runs the real program on a night in the woods: the player chops at the wood spot with the axe, fishes
// at the pond with the rod and its bait, and walks home, where the goods reach the storehouse and the
// woods' state file keeps the chopped spot. A screenshot at night shows the darkness with the hole of
// the torch beside the path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"
#include "world/MapData.h"

namespace {

namespace fs = std::filesystem;
using kro::Common::GameData;

// The catch may be either kFish or kBigFish, so the test adds up the counts of both and expects
// one.
constexpr int32_t kAxe = 36, kRod = 44, kWorm = 45, kWood = 9, kFish = 16, kBigFish = 96;

// The test and the program meet only in the save folder: saveGame fills the static player state
// and writes it to slot 0, the program plays from there, and the test then reads the same folder
// back.
class GatherScenarioTest : public testing_support::ProgramTest {
protected:
    // At home at 22:00 of day 2 with the lessons done: the axe in weapon slot 0, the rod with three
    // earthworms in slot 2.
    void saveGame() const {
        // The engine is local, so it is gone again before the program starts.
        engine::Engine eng{engine::App::assetPath()};
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        // The state is static and may hold values from an earlier test, so it is reset before
        // anything is set.
        PlayerData::resetState();
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 200;
        PlayerData::m_bagData.Slots(10);
        testing_support::unlockUpToTheCaveExit();
        for (int32_t lesson = 0; lesson < 15; ++lesson) PlayerData::completeTeach(lesson);
        auto& store = playerMaterialManager::Intance();
        for (auto [slot, id] : {std::pair{0, kAxe}, std::pair{2, kRod}}) {
            // The cast gives null if the material is not a Weapon, and ASSERT_NE then leaves the
            // method before the pointer is used.
            auto weapon = std::dynamic_pointer_cast<Weapon>(store.createMaterial(id));
            ASSERT_NE(weapon, nullptr);
            weapon->m_num = 1;
            weapon->m_curAttr.m_isUsed = true;
            store.AddMaterial(*weapon);
            // The slot refers to the weapon by its own m_idx, not by the material id.
            PlayerData::m_curUsedWp[static_cast<size_t>(slot)] = weapon->m_idx;
        }
        // Index 2 is the rod's slot in all three arrays: weapon, bait and bait count.
        PlayerData::m_curUsedBullet[2] = kWorm;
        PlayerData::m_curUsedBulletNum[2] = 3;
        PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
        PlayerData::curActivedMainTaskIdx = 5;
        PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {0}}};  // its kill counter
        // One whole day plus 22 * 3600 = 79200 s gives 22:00 of day 2.
        TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 22 * 3600);
        // Reads the clock back, so it has to follow the line that sets it.
        PlayerData::m_lastSleepTime = TimeUnit::GameTime.AllTime();
        testing_support::writeSave(dir / "data" / "0");
        // The table is static too; it is emptied only after the save is written, and the test
        // parses it again for its checks.
        GameData::m_materialData.clear();
    }
};

TEST_F(GatherScenarioTest, ChopsAndFishesAtNightAndBringsTheGoodsHome) {
    saveGame();
    const fs::path slot = dir / "data" / "0";
    const std::string shots = dir.string();
    // Keys Z and C pick weapon slots 0 and 2, where saveGame put the axe and the rod. A stick line
    // gives x, y and the seconds held. The two outward walks add up to 0.916 * 4.4 + 0.461 * 1.6 =
    // 4.77 to the right, and the way home covers 0.998 * 5.8 = 5.79 to the left, about one more
    // than needed. Changing one walk means adjusting the others.
    testing_support::ProgramRun r = play(std::string(testing_support::kResumeSlot0) +
                                             "# out of the cave into the woods\n" + testing_support::kWalkIntoTheWoods +
                                             "# the axe, and up to the wood spot past the torch\n"
                                             "key Z\n"
                                             "stick GameUI(Clone)/Canvas/stick_move 0.916 0.401 4.4\n"
                                             "wait 0.3\n"
                                             "expect-active GameUI(Clone)/Canvas/btn_collect\n"
                                             "screenshot " +
                                             shots +
                                             "/night.png\n"
                                             "tap GameUI(Clone)/Canvas/btn_collect\n"
                                             "wait 0.5\n"
                                             "expect-active GameUI(Clone)/Canvas/tip_loading\n"
                                             "wait 2\n"
                                             "expect-text GameUI(Clone)/Canvas/toastText Wood x3\n"
                                             "# down to the pond, the rod, a cast, the bite after 5 s and the reel-in\n"
                                             "stick GameUI(Clone)/Canvas/stick_move 0.461 -0.887 1.6\n"
                                             "wait 0.3\n"
                                             "key C\n"
                                             "wait 0.2\n"
                                             "tap GameUI(Clone)/Canvas/btn_fishing\n"
                                             "wait 5.3\n"
                                             "expect-active GameUI(Clone)/Canvas/fish_countdown\n"
                                             "screenshot " +
                                             shots +
                                             "/bite.png\n"
                                             "tap GameUI(Clone)/Canvas/btn_fishing\n"
                                             "wait 0.5\n"
                                             "# home along the path\n"
                                             "stick GameUI(Clone)/Canvas/stick_move -0.998 -0.068 5.8\n"
                                             "wait 0.3\n"
                                             "tap GameUI(Clone)/Canvas/btn_changeMap\n"
                                             "wait 4\n"
                                             "expect-active CaveOut(Clone)/bench_mechanics\n",
                                         "--lang en --frames 3600 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    // A logged error fails the test even when the exit status is 0.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : {"night.png", "bite.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    auto woods = MapData::loadFromFile((slot / "CaveOutSide.dat").string());
    // Stops here if the spot is not in the file, since the next line dereferences the result.
    ASSERT_TRUE(woods->getCollectDataByUUid(910));
    EXPECT_TRUE(woods->getCollectDataByUUid(910)->m_isCollected) << "the chopped spot waits for its respawn";
    auto saved = kro::FileUtils::getFileBinaryData((slot / "gamedata.assets").string());
    ASSERT_TRUE(saved);
    engine::Engine eng{engine::App::assetPath()};
    kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
    // Drops what saveGame left in this process, such as its three worms, so the checks below see
    // only what the program saved.
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now(), "gamedata.assets"),
              PlayerSaveFile::Read::full);
    auto& store = playerMaterialManager::Intance();
    // The save began without wood, so all three come from the one chop.
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kWood), 3);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(kFish) + store.getMaterialNumByMaterialDataIdx(kBigFish), 1);
    // Three worms were loaded and the script casts once: 3 - 1 = 2.
    EXPECT_EQ(PlayerData::m_curUsedBulletNum[2], 2) << "one earthworm per cast";
    // Leaves no player state or material table behind for the next test in this process.
    PlayerData::resetState();
    GameData::m_materialData.clear();
}

}  // namespace
