// The player save "gamedata.assets": the save-slot dialog's head reader and the whole-file reader, over
// the tests' small item table and the game's task table (kill counters are fitted to their tasks). A file
// that reads must write back into a file that reads the same, and that needs no slot without checked
// saves to be read; the prologue's progress writes back as it was read.
#include "FuzzGame.h"
#include "FuzzTarget.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"

namespace {

const auto kNow = PlayerSaveFile::Clock::time_point(std::chrono::seconds(1714730400));  // 2024-05-03

void run(std::span<const uint8_t> bytes) {
    PlayerSaveFile::header(bytes);
    PlayerData::resetState();
    const auto result = PlayerSaveFile::read(bytes, kNow, "fuzz");
    if (result == PlayerSaveFile::Read::prologue) {
        // The prologue's progress writes back as it was read.
        const auto maps = PlayerData::m_curUnlockMap;
        const auto lessons = PlayerData::m_teachedValue;
        const auto again = PlayerSaveFile::write(kNow);
        PlayerData::resetState();
        fuzz::check(PlayerSaveFile::read(again, kNow, "fuzz") == PlayerSaveFile::Read::prologue);
        fuzz::check(PlayerData::m_curUnlockMap == maps && PlayerData::m_teachedValue == lessons);
        fuzz::check(PlayerSaveFile::header(again).has_value());
    }
    if (result == PlayerSaveFile::Read::full) {
        const auto again = PlayerSaveFile::write(kNow);
        PlayerData::resetState();
        fuzz::check(PlayerSaveFile::read(again, kNow, "fuzz") == PlayerSaveFile::Read::full);
        fuzz::check(PlayerSaveFile::write(kNow) == again);
        fuzz::check(PlayerSaveFile::header(again).has_value());
        // What this version writes carries its check: it reads in a slot that holds checked saves too.
        PlayerData::resetState();
        fuzz::check(PlayerSaveFile::read(again, kNow, "fuzz", true) == PlayerSaveFile::Read::full);
    }
    PlayerData::resetState();
}

void setUp() {
    fuzz::FuzzGame::loadItems();
    fuzz::FuzzGame::loadTasks();
}

}  // namespace

ASHVALE_FUZZ_TARGET(player_save, {}, setUp, run);
