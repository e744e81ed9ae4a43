/*
 * Looks up and changes a map's saved records and used triggers, and turns the whole state into
 * file bytes and back. The lookups are linear searches that share the helpers below, where
 * identity -1 matches nothing. Saving goes from saveToFile through toBytes to save; loading goes
 * from loadFromFile through fromBytes to load, which throws on anything inconsistent, so a damaged
 * state is never handed out in part.
 */
#include "world/MapData.h"

#include <algorithm>
#include <cereal/types/memory.hpp>
#include <cereal/types/vector.hpp>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/FileUtilsGraph.h"

namespace {

bool listed(const std::vector<int32_t>& ids, int32_t uuid) {
    return uuid != -1 && std::find(ids.begin(), ids.end(), uuid) != ids.end();
}

// Appends without looking for duplicates; a repeated identity costs space but does not change what
// listed answers.
void mark(std::vector<int32_t>& ids, int32_t uuid) {
    if (uuid != -1) ids.push_back(uuid);
}

template <typename Record>
std::shared_ptr<Record> byUuid(const std::vector<std::shared_ptr<Record>>& records, int32_t uuid) {
    if (uuid == -1) return nullptr;
    // Dereferences each record unchecked, so the lists must hold no null; checkRecords ensures
    // this for loaded ones.
    for (const auto& r : records)
        if (r->m_uuid == uuid) return r;
    return nullptr;
}

// A record the game never writes: null, or without an identity.
template <typename Record>
void checkRecords(const std::vector<std::shared_ptr<Record>>& records, const char* what) {
    for (const auto& r : records)
        if (!r || r->m_uuid == -1) throw cereal::Exception(std::string(what) + " record without an identity");
}

}  // namespace

std::shared_ptr<CollectData> MapData::getCollectDataByUUid(int32_t uuid) const { return byUuid(m_CollectData, uuid); }

std::shared_ptr<MonsterData> MapData::getMonsterData(int32_t uuid) const { return byUuid(m_monsterData, uuid); }

// Removes just the first record with the identity; a later duplicate would stay.
void MapData::removeCollectData(int32_t uuid) { removeCollectData(getCollectDataByUUid(uuid)); }

void MapData::removeCollectData(const std::shared_ptr<CollectData>& data) {
    if (!data) return;
    // Compares pointers, not identities: a copy of a record with the same m_uuid removes nothing.
    auto it = std::find(m_CollectData.begin(), m_CollectData.end(), data);
    if (it != m_CollectData.end()) m_CollectData.erase(it);
}

const CollectLeftover* MapData::getLeftover(int32_t uuid) const {
    if (uuid == -1) return nullptr;
    auto it = std::find_if(m_collectLeftovers.begin(), m_collectLeftovers.end(),
                           [uuid](const CollectLeftover& l) { return l.m_uuid == uuid; });
    // The pointer leads into the vector, so the next setLeftover may invalidate it; don't keep it.
    return it == m_collectLeftovers.end() ? nullptr : &*it;
}

// ids and nums run in parallel and must be of equal length: load refuses a whole file in which
// they differ.
void MapData::setLeftover(int32_t uuid, std::vector<int32_t> ids, std::vector<int32_t> nums) {
    if (uuid == -1) return;
    // The old entry goes first, so a spot has at most one, and an empty ids simply leaves it
    // removed.
    std::erase_if(m_collectLeftovers, [uuid](const CollectLeftover& l) { return l.m_uuid == uuid; });
    if (!ids.empty()) m_collectLeftovers.push_back({uuid, std::move(ids), std::move(nums)});
}

bool MapData::isEnableCinemaTrigger(int32_t uuid) const { return !listed(m_unenableCinemaTriggerIdxs, uuid); }

void MapData::setCinemaTriggerUnavaiable(int32_t uuid) {
    if (isEnableCinemaTrigger(uuid)) mark(m_unenableCinemaTriggerIdxs, uuid);
}

bool MapData::isTaskTriggerEnable(int32_t uuid) const { return !listed(m_unenableTaskTriggerIdxs, uuid); }

void MapData::setTaskTriggerInvalid(int32_t uuid) { mark(m_unenableTaskTriggerIdxs, uuid); }

bool MapData::isOverHeadTextTriggerEnable(int32_t uuid) const {
    return !listed(m_unenableOverHeadTextTriggerIdxs, uuid);
}

void MapData::setOverHeadTextTriggerDisAble(int32_t uuid) { mark(m_unenableOverHeadTextTriggerIdxs, uuid); }

bool MapData::isSaveMapTriggerEnable(int32_t uuid) const { return !listed(m_unEnableSaveMapTriggerIdxs, uuid); }

void MapData::setSaveMapTriggerDisAble(int32_t uuid) { mark(m_unEnableSaveMapTriggerIdxs, uuid); }

template <class Archive>
void MapData::save(Archive& ar) const {
    // The version leads so that load can decide before reading any list. The order here must match
    // load's; a new list belongs at the end, with a higher kFormatVersion.
    ar(kFormatVersion, m_monsterData, m_CollectData, m_unenableCinemaTriggerIdxs, m_unenableTaskTriggerIdxs,
       m_unenableOverHeadTextTriggerIdxs, m_unEnableSaveMapTriggerIdxs, m_collectLeftovers);
}

template <class Archive>
void MapData::load(Archive& ar) {
    int32_t version = 0;
    ar(version);
    // Checked before the lists are read, as another version may lay them out differently: a 3 is
    // refused here.
    if (version != 1 && version != kFormatVersion)
        throw cereal::Exception("map state version " + std::to_string(version) + ", this game reads " +
                                std::to_string(kFormatVersion));
    ar(m_monsterData, m_CollectData, m_unenableCinemaTriggerIdxs, m_unenableTaskTriggerIdxs,
       m_unenableOverHeadTextTriggerIdxs, m_unEnableSaveMapTriggerIdxs);
    // A version 1 file ends before this list, so reading it would run past the data; the list then
    // stays empty.
    if (version >= 2) ar(m_collectLeftovers);
    // For example, two material ids with one count are refused, as the second would have no
    // number.
    for (const CollectLeftover& l : m_collectLeftovers)
        if (l.m_uuid == -1 || l.m_materialIdx.empty() || l.m_materialIdx.size() != l.m_materialNum.size())
            throw cereal::Exception("gathering leftover record without an identity or with unmatched counts");
    checkRecords(m_monsterData, "monster");
    checkRecords(m_CollectData, "gathering");
}

std::optional<std::vector<uint8_t>> MapData::toBytes() const { return kro::FileUtils::SerializeBinary(*this); }

std::optional<MapData> MapData::fromBytes(std::span<const uint8_t> bytes, std::string_view what) {
    MapData state;
    // On failure the half-filled state is discarded with this local object.
    if (!kro::FileUtils::DeSerializeBinary(bytes, state, what)) return std::nullopt;
    return state;
}

bool MapData::saveToFile(const std::string& path) const {
    auto bytes = toBytes();
    // The bytes are made before the file is touched, so a failure here leaves the old file as it
    // was.
    if (!bytes) {
        engine::log::error("{}: the map state could not be written", path);
        return false;
    }
    if (path.empty() || !engine::files::writeBytes(path, *bytes)) {
        engine::log::error("{}: the map state could not be written; the old file stays", path);
        return false;
    }
    return true;
}

std::shared_ptr<MapData> MapData::loadFromFile(const std::string& path) {
    auto bytes = kro::FileUtils::getFileBinaryData(path);
    // No bytes means a fresh state with nothing set aside; only a file that was read but refused
    // is renamed.
    if (!bytes) return std::make_shared<MapData>();
    if (auto state = fromBytes(*bytes, path)) return std::make_shared<MapData>(std::move(*state));
    std::error_code ec;
    // The error_code form reports a failure instead of throwing, so the map still starts. A ".bad"
    // file from an earlier failure is replaced.
    std::filesystem::rename(path, path + ".bad", ec);
    if (ec)
        engine::log::error("{}: the damaged map state could not be set aside ({}); the map starts afresh", path,
                           ec.message());
    else
        engine::log::warn("{}: the damaged map state is set aside as {}.bad; the map starts afresh", path, path);
    return std::make_shared<MapData>();
}
