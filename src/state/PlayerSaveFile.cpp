#include "state/PlayerSaveFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "data/GameData.h"
#include "data/Global.h"
#include "data/ShopItem.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryIO.h"
#include "engine/io/Checksum.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "state/IdBitSet.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"

namespace {

using engine::BinaryReader;
using engine::BinaryWriter;
using engine::ReadError;

// Float fields are kept as whole numbers, truncated toward zero.
int32_t truncated(float v) {
    if (!std::isfinite(v)) return 0;
    constexpr float top = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(v, -top, top));
}

template <size_t N>
void writeCounted(BinaryWriter& w, const std::array<int32_t, N>& values) {
    w.writeInt32(static_cast<int32_t>(N));
    for (int32_t v : values) w.writeInt32(v);
}

void writeCounted(BinaryWriter& w, const std::vector<int32_t>& values) {
    w.writeInt32(static_cast<int32_t>(values.size()));
    for (int32_t v : values) w.writeInt32(v);
}

void writeCounted(BinaryWriter& w, const std::vector<std::string>& values) {
    w.writeInt32(static_cast<int32_t>(values.size()));
    for (const auto& v : values) w.writeString(v);
}

// A counted list of at most `slots` int32 values, handed over by position. A longer list is damage.
template <typename Store>
void readSlots(BinaryReader& r, size_t slots, const char* what, Store store) {
    const int32_t n = r.readCount(4);
    if (static_cast<size_t>(n) > slots)
        throw ReadError(fmt::format("{} slots hold {} values, there are only {}", what, n, slots));
    for (int32_t i = 0; i < n; ++i) store(i, r.readInt32());
}

std::vector<int32_t> readInts(BinaryReader& r) {
    std::vector<int32_t> values(static_cast<size_t>(r.readCount(4)));
    for (int32_t& v : values) v = r.readInt32();
    return values;
}

std::vector<std::string> readStrings(BinaryReader& r) {
    std::vector<std::string> values(static_cast<size_t>(r.readCount(1)));
    for (auto& v : values) v = r.readString();
    return values;
}

std::tm localTime(PlayerSaveFile::Clock::time_point t) {
    const std::time_t c = PlayerSaveFile::Clock::to_time_t(t);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &c);
#else
    localtime_r(&c, &local);
#endif
    return local;
}

// A copy of the whole player state, put back when a load fails. The item instances are shared, not
// copied: a load starts from an empty store and makes instances of its own, so the kept ones stay as
// they were. The drains are kept with it and never leave the clock meanwhile (see PlayerSaveFile::read).
class StateBackup {
  public:
    void restore() const {
        PlayerData::state() = m_state;
        auto& store = playerMaterialManager::Intance();
        store.m_allMaterials = m_materials;
        store.m_maxIdx = m_maxIdx;
    }

  private:
    PlayerData::State m_state = PlayerData::state();
    MaterialTable m_materials = playerMaterialManager::Intance().m_allMaterials;
    int32_t m_maxIdx = playerMaterialManager::Intance().m_maxIdx;
};

constexpr size_t kProductionFields = 10;

std::array<int32_t*, kProductionFields> productionFields() {
    return {&PlayerData::m_curMakeFoodTime_zaotai, &PlayerData::m_foodId_zaotai,
            &PlayerData::m_finFoodNum_zaotai,      &PlayerData::m_mainFoodNum_zaotai,
            &PlayerData::m_lastFinTime_zaotai,     &PlayerData::m_curMakeFoodTime_gongzuo,
            &PlayerData::m_foodId_gongzuo,         &PlayerData::m_finFoodNum_gongzuo,
            &PlayerData::m_mainFoodNum_gongzuo,    &PlayerData::m_lastFinTime_gongzuo};
}

void writeState(BinaryWriter& w) {
    w.writeInt32(TimeUnit::getSurviverDay());
    w.writeInt32(truncated(PlayerData::m_Hp));
    w.writeInt32(truncated(PlayerData::m_power));
    w.writeInt32(truncated(PlayerData::m_curHp));
    w.writeInt32(truncated(PlayerData::m_curPower));
    w.writeInt32(PlayerData::getReputation());
    w.writeInt32(PlayerData::getBadReputation());
    w.writeInt32(PlayerData::getGameTime());
    w.writeInt32(PlayerData::Gold());
    w.writeInt32(PlayerData::ShopIndex.lowBits());
    writeCounted(w, PlayerData::WorkBenchLevel);
    writeCounted(w, PlayerData::m_curUsedWp);
    writeCounted(w, PlayerData::m_curUsedBullet);
    writeCounted(w, PlayerData::m_curUsedBulletNum);
    writeCounted(w, PlayerData::m_curUsedEquip);
    w.writeInt32(PlayerData::curActivedMainTaskIdx);
    writeCounted(w, PlayerData::m_curActivedNormalTaskIdx);
    w.writeInt32(PlayerData::m_curFocusNormalTaskIdx);
    writeCounted(w, PlayerData::m_curCompleteTask);
    w.writeInt32(static_cast<int32_t>(PlayerData::m_curActiveTaskFinishDic.size()));
    for (const auto& counter : PlayerData::m_curActiveTaskFinishDic) counter.saveToFile(w);
    playerMaterialManager::Intance().saveToFile(w);
    PlayerData::m_bagData.saveToFile(w);
    writeCounted(w, PlayerData::m_curUnlockMap);
    TimeUnit::saveToFile(w);
    w.writeInt32(PlayerData::m_teachedValue.lowBits());
    // Tail groups.
    writeCounted(w, PlayerData::m_teammates);
    w.writeBool(PlayerData::isShared);
    w.writeBool(PlayerData::isPingLun);
    w.writeBool(PlayerData::m_isPiLao);
    w.writeInt64(PlayerData::m_lastSleepTime);
    w.writeBool(PlayerData::m_isHealth);
    for (int32_t* field : productionFields()) w.writeInt32(*field);
    w.writeInt32(PlayerData::m_watchNum);
    w.writeString(PlayerData::m_lastWatchTime ? PlayerSaveFile::timeText(*PlayerData::m_lastWatchTime) : "");
    w.writeInt32(PlayerData::m_lastSleepNum);
    writeCounted(w, PlayerData::ShopIndex.highIds());
    writeCounted(w, PlayerData::m_teachedValue.highIds());
    w.writeInt32(PlayerData::m_grantedPurchases);
}

// The end of a full file of this version, inside the last group of our own (readers that stop after the
// lesson ids never see it): the instance indexes of the item entries written with wear, their number,
// a tag, and the CRC-32 of every byte before the CRC. Read from the end, before anything else.
constexpr std::array<uint8_t, 4> kCheckTag{'A', 'C', 'H', 'K'};
constexpr size_t kCheckSize = kCheckTag.size() + 4;

void writeCheck(BinaryWriter& w) {
    std::vector<int32_t> worn;
    for (const MaterialTable* table : {&playerMaterialManager::Intance().m_allMaterials,
                                       &PlayerData::m_bagData.m_normalGoods, &PlayerData::m_bagData.m_taskGoods})
        for (const auto& mb : *table)
            if (ItemAttr::of(*mb)) worn.push_back(mb->m_idx);
    for (int32_t idx : worn) w.writeInt32(idx);
    w.writeInt32(static_cast<int32_t>(worn.size()));
    w.writeBytes(kCheckTag);
    w.writeInt32(static_cast<int32_t>(engine::Checksum::crc32(w.bytes())));
}

// A full file split at its check: the groups before it and the list of entries with wear. Files of
// older versions have neither, and their body is the whole file.
struct Checked {
    std::span<const uint8_t> body;
    std::optional<playerMaterialManager::WearList> wear;
};

// Throws ReadError when the file carries a check that fails.
Checked checked(std::span<const uint8_t> bytes) {
    Checked c{bytes, std::nullopt};
    if (bytes.size() < kCheckSize + 4) return c;
    const auto tail = bytes.last(kCheckSize);
    if (!std::equal(kCheckTag.begin(), kCheckTag.end(), tail.begin())) return c;
    BinaryReader crc(tail.last(4));
    if (static_cast<int32_t>(engine::Checksum::crc32(bytes.first(bytes.size() - 4))) != crc.readInt32())
        throw ReadError("the file fails its integrity check");
    const size_t listEnd = bytes.size() - kCheckSize - 4;
    BinaryReader count(bytes.subspan(listEnd, 4));
    const int32_t n = count.readInt32();
    if (n < 0 || static_cast<size_t>(n) > listEnd / 4)
        throw ReadError(fmt::format("a list of {} worn items does not fit the file", n));
    const size_t listStart = listEnd - 4 * static_cast<size_t>(n);
    BinaryReader list(bytes.subspan(listStart, listEnd - listStart));
    c.wear.emplace();
    for (int32_t i = 0; i < n; ++i) c.wear->insert(list.readInt32());
    c.body = bytes.first(listStart);
    return c;
}

// Stacks of one definition merge when the bag is emptied into the store; their sum must stay an int.
void checkTotals() {
    std::map<int32_t, int64_t> totals;
    for (const MaterialTable* table :
         {&playerMaterialManager::Intance().m_allMaterials, &PlayerData::m_bagData.m_normalGoods})
        for (const auto& mb : *table)
            if ((totals[mb->m_matIdx] += mb->m_num) > std::numeric_limits<int32_t>::max())
                throw ReadError(fmt::format("the items of definition {} come to more than an int holds", mb->m_matIdx));
}

// What is applied only once the whole file has been read.
struct Deferred {
    std::array<int32_t, 5> equip{-1, -1, -1, -1, -1};
    size_t clockAt = 0;  // where the clock's record starts
};

// Reads fields 2 to the end into the fresh state; throws ReadError at the first thing that does not fit.
Deferred readState(BinaryReader& r, PlayerSaveFile::Clock::time_point now,
                   const playerMaterialManager::WearList* wear) {
    Deferred later;
    r.readInt32();  // the survived day, for the save dialog only
    PlayerData::m_Hp = static_cast<float>(r.readInt32());
    PlayerData::m_power = static_cast<float>(r.readInt32());
    PlayerData::m_curHp = static_cast<float>(r.readInt32());
    PlayerData::m_curPower = static_cast<float>(r.readInt32());
    PlayerData::setReputation(r.readInt32());
    PlayerData::setBadReputation(r.readInt32());
    PlayerData::setGameTime(r.readInt32());
    PlayerData::Gold(r.readInt32());
    PlayerData::ShopIndex.setLowBits(r.readInt32());
    readSlots(r, PlayerData::WorkBenchLevel.size(), "workbench", [](int32_t i, int32_t v) {
        PlayerData::setWorkBenchLevel(static_cast<ControlBench_type>(i), v);
    });
    readSlots(r, PlayerData::m_curUsedWp.size(), "weapon",
              [](int32_t i, int32_t v) { PlayerData::m_curUsedWp[static_cast<size_t>(i)] = v; });
    readSlots(r, PlayerData::m_curUsedBullet.size(), "ammunition",
              [](int32_t i, int32_t v) { PlayerData::m_curUsedBullet[static_cast<size_t>(i)] = v; });
    readSlots(r, PlayerData::m_curUsedBulletNum.size(), "ammunition count",
              [](int32_t i, int32_t v) { PlayerData::setCurUsedBulletNum(i, v); });
    readSlots(r, later.equip.size(), "equipment",
              [&later](int32_t i, int32_t v) { later.equip[static_cast<size_t>(i)] = v; });
    PlayerData::curActivedMainTaskIdx = r.readInt32();
    std::ranges::copy(readInts(r), std::back_inserter(PlayerData::m_curActivedNormalTaskIdx));
    PlayerData::m_curFocusNormalTaskIdx = r.readInt32();
    std::ranges::copy(readInts(r), std::back_inserter(PlayerData::m_curCompleteTask));
    const int32_t counters = r.readCount(8);
    for (int32_t i = 0; i < counters; ++i)
        PlayerData::m_curActiveTaskFinishDic.emplace_back().LoadFromFile(r);
    playerMaterialManager::Intance().loadFromFile(r, wear);
    PlayerData::m_bagData.loadFromFile(r, wear);
    checkTotals();
    // Emptying the bag into the store gives out at most one new index per entry.
    const int64_t counterAfter = int64_t{playerMaterialManager::Intance().m_maxIdx} +
                                 static_cast<int64_t>(PlayerData::m_bagData.m_normalGoods.size());
    if (counterAfter > playerMaterialManager::kIndexLimit)
        throw ReadError(fmt::format("the item counter leaves no room for the {} goods of the bag",
                                    PlayerData::m_bagData.m_normalGoods.size()));
    std::ranges::copy(readStrings(r), std::back_inserter(PlayerData::m_curUnlockMap));
    // Only a game past the cave exit writes more than the save time; without it the next save would
    // turn the game into a new one.
    if (!PlayerSaveFile::isFull())
        throw ReadError(fmt::format("the unlocked maps of a full save lack {}", PlayerSaveFile::fullSaveMap));
    later.clockAt = r.position();
    if (const int32_t time = r.readInt32(); time < 0 || time > TimeUnit::kLatestGameTime)
        throw ReadError(fmt::format("a game time of {} s is outside 0 to {}", time, TimeUnit::kLatestGameTime));
    PlayerData::m_teachedValue.setLowBits(r.readInt32());

    // Tail groups, each only when the file goes on; older files end after any of them.
    if (!r.atEnd()) std::ranges::copy(readStrings(r), std::back_inserter(PlayerData::m_teammates));
    if (!r.atEnd()) {
        PlayerData::isShared = r.readBool();
        PlayerData::isPingLun = r.readBool();
    }
    if (!r.atEnd()) {
        PlayerData::m_isPiLao = r.readBool();
        PlayerData::m_lastSleepTime = r.readInt64();
    }
    if (!r.atEnd()) PlayerData::m_isHealth = r.readBool();
    if (!r.atEnd())
        for (int32_t* field : productionFields()) *field = r.readInt32();
    else
        for (int32_t* field : productionFields()) *field = -1;
    if (!r.atEnd()) {
        PlayerData::m_watchNum = r.readInt32();
        PlayerData::m_lastWatchTime = PlayerSaveFile::parseTimeText(r.readString());
        PlayerData::m_lastSleepNum = r.readInt32();
        // The count is for one calendar day; a time that cannot be read back belongs to no day.
        if (!PlayerData::m_lastWatchTime || !PlayerSaveFile::sameLocalDate(*PlayerData::m_lastWatchTime, now))
            PlayerData::m_watchNum = 0;
    } else {
        PlayerData::m_watchNum = 0;
        PlayerData::m_lastWatchTime = now;
        PlayerData::m_lastSleepNum = -10;  // the next rest is allowed at once
    }
    if (!r.atEnd()) {
        for (int32_t id : readInts(r)) PlayerData::ShopIndex.set(id);
        for (int32_t id : readInts(r)) PlayerData::m_teachedValue.set(id);
    }
    if (!r.atEnd()) PlayerData::m_grantedPurchases = r.readInt32();
    // What follows the last group can only be the check, which was split off already.
    if (!r.atEnd())
        throw ReadError(fmt::format("{} bytes follow the last group without an integrity check", r.remaining()));
    return later;
}

// The prologue's progress, after the save time of a file written while the cave exit is locked: a tag,
// the group's version, the unlocked maps, the lessons done (ids below 32 as bits, the others listed) and
// the CRC-32 of every byte of the file before it. A full file has the survived day where the tag stands,
// and no day reaches the tag's value.
constexpr std::array<uint8_t, 4> kPrologueTag{'A', 'P', 'R', 'O'};
constexpr int32_t kPrologueVersion = 1;

void writePrologue(BinaryWriter& w) {
    w.writeBytes(kPrologueTag);
    w.writeInt32(kPrologueVersion);
    writeCounted(w, PlayerData::m_curUnlockMap);
    w.writeInt32(PlayerData::m_teachedValue.lowBits());
    writeCounted(w, PlayerData::m_teachedValue.highIds());
    w.writeInt32(static_cast<int32_t>(engine::Checksum::crc32(w.bytes())));
}

// Where the prologue's group starts in the file (right after the save time), or none when the file
// goes on otherwise.
std::optional<size_t> prologueAt(std::span<const uint8_t> bytes, size_t afterTime) {
    const auto rest = bytes.subspan(afterTime);
    if (rest.size() < kPrologueTag.size() || !std::equal(kPrologueTag.begin(), kPrologueTag.end(), rest.begin()))
        return std::nullopt;
    return afterTime;
}

struct Progress {
    std::vector<std::string> maps;
    IdBitSet lessons;
};

// The group at `at`, checked whole; throws ReadError at the first thing that does not fit.
Progress readPrologue(std::span<const uint8_t> bytes, size_t at) {
    constexpr size_t kSmallest = 4 * 6;  // tag, version, no map, the bits, no high id, the check
    if (bytes.size() - at < kSmallest) throw ReadError("the prologue's progress is cut short");
    BinaryReader crc(bytes.last(4));
    if (static_cast<int32_t>(engine::Checksum::crc32(bytes.first(bytes.size() - 4))) != crc.readInt32())
        throw ReadError("the prologue's progress fails its integrity check");
    BinaryReader r(bytes.subspan(at + kPrologueTag.size(), bytes.size() - 4 - at - kPrologueTag.size()));
    if (const int32_t version = r.readInt32(); version != kPrologueVersion)
        throw ReadError(fmt::format("the prologue's progress is of version {}, not {}", version, kPrologueVersion));
    Progress p;
    p.maps = readStrings(r);
    if (std::ranges::find(p.maps, PlayerSaveFile::fullSaveMap) != p.maps.end())
        throw ReadError(fmt::format("the prologue's unlocked maps hold {}, which only a full save holds",
                                    PlayerSaveFile::fullSaveMap));
    p.lessons.setLowBits(r.readInt32());
    for (int32_t id : readInts(r)) {
        if (id < 32) throw ReadError(fmt::format("the lesson {} is listed beside the bits", id));
        p.lessons.set(id);
    }
    if (!r.atEnd()) throw ReadError(fmt::format("{} bytes follow the prologue's progress", r.remaining()));
    return p;
}

std::string pendingKey() { return kro::Global::mCurSavePath; }
// Beside the entry, in the same store file (written whole): how many purchases were ever recorded in it.
std::string pendingCountKey() { return kro::Global::mCurSavePath + "#count"; }

}  // namespace

bool PlayerSaveFile::isFull() {
    return std::ranges::find(PlayerData::m_curUnlockMap, fullSaveMap) != PlayerData::m_curUnlockMap.end();
}

std::vector<uint8_t> PlayerSaveFile::write(Clock::time_point now) {
    BinaryWriter w;
    w.writeString(timeText(now));
    if (isFull()) {
        writeState(w);
        writeCheck(w);
    } else {
        writePrologue(w);
    }
    return w.take();
}

PlayerSaveFile::Read PlayerSaveFile::read(std::span<const uint8_t> bytes, Clock::time_point now, std::string_view what,
                                          bool needsCheck) {
    auto refuse = [what](const ReadError& e) {
        engine::log::error("{} is damaged and was not loaded: {}", what, e.what());
        return Read::damaged;
    };
    constexpr const char* cut =
        "the slot holds saves with an integrity check, and this file has none: it was cut short";
    Checked file;
    try {
        BinaryReader header(bytes);
        header.readString();  // the save time, for the save dialog only
        if (header.atEnd()) {
            if (needsCheck) throw ReadError(cut);
            return Read::headerOnly;
        }
        if (const auto at = prologueAt(bytes, header.position())) {
            if (needsCheck) throw ReadError(cut);
            Progress progress = readPrologue(bytes, *at);
            PlayerData::newGameState();
            PlayerData::m_curUnlockMap = std::move(progress.maps);
            PlayerData::m_teachedValue = std::move(progress.lessons);
            return Read::prologue;
        }
        file = checked(bytes);
        if (needsCheck && !file.wear) throw ReadError(cut);
    } catch (const ReadError& e) {
        return refuse(e);
    }

    // The drains stay on the clock, untouched, until the file has been read whole: a refused file then
    // leaves the clock as it was.
    auto power = std::exchange(PlayerData::m_powerCostTimeCounter, nullptr);
    auto hp = std::exchange(PlayerData::m_hpCostTimeCounter, nullptr);
    const StateBackup before;
    PlayerData::resetState();
    Deferred later;
    try {
        BinaryReader r(file.body);
        r.readString();
        later = readState(r, now, file.wear ? &*file.wear : nullptr);
    } catch (const ReadError& e) {
        before.restore();
        PlayerData::m_powerCostTimeCounter = std::move(power);
        PlayerData::m_hpCostTimeCounter = std::move(hp);
        return refuse(e);
    }

    // Only a state that stays is told about.
    if (auto* clock = TimeUnit::s_Instance())
        for (const auto& drain : {power, hp})
            if (drain) clock->removeTimeCount(drain);
    if (!PlayerData::m_bagData.m_normalGoods.empty()) PlayerData::fillBagDataToStorehouse(true);
    for (size_t i = 0; i < later.equip.size(); ++i)
        PlayerData::setUsedEquip(static_cast<int32_t>(i), later.equip[i]);
    BinaryReader clockRecord(file.body.subspan(later.clockAt, 4));
    if (auto* clock = TimeUnit::s_Instance())
        clock->loadFromFile(clockRecord);
    else
        TimeUnit::GameTime.AllTime(clockRecord.readInt32());
    return Read::full;
}

std::optional<PlayerSaveFile::Header> PlayerSaveFile::header(std::span<const uint8_t> bytes) {
    constexpr int32_t lastDay = TimeUnit::kLatestGameTime / TimeUnit::kDaySeconds + 1;
    try {
        Header h;
        BinaryReader r(bytes);
        h.time = r.readString();
        if (!parseTimeText(h.time)) return std::nullopt;
        h.onlyTime = r.atEnd();
        if (h.onlyTime) return h;
        if (const auto at = prologueAt(bytes, r.position())) {
            readPrologue(bytes, *at);
            h.onlyTime = true;
            return h;
        }
        const Checked file = checked(bytes);
        h.checked = file.wear.has_value();
        BinaryReader body(file.body);
        body.readString();
        h.day = body.readInt32();
        if (h.day < 1 || h.day > lastDay) return std::nullopt;
        return h;
    } catch (const ReadError&) {
        return std::nullopt;
    }
}

bool PlayerSaveFile::holdsCheckedSaves(const std::string& folder) {
    return !folder.empty() && engine::files::exists(folder + std::string(checkedMarkName));
}

PlayerSaveFile::Slot PlayerSaveFile::inspect(const std::string& folder) {
    using Status = engine::files::FileRead::Status;
    Slot slot;
    const auto current = engine::files::readFile(folder + std::string(fileName));
    if (current.status == Status::missing) return slot;
    slot.state = Slot::State::damaged;
    // A save that cannot be read is not set aside for an older one: it may be the newest.
    if (current.status == Status::failed) return slot;
    auto loads = header(current.bytes);
    if (loads && !loads->checked && holdsCheckedSaves(folder)) loads.reset();  // cut short
    if (!loads) {
        const auto previous = engine::files::readFile(folder + std::string(previousFileName));
        if (previous.status == Status::read) loads = header(previous.bytes);
        if (loads && loads->onlyTime) loads.reset();  // only a full save stands in for a damaged one
    }
    if (loads) {
        slot.state = Slot::State::saved;
        slot.header = std::move(*loads);
    }
    return slot;
}

bool PlayerSaveFile::replace(const std::string& folder, const std::vector<uint8_t>& bytes) {
    using Status = engine::files::FileRead::Status;
    const std::string current = folder + std::string(fileName);
    const std::string previous = folder + std::string(previousFileName);
    const auto old = engine::files::readFile(current);
    const auto oldHead = old.status == Status::read ? header(old.bytes) : std::nullopt;
    // A file without a check may be cut short; it never takes the place of one that is known whole.
    bool keep = oldHead.has_value();
    if (keep && !oldHead->checked) {
        const auto kept = engine::files::readFile(previous);
        const auto keptHead = kept.status == Status::read ? header(kept.bytes) : std::nullopt;
        keep = !keptHead || !keptHead->checked;
    }
    if (keep && !engine::files::writeBytes(previous, old.bytes))
        engine::log::warn("{}: the previous save could not be kept", current);
    if (!engine::files::writeBytes(current, bytes)) return false;
    // The mark follows the file just written: a full file of this version carries the check.
    const std::string mark = folder + std::string(checkedMarkName);
    const bool full = header(bytes).value_or(Header{}).checked;
    if (full && !engine::files::exists(mark) && !engine::files::writeText(mark, "ACHK\n"))
        engine::log::warn("{}: the slot could not be marked as holding checked saves", mark);
    if (!full && engine::files::exists(mark)) kro::FileUtils::DeleteFile(mark);
    return true;
}

std::string PlayerSaveFile::timeText(Clock::time_point t) {
    const std::tm local = localTime(t);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<PlayerSaveFile::Clock::time_point> PlayerSaveFile::parseTimeText(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss: digits at fixed places, separators between.
    constexpr std::string_view form = "0000-00-00 00:00:00";
    if (text.size() != form.size()) return std::nullopt;
    for (size_t i = 0; i < form.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (form[i] == '0' ? !digit : text[i] != form[i]) return std::nullopt;
    }
    auto number = [text](size_t at, size_t length) {
        int value = 0;
        std::from_chars(text.data() + at, text.data() + at + length, value);
        return value;
    };
    std::tm local{};
    local.tm_year = number(0, 4) - 1900;
    local.tm_mon = number(5, 2) - 1;
    local.tm_mday = number(8, 2);
    local.tm_hour = number(11, 2);
    local.tm_min = number(14, 2);
    local.tm_sec = number(17, 2);
    local.tm_isdst = -1;
    const std::tm asWritten = local;
    const std::time_t c = std::mktime(&local);
    if (c == -1) return std::nullopt;
    // The clock counts nanoseconds in 64 bits: from 1677 to 2262.
    constexpr auto limit = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count();
    if (c >= limit || c <= -limit) return std::nullopt;
    // mktime moves days that do not exist (the 31st of April) into the next month.
    if (local.tm_year != asWritten.tm_year || local.tm_mon != asWritten.tm_mon ||
        local.tm_mday != asWritten.tm_mday || asWritten.tm_hour > 23 || asWritten.tm_min > 59 ||
        asWritten.tm_sec > 59)
        return std::nullopt;
    return Clock::from_time_t(c);
}

bool PlayerSaveFile::sameLocalDate(Clock::time_point a, Clock::time_point b) {
    const std::tm x = localTime(a), y = localTime(b);
    return x.tm_year == y.tm_year && x.tm_yday == y.tm_yday;
}

std::string PlayerSaveFile::pendingPurchases() {
    const auto& settings = engine::Settings::instance();
    if (auto entry = settings.getText(pendingKey())) return *entry;
    if (settings.hasKey(pendingKey()))
        engine::log::error("the pending purchases of {} are neither a text nor an id; they are kept, not granted",
                           pendingKey());
    return "";
}

int32_t PlayerSaveFile::pendingCount() { return engine::Settings::instance().getInt(pendingCountKey()); }

void PlayerSaveFile::addPendingPurchase(int32_t shopId) {
    std::string entry = pendingPurchases();
    entry += (entry.empty() ? "" : ",") + std::to_string(shopId);
    auto& settings = engine::Settings::instance();
    settings.setString(pendingKey(), entry);
    const int32_t count = pendingCount();
    settings.setInt(pendingCountKey(), count < std::numeric_limits<int32_t>::max() ? count + 1 : count);
    if (!settings.save()) engine::log::error("the purchase of shop item {} could not be recorded", shopId);
}

void PlayerSaveFile::clearPendingPurchases() {
    if (pendingPurchases().empty()) return;
    auto& settings = engine::Settings::instance();
    settings.setString(pendingKey(), "");
    if (!settings.save())
        engine::log::warn(
            "the pending purchases could not be cleared; the save holds them, they are not granted again");
}

std::vector<std::optional<int32_t>> PlayerSaveFile::parsePendingPurchases(std::string_view entry) {
    std::vector<std::optional<int32_t>> pieces;
    if (entry.empty()) return pieces;
    if (entry.size() > kMaxPendingLength) {
        engine::log::warn("the pending purchases run to {} bytes, more than {}; none is read", entry.size(),
                          kMaxPendingLength);
        return pieces;
    }
    for (size_t start = 0; start <= entry.size();) {
        const size_t end = std::min(entry.find(',', start), entry.size());
        const std::string_view piece = entry.substr(start, end - start);
        start = end + 1;
        int32_t id = 0;
        const auto [at, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (piece.empty() || ec != std::errc() || at != piece.data() + piece.size() || id < 0) {
            engine::log::warn("pending purchase \"{}\" is no shop id; it is passed over", piece);
            pieces.emplace_back();
        } else {
            pieces.emplace_back(id);
        }
    }
    return pieces;
}

void PlayerSaveFile::replayPendingPurchases(const std::function<void(int32_t)>& grant) {
    PlayerData::buyItem = pendingPurchases();
    const auto pieces = parsePendingPurchases(PlayerData::buyItem);
    if (pieces.empty()) return;
    // The pieces are the last ones of the running count; those the save already holds were granted.
    const int64_t count = std::max<int64_t>(pendingCount(), static_cast<int64_t>(pieces.size()));
    // A count below the save's is a store that began anew: everything in it is newer than the save.
    const int64_t granted = PlayerData::m_grantedPurchases <= count ? PlayerData::m_grantedPurchases : 0;
    int64_t number = count - static_cast<int64_t>(pieces.size());
    for (const auto& piece : pieces) {
        ++number;
        if (!piece) continue;
        if (number <= granted) {
            engine::log::info("pending purchase {} is in the save already; it is not granted again", *piece);
            continue;
        }
        const auto item = kro::Common::GameData::m_shopItemData.find(*piece);
        if (item == kro::Common::GameData::m_shopItemData.end()) {
            engine::log::warn("pending purchase {} names no shop item; it is passed over", *piece);
            continue;
        }
        // Gold purchases are not granted again: the gold they cost was not saved either.
        if (item->second.buyType != kro::Common::moneyType_coin) grant(*piece);
    }
    PlayerData::saveToFile();
}
