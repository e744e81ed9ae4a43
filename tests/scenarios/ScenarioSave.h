// Saves a scenario starts from: the player state as a test sets it, written as the "gamedata.assets" of a
// slot folder of the program's data folder, and the steps that resume it. Helpers of the scenario tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"

namespace testing_support {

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

// Puts a new weapon of the definition, taken up, into the first weapon slot (from the item table, read
// through an engine's resources); false when the table has no such weapon.
inline bool armFirstSlot(int32_t weaponId) {
    engine::Engine reader{engine::App::assetPath()};
    kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
    auto weapon = playerMaterialManager::Intance().createMaterial(weaponId);
    auto* w = dynamic_cast<Weapon*>(weapon.get());
    if (!w) return false;
    w->m_num = 1;
    w->m_curAttr.m_isUsed = true;
    playerMaterialManager::Intance().AddMaterial(*w);
    PlayerData::m_curUsedWp[0] = w->m_idx;
    return true;
}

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

// Writes the player state as it stands into the slot folder, then resets it.
inline void writeSave(const std::filesystem::path& slotFolder) {
    const auto bytes = PlayerSaveFile::write(PlayerSaveFile::Clock::now());
    PlayerData::resetState();
    std::filesystem::create_directories(slotFolder);
    std::ofstream(slotFolder / "gamedata.assets", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
