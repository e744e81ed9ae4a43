// Saves a scenario starts from: the player state as a test sets it, written as the "gamedata.assets" of a
// slot folder of the program's data folder, and the steps that resume it. Helpers of the scenario tests.
#pragma once

#include <filesystem>
#include <fstream>

#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"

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

// Script steps that walk from the spawn point at home out of the cave's exit into CaveOutSide.
inline constexpr const char* kWalkToTheWoods =
    "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
    "wait 0.2\n"
    "tap GameUI(Clone)/Canvas/btn_changeMap\n";

// Script steps that resume the game of slot 0 from the title screen and wait for its first map.
inline constexpr const char* kResumeSlot0 =
    "wait 3.5\n"
    "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
    "wait 1\n"
    "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
    "wait 1.5\n";

// Script steps that walk from the cave's spawn point to its exit and through the loading view into the
// woods (CaveOutSide).
inline constexpr const char* kWalkIntoTheWoods =
    "stick GameUI(Clone)/Canvas/stick_move 1 0 4\n"
    "wait 0.2\n"
    "tap GameUI(Clone)/Canvas/btn_changeMap\n"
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
