/*
 * Writes and reads the teammate record through cereal, with the version first and the fields in
 * one fixed order shared by save and load. Loading reads all fields and then checks their ranges,
 * throwing on the first bad value. Because fromBytes loads into a local record, a half-filled one
 * never reaches the caller.
 */
#include "actors/teammates/TeammateSerizlizaData.h"

#include <cereal/types/array.hpp>
#include <cmath>
#include <string>

#include "framework/FileUtilsGraph.h"
#include "framework/LikabilityLevel.h"

namespace {

// The bound 5 matches the size of m_curUsedEquip and must change with it. Negative places are
// refused before the cast to size_t would turn them into huge indices.
bool validPlace(int32_t place) { return place >= 0 && place < 5; }

constexpr float kLikabilityBound = 1e6f;  // far beyond anything the game reaches

}  // namespace

// A place out of range gives -1, the same answer as an empty place.
int32_t TeammateSerizlizaData::getCurUsedEquipIdx(int32_t index) const {
    return validPlace(index) ? m_curUsedEquip[static_cast<size_t>(index)] : -1;
}

void TeammateSerizlizaData::setCurUsedEquipIdx(int32_t v, int32_t idx) {
    if (validPlace(v)) m_curUsedEquip[static_cast<size_t>(v)] = idx;
}

template <class Archive>
void TeammateSerizlizaData::save(Archive& ar) const {
    // This order must stay identical to the one in load; a change to the fields needs a new
    // kFormatVersion, or older files would be misread.
    ar(kFormatVersion, m_curHp, m_curPower, m_curUsedWeaponIdx, m_curUsedEquip, m_lastRewardDay, m_likability,
       m_likabilityLevel);
}

template <class Archive>
void TeammateSerizlizaData::load(Archive& ar) {
    int32_t version = 0;
    ar(version);
    // Checked before the other fields are read, since another version may lay them out
    // differently.
    if (version != kFormatVersion)
        throw cereal::Exception("teammate file version " + std::to_string(version) + ", this game reads " +
                                std::to_string(kFormatVersion));
    ar(m_curHp, m_curPower, m_curUsedWeaponIdx, m_curUsedEquip, m_lastRewardDay, m_likability, m_likabilityLevel);
    if (m_curHp < 0 || m_curPower < 0 || m_lastRewardDay < 0)
        throw cereal::Exception("negative HP, power or reward day");
    if (m_curUsedWeaponIdx < -1) throw cereal::Exception("weapon instance " + std::to_string(m_curUsedWeaponIdx));
    for (int32_t idx : m_curUsedEquip)
        if (idx < -1) throw cereal::Exception("equipment instance " + std::to_string(idx));
    // The finite test is needed for NaN, which compares false with the bound and would otherwise
    // pass.
    if (!std::isfinite(m_likability) || std::fabs(m_likability) > kLikabilityBound)
        throw cereal::Exception("likability out of bounds");
    if (!kro::isLikabilityLevel(m_likabilityLevel))
        throw cereal::Exception("likability level " + std::to_string(m_likabilityLevel));
}

std::optional<std::vector<uint8_t>> TeammateSerizlizaData::toBytes() const {
    return kro::FileUtils::SerializeBinary(*this);
}

std::optional<TeammateSerizlizaData> TeammateSerizlizaData::fromBytes(std::span<const uint8_t> bytes,
                                                                      std::string_view what) {
    TeammateSerizlizaData record;
    if (!kro::FileUtils::DeSerializeBinary(bytes, record, what)) return std::nullopt;
    return record;
}
