#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/FileUtils.h"
#include "framework/StartFault.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/PlayerHud.h"
#include "state/PlayerSaveFile.h"
#include "state/PlayerWorld.h"
#include "state/SaveMessages.h"

namespace {

// The save file of the current slot; none (with an error line) when no slot folder is current, or when
// the game's content is broken (a save would lose what the broken file held).
std::optional<std::string> savePath(const char* doing) {
    if (const auto& broken = kro::StartFault::file()) {
        engine::log::error("cannot {} the player save: the game's file {} is damaged", doing, *broken);
        return std::nullopt;
    }
    const std::string& folder = kro::Global::mCurSavePath;
    if (kro::Global::isSaveSlotFolder(folder)) return folder + std::string(PlayerSaveFile::fileName);
    engine::log::error("cannot {} the player save: \"{}\" is no save slot folder", doing, folder);
    return std::nullopt;
}

void startClock() {
    if (auto* clock = TimeUnit::s_Instance())
        clock->init();
    else
        TimeUnit::GameTime.AllTime(TimeUnit::kNewGameTime);
}

void startNewGame() {
    PlayerData::init();
    startClock();
}

void clearForNewGame(const std::string& folder) {
    for (const std::string& name : kro::FileUtils::GetFileListByPath(folder).value_or(std::vector<std::string>{}))
        if (name != PlayerSaveFile::previousFileName) kro::FileUtils::DeleteFile(folder + name);
}

void tell(std::string_view message) { PlayerHud::current().showSaveMessage(message); }

// In place of a damaged save, the one before it; only a full save stands in.
bool loadPrevious(const std::string& folder) {
    const std::string path = folder + std::string(PlayerSaveFile::previousFileName);
    const auto previous = engine::files::readFile(path);
    if (previous.status != engine::files::FileRead::Status::read ||
        PlayerSaveFile::read(previous.bytes, PlayerSaveFile::Clock::now(), path) != PlayerSaveFile::Read::full)
        return false;
    engine::log::warn("{}: the previous save was loaded in place of the damaged one", path);
    return true;
}

}  // namespace

bool PlayerData::saveToFile() {
    const auto path = savePath("write");
    const bool full = PlayerSaveFile::isFull();
    // Every purchase recorded so far was granted into this state; the save says so, the entry is cleared.
    if (full) PlayerData::m_grantedPurchases = PlayerSaveFile::pendingCount();
    if (!path ||
        !PlayerSaveFile::replace(kro::Global::mCurSavePath, PlayerSaveFile::write(PlayerSaveFile::Clock::now()))) {
        tell(SaveMessages::saveFailed);
        return false;
    }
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
    auto file = engine::files::readFile(*path);
    switch (file.status) {
        case engine::files::FileRead::Status::missing:
            startNewGame();
            break;
        case engine::files::FileRead::Status::failed:
            // Not a missing save: a new game would replace it.
            engine::log::error("{} cannot be read ({}); it is left as it is and nothing is loaded", *path, file.error);
            tell(SaveMessages::cannotLoad);
            return false;
        case engine::files::FileRead::Status::read:
            switch (PlayerSaveFile::read(file.bytes, PlayerSaveFile::Clock::now(), *path,
                                         PlayerSaveFile::holdsCheckedSaves(kro::Global::mCurSavePath))) {
                case PlayerSaveFile::Read::damaged:
                    if (!loadPrevious(kro::Global::mCurSavePath)) {
                        tell(SaveMessages::cannotLoad);
                        return false;
                    }
                    tell(SaveMessages::loadedPrevious);
                    resumed = true;
                    break;
                case PlayerSaveFile::Read::headerOnly:
                    // A game still in the tutorial is not resumed: it starts anew in a slot emptied of its
                    // map states and teammates. The previous good save stays.
                    clearForNewGame(kro::Global::mCurSavePath);
                    startNewGame();
                    break;
                case PlayerSaveFile::Read::prologue:
                    // A new game's clock and drain under the prologue's maps and lessons: its maps say
                    // where the prologue goes on.
                    startClock();
                    resumed = true;
                    break;
                case PlayerSaveFile::Read::full:
                    resumed = true;
                    break;
            }
            break;
    }
    auto& world = PlayerWorld::current();
    if (world.canGrantPurchases())
        PlayerSaveFile::replayPendingPurchases([&world](int32_t id) { world.grantPurchase(id); });
    else if (!PlayerSaveFile::pendingPurchases().empty())
        engine::log::warn("no game controller to grant the pending purchases; they wait for the next load");
    if (resumed) addPowerCounter();  // a new game started its own
    return true;
}
