#include "framework/SaveSlotFolders.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/FileUtils.h"

namespace kro {

namespace fs = std::filesystem;

namespace {

// The folders beside a slot: its new contents while they are built, its old contents while the new ones
// are filled, and the old contents once the new ones stand.
struct Beside {
    fs::path slot, building, old, done;
    explicit Beside(const std::string& folder) {
        std::string base = folder;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        slot = base;
        building = base + ".new";
        old = base + ".old";
        done = base + ".done";
    }
};

// Sub-folders of the old contents join the new ones; the copy takes files only.
void moveSubFolders(const fs::path& from, const fs::path& to) {
    for (const auto& name : engine::files::list(from))
        if (engine::files::isFolder(from / name) && !engine::files::exists(to / name))
            engine::files::rename(from / name, to / name);
}

// The old contents stay: the new ones never stood.
void putBack(const Beside& b) {
    if (engine::files::exists(b.slot)) engine::files::remove(b.slot);
    if (engine::files::exists(b.old))
        engine::files::rename(b.old, b.slot);
    else
        engine::files::ensureFolder(b.slot);
}

void letGo(const Beside& b) {
    moveSubFolders(b.done, b.slot);
    engine::files::remove(b.done);
}

}  // namespace

void SaveSlotFolders::recover(const std::string& slot) {
    if (slot.empty()) return;
    const Beside b(slot);
    if (engine::files::exists(b.old)) {
        engine::log::warn("{}: a save into this slot was cut off; its earlier contents are put back", slot);
        putBack(b);
    }
    if (engine::files::exists(b.done)) letGo(b);
    if (engine::files::exists(b.building)) engine::files::remove(b.building);
}

bool SaveSlotFolders::replace(const std::string& slot, const std::string& source, const std::function<bool()>& fill) {
    if (slot.empty()) {
        engine::log::error("SaveSlotFolders::replace: refused an empty slot folder");
        return false;
    }
    recover(slot);
    const Beside b(slot);
    if (!engine::files::ensureFolder(b.building) ||
        (!source.empty() && !FileUtils::CopyDirectory(source, b.building.string()))) {
        engine::log::error("{}: the new contents could not be made; the slot stays as it was", slot);
        engine::files::remove(b.building);
        return false;
    }
    const bool hadOld = engine::files::exists(b.slot);
    if (hadOld && !engine::files::rename(b.slot, b.old)) {
        engine::files::remove(b.building);
        return false;
    }
    if (!engine::files::rename(b.building, b.slot)) {
        if (hadOld) engine::files::rename(b.old, b.slot);
        engine::files::remove(b.building);
        return false;
    }
    if (!fill()) {
        engine::log::error("{}: the new contents could not be completed; the slot stays as it was", slot);
        putBack(b);
        return false;
    }
    if (hadOld) {
        // From here on the old contents must not come back.
        if (engine::files::rename(b.old, b.done)) {
            letGo(b);
        } else {
            moveSubFolders(b.old, b.slot);
            engine::files::remove(b.old);
        }
    }
    return true;
}

}  // namespace kro
