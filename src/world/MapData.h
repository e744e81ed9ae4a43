// The saved state of one map: its monsters' lives, its gathering spots' states and the identities of
// its used one-shot triggers. Shared by the map root (MapScript) and the game controller's cache of
// visited maps; written to the map's state file in the current save folder.
//
// Records and lists are found by identity (`m_uuid`). Identity -1 means "unset": nothing with it is ever
// looked up, marked or saved, so unset objects never share one record.
//
//   auto state = MapData::loadFromFile(Global::mCurSavePath + "CaveOut.dat");  // fresh when missing
//   if (!state->isTaskTriggerEnable(uuid)) return;
//   state->setTaskTriggerInvalid(uuid);
//   if (!state->saveToFile(path)) reportFailure();
//
// The file is one object graph (FileUtils) holding a format version and the seven lists (version 1,
// without the gathering spots' leftovers, is still read). A file that does
// not read back whole, or holds another version, is refused: loading then starts from a fresh state,
// logs the reason and sets the file aside as "<file>.bad", so the bad bytes are kept and never read
// again. Writing replaces the file through a temporary one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/CollectData.h"
#include "world/CollectLeftover.h"
#include "world/MonsterData.h"

class MapData {
public:
    static constexpr int32_t kFormatVersion = 2;

    std::vector<std::shared_ptr<MonsterData>> m_monsterData;
    std::vector<std::shared_ptr<CollectData>> m_CollectData;
    std::vector<int32_t> m_unenableCinemaTriggerIdxs;
    std::vector<int32_t> m_unenableTaskTriggerIdxs;
    std::vector<int32_t> m_unenableOverHeadTextTriggerIdxs;
    std::vector<int32_t> m_unEnableSaveMapTriggerIdxs;
    std::vector<CollectLeftover> m_collectLeftovers;  // since version 2

    // The first record of the identity; null for -1 or when there is none.
    std::shared_ptr<CollectData> getCollectDataByUUid(int32_t uuid) const;
    std::shared_ptr<MonsterData> getMonsterData(int32_t uuid) const;
    void removeCollectData(int32_t uuid);
    void removeCollectData(const std::shared_ptr<CollectData>& data);
    // The goods left at a spot; null for -1 or when none were left.
    const CollectLeftover* getLeftover(int32_t uuid) const;
    // Replaces what was left at the spot (nothing for -1); an empty list forgets it.
    void setLeftover(int32_t uuid, std::vector<int32_t> ids, std::vector<int32_t> nums);

    // Queries answer true while the identity is not listed (always for -1). A cinema trigger is listed
    // once; the other marks list an identity every time they are made.
    bool isEnableCinemaTrigger(int32_t uuid) const;
    void setCinemaTriggerUnavaiable(int32_t uuid);
    bool isTaskTriggerEnable(int32_t uuid) const;
    void setTaskTriggerInvalid(int32_t uuid);
    bool isOverHeadTextTriggerEnable(int32_t uuid) const;
    void setOverHeadTextTriggerDisAble(int32_t uuid);
    bool isSaveMapTriggerEnable(int32_t uuid) const;
    void setSaveMapTriggerDisAble(int32_t uuid);

    // The state file's bytes; none (with an error line) when they cannot be made.
    std::optional<std::vector<uint8_t>> toBytes() const;
    // The state the bytes hold; none, with an error line naming `what`, for anything damaged.
    static std::optional<MapData> fromBytes(std::span<const uint8_t> bytes, std::string_view what);
    // Writes the file through a temporary one; false, with an error line, when it could not be written
    // (the old file then stays as it was).
    bool saveToFile(const std::string& path) const;
    // The state of the file: a fresh one when there is none; a fresh one, with the file set aside as
    // "<path>.bad", when it is damaged.
    static std::shared_ptr<MapData> loadFromFile(const std::string& path);

    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);
};
