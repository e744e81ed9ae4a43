#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerSaveFile.h"
#include "state/PlayerWorld.h"

namespace {

// The save file of the current slot; none (with an error line) when no slot folder is current.
std::optional<std::string> savePath(const char* doing) {
    const std::string& folder = kro::Global::mCurSavePath;
    if (kro::Global::isSaveSlotFolder(folder)) return folder + std::string(PlayerSaveFile::fileName);
    engine::log::error("cannot {} the player save: \"{}\" is no save slot folder", doing, folder);
    return std::nullopt;
}

void startNewGame() {
    PlayerData::init();
    if (auto* clock = TimeUnit::s_Instance())
        clock->init();
    else
        TimeUnit::GameTime.AllTime(TimeUnit::kNewGameTime);
}

}  // namespace

bool PlayerData::saveToFile() {
    const auto path = savePath("write");
    if (!path) return false;
    const bool full = PlayerSaveFile::isFull();
    if (!engine::files::writeBytes(*path, PlayerSaveFile::write(PlayerSaveFile::Clock::now()))) return false;
    if (full) {
        PlayerWorld::current().saveTeammates();
        PlayerSaveFile::clearPendingPurchases();
    }
    return true;
}

bool PlayerData::loadFromFile() {
    const auto path = savePath("read");
    if (!path) return false;
    bool resumed = false;
    if (auto bytes = kro::FileUtils::getFileBinaryData(*path)) {
        switch (PlayerSaveFile::read(*bytes, PlayerSaveFile::Clock::now(), *path)) {
            case PlayerSaveFile::Read::damaged:
                return false;
            case PlayerSaveFile::Read::headerOnly:
                // A game still in the tutorial is not resumed: it starts anew in an empty slot.
                kro::FileUtils::DeleteFilesInDir(kro::Global::mCurSavePath);
                startNewGame();
                break;
            case PlayerSaveFile::Read::full:
                resumed = true;
                break;
        }
    } else {
        startNewGame();
    }
    auto& world = PlayerWorld::current();
    if (world.canGrantPurchases())
        PlayerSaveFile::replayPendingPurchases([&world](int32_t id) { world.grantPurchase(id); });
    else if (!PlayerSaveFile::pendingPurchases().empty())
        engine::log::warn("no game controller to grant the pending purchases; they wait for the next load");
    if (resumed) addPowerCounter();  // a new game started its own
    return true;
}
