// The saved state of one teammate: current HP and power, the weapon it holds and what it wears, the day
// of its last talk reward, and its likability with the level it has reached. A plain record held by the
// teammate's TeammateData for the teammate object's life and written to the teammate's own file.
//
//   auto bytes = record.toBytes();                                  // the file's contents
//   auto back = TeammateSerizlizaData::fromBytes(*bytes, path);     // none for a damaged file
//
// The file is one object graph (FileUtils) holding a format version and the fields in the order below.
// A file that does not read back whole, holds another version or holds values no teammate can have
// (negative HP, an instance id below -1, a likability level that does not exist) is refused whole.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class TeammateSerizlizaData {
public:
    static constexpr int32_t kFormatVersion = 1;

    int32_t m_curHp = 0;
    int32_t m_curPower = 0;
    int32_t m_curUsedWeaponIdx = -1;                            // instance index in the store; -1 none
    std::array<int32_t, 5> m_curUsedEquip{-1, -1, -1, -1, -1};  // by equipment kind - 1; -1 empty
    int32_t m_lastRewardDay = 0;                                // survived day of the last talk reward
    float m_likability = 0;
    int32_t m_likabilityLevel = 0;  // a LikabilityLevel value

    int32_t getCurUsedEquipIdx(int32_t index) const;
    void setCurUsedEquipIdx(int32_t v, int32_t idx);
    int32_t getLastRewardDay() const { return m_lastRewardDay; }
    void setRewardDay(int32_t val) { m_lastRewardDay = val; }

    // The file's bytes; none (with an error line) when they cannot be made.
    std::optional<std::vector<uint8_t>> toBytes() const;
    // The record the bytes hold; none, with an error line naming `what`, for anything damaged.
    static std::optional<TeammateSerizlizaData> fromBytes(std::span<const uint8_t> bytes, std::string_view what);

    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const TeammateSerizlizaData&) const = default;
};
