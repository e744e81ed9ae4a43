// Saves a scenario starts from: the player state as a test sets it (with the item definitions its
// goods need), written as the "gamedata.assets" of a slot folder of the program's data folder, and the
// steps that resume it. Helpers of the scenario tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace testing_support {

// The item definitions (English), loaded while it lives: the goods of the store need them.
struct ScenarioItems {
    ScenarioItems() {
        engine::Engine eng{engine::App::assetPath()};
        kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
    }
    ~ScenarioItems() { kro::Common::GameData::m_materialData.clear(); }
    ScenarioItems(const ScenarioItems&) = delete;
    ScenarioItems& operator=(const ScenarioItems&) = delete;
};

// A weapon of the definition put into the store, worn in the player's weapon slot wornSlot (0 to 2; -1:
// not worn) and at the durability given (-1: full). The store's instance; null when the id is no weapon.
inline std::shared_ptr<MaterialBase> storeWeapon(int32_t id, int32_t wornSlot = -1, int32_t durability = -1) {
    auto& store = playerMaterialManager::Intance();
    auto w = std::dynamic_pointer_cast<Weapon>(store.createMaterial(id));
    if (!w) return nullptr;
    w->m_num = 1;
    w->m_curAttr.m_isUsed = wornSlot >= 0;
    if (durability >= 0) w->m_curAttr.m_curDurability = durability;
    store.AddMaterial(*w);
    if (wornSlot >= 0) PlayerData::m_curUsedWp[static_cast<size_t>(wornSlot)] = w->m_idx;
    return store.getMaterialById(w->m_idx);
}

// The maps a game has unlocked once the prologue is over and the cave's exit is open.
inline void unlockUpToTheCaveExit() {
    for (const char* m : {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat",
                          "Prefabs/map/CaveOutSide", "Prefabs/map/CaveOut"})
        PlayerData::m_curUnlockMap.emplace_back(m);
}

// A player past the prologue and every lesson, at full health and power with a bag of 10 slots.
inline void playerPastThePrologue() {
    PlayerData::resetState();
    PlayerData::m_curHp = 300;
    PlayerData::m_curPower = 200;
    PlayerData::m_bagData.Slots(10);
    unlockUpToTheCaveExit();
    for (int32_t lesson = 0; lesson < 15; ++lesson) PlayerData::completeTeach(lesson);
}

// A player past the prologue, every lesson and the first five tasks (main task 5 next, killing three
// Wolves, with its counter at 0), at 250 HP and 180 power.
inline void playerPastTheFirstTasks() {
    playerPastThePrologue();
    PlayerData::m_curHp = 250;
    PlayerData::m_curPower = 180;
    PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
    PlayerData::curActivedMainTaskIdx = 5;
    PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {0}}};
}

// A player just landed on the first beach: the prologue's lessons done, power 70, an empty bag and
// store, no task yet. A save keeps the whole state only once the woods behind the cave are unlocked, so
// this one holds them too and resumes at home; kTravelToTheLanding goes on to the beach.
inline void playerOnTheLanding() {
    PlayerData::resetState();
    PlayerData::m_curHp = 300;
    PlayerData::m_curPower = 70;
    PlayerData::m_bagData.Slots(10);
    for (const char* m :
         {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide"})
        PlayerData::m_curUnlockMap.emplace_back(m);
    for (int32_t lesson = 0; lesson < 15; ++lesson) PlayerData::completeTeach(lesson);
}

// Script steps that walk from the home cave's spawn point to its exit, whose button offers the woods or
// the world map, and open the world map.
inline constexpr const char* kOpenTheWorldMapAtTheCaveExit =
    "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
    "wait 0.2\n"
    "tap GameUI(Clone)/Canvas/btn_changeMap\n"
    "wait 0.7\n"
    "tap GameUI(Clone)/Canvas/entrance_switch/panel/btn_ddt\n"
    "wait 1\n";

// Script steps that travel from home over the world map to an unlocked map ("Jungle_03"): its button, its
// popup's button and the expedition page's departure.
inline std::string travelFromHomeTo(const std::string& map) {
    return std::string(kOpenTheWorldMapAtTheCaveExit) + "tap BigMapView(Clone)/Canvas/Panel/MapView/Content/" + map +
           "\nwait 0.8\n"
           "tap BigMapView(Clone)/Canvas/MapDes/btn_go\n"
           "wait 0.5\n"
           "tap BigMapView(Clone)/Canvas/ItemView/btn_depart\n"
           "wait 3\n";
}

// Script steps that travel from home to the first beach (Seaside_01), arriving at its spawn point 0.
inline const std::string kTravelToTheLanding =
    travelFromHomeTo("Seaside_01") + "expect-active Seaside_01(Clone)/scene_landing\n";

// Script steps that read the lesson's three pages on HP, power and stamina, one tap each, which open on the
// HUD a moment after Hank's first talk.
inline constexpr const char* kReadTheBodyPages =
    "expect-active GameUI(Clone)/Canvas/teachPanel(Clone)/mask\n"
    "tap GameUI(Clone)/Canvas/teachPanel(Clone)/mask\n"
    "wait 0.4\n"
    "tap GameUI(Clone)/Canvas/teachPanel(Clone)/mask\n"
    "wait 0.4\n"
    "tap GameUI(Clone)/Canvas/teachPanel(Clone)/mask\n"
    "wait 0.4\n";

// Script steps that resume the game of slot 0 from the title screen and wait for its first map.
inline constexpr const char* kResumeSlot0 =
    "wait 3.5\n"
    "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
    "wait 1\n"
    "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
    "wait 1.5\n";

// Script steps that leave home from beside the cave's exit for the woods: its button offers the woods or
// the world map, and the woods first open the expedition page, whose departure leaves.
inline constexpr const char* kLeaveHomeForTheWoods =
    "tap GameUI(Clone)/Canvas/btn_changeMap\n"
    "wait 0.7\n"
    "tap GameUI(Clone)/Canvas/entrance_switch/panel/btn_taret\n"
    "wait 0.5\n"
    "tap BigMapView(Clone)/Canvas/ItemView/btn_depart\n";

// Script steps that walk from the cave's spawn point to its exit, through the expedition page and the
// loading view into the woods (CaveOutSide).
inline const std::string kWalkIntoTheWoods = std::string(
                                                 "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
                                                 "wait 0.2\n") +
                                             kLeaveHomeForTheWoods +
                                             "wait 2.5\n"
                                             "expect-active CaveOutSide(Clone)/way_home\n";

// Script steps of a full charge of the weapon in hand towards (x, y).
inline std::string chargedStrike(const char* towards) {
    return std::string("hold GameUI(Clone)/Canvas/stick_atk ") + towards + "\nwait 1.2\nrelease\nwait 0.7\n";
}

// Script steps that, from the woods' arrival point with a blade in weapon slot 0 that kills a Wolf with one
// charged strike (227), take it and kill the three Wolves of the woods one after the other: up the path
// into the first one's clearing, where it notices, chases and bites; east along the clearing, where the
// second comes up from below; on towards the scorpion's rocks, where the third bites from the west.
// afterKill(n) gives the steps after the n-th kill.
inline std::string huntTheWoodsWolves(const std::function<std::string(int)>& afterKill) {
    const std::string move = "stick GameUI(Clone)/Canvas/stick_move ";
    return "key Z\nwait 0.1\n" + move + "0.916 0.401 4.4\n" + move + "1 0 4\n" + move + "-1 0 2.2\nwait 2.5\n" +
           chargedStrike("1 0") + afterKill(1) + move + "1 0 5.6\n" + chargedStrike("-0.5 -0.85") + afterKill(2) +
           "wait 0.6\n" + move + "1 -0.25 2.4\n" + chargedStrike("-1 -0.1") + afterKill(3);
}

// Script steps that, from the woods' arrival point with its Wolves dead and a weapon in slot 0, take it and
// walk east to the cave until the Scorpion_Cave boss notices the player and opens with its first claw.
inline constexpr const char* kMeetTheScorpion =
    "key Z\n"
    "wait 0.1\n"
    "stick GameUI(Clone)/Canvas/stick_move 1 1 1.2\n"
    "stick GameUI(Clone)/Canvas/stick_move 1 0 12\n"
    "expect-animation CaveOutSide(Clone)/Scorpion_Cave/body claw 8\n";

// Script steps of n charged strikes of the blade at the scorpion below the player, as it stands after
// kMeetTheScorpion.
inline std::string strikeTheScorpion(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "hold GameUI(Clone)/Canvas/stick_atk 0.3 -0.95\nwait 1\nrelease\nwait 0.5\n";
    return out;
}

// Script steps that walk from the home cave's spawn point to the mechanics bench, north-west of it: up to
// its side, then under it, where the HUD offers the workbench button.
inline constexpr const char* kWalkToTheMechanicsBench =
    "stick GameUI(Clone)/Canvas/stick_move -0.87 0.5 1.8\n"
    "stick GameUI(Clone)/Canvas/stick_move -1 0 1\n"
    "stick GameUI(Clone)/Canvas/stick_move 0 1 0.5\n"
    "wait 0.2\n";

// Script steps that close the item detail popup and then the bag or storehouse dialog of the canvas
// ("bag(Clone)/Canvas/"), back to the HUD.
inline std::string closeInventorySteps(const std::string& canvas) {
    return "tap " + canvas + "detail/bg/btn_close\n" + "tap " + canvas + "Panel/btn_exit\n" + "wait 0.5\n" +
           "expect-active GameUI(Clone)/Canvas/btn_bag\n";
}

// The run passed every check without an error line and drew the screenshots named (files in dir).
inline void expectPassedWithShots(const ProgramRun& r, const std::filesystem::path& dir,
                                  std::initializer_list<const char*> shots) {
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : shots) EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

// Writes the player state as it stands into the slot folder, then resets it.
inline void writeSave(const std::filesystem::path& slotFolder) {
    const auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
    PlayerData::resetState();
    std::filesystem::create_directories(slotFolder);
    std::ofstream(slotFolder / "gamedata.assets", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
