#include "state/PlayerSaveFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "data/GameData.h"
#include "data/Global.h"
#include "data/ShopItem.h"
#include "engine/core/Log.h"
#include "engine/io/BinaryIO.h"
#include "engine/io/Settings.h"
#include "framework/TimeUnit.h"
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
// they were.
class StateBackup {
  public:
    void restore() const {
        PlayerData::state() = m_state;
        auto& store = playerMaterialManager::Intance();
        store.m_allMaterials = m_materials;
        store.m_maxIdx = m_maxIdx;
        // The fresh state took the drains off the clock; they go back on, counting from zero.
        if (auto* clock = TimeUnit::s_Instance())
            for (const auto& drain : {PlayerData::m_powerCostTimeCounter, PlayerData::m_hpCostTimeCounter})
                if (drain) clock->addTimeCount(drain);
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
}

// What is applied only once the whole file has been read.
struct Deferred {
    std::array<int32_t, 5> equip{-1, -1, -1, -1, -1};
    size_t clockAt = 0;  // where the clock's record starts
};

// Reads fields 2 to the end into the fresh state; throws ReadError at the first thing that does not fit.
Deferred readState(BinaryReader& r, PlayerSaveFile::Clock::time_point now) {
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
    playerMaterialManager::Intance().loadFromFile(r);
    PlayerData::m_bagData.loadFromFile(r);
    std::ranges::copy(readStrings(r), std::back_inserter(PlayerData::m_curUnlockMap));
    later.clockAt = r.position();
    r.readInt32();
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
    return later;
}

std::string pendingKey() { return kro::Global::mCurSavePath; }

}  // namespace

bool PlayerSaveFile::isFull() {
    return std::ranges::find(PlayerData::m_curUnlockMap, fullSaveMap) != PlayerData::m_curUnlockMap.end();
}

std::vector<uint8_t> PlayerSaveFile::write(Clock::time_point now) {
    BinaryWriter w;
    w.writeString(timeText(now));
    if (isFull()) writeState(w);
    return w.take();
}

PlayerSaveFile::Read PlayerSaveFile::read(std::span<const uint8_t> bytes, Clock::time_point now,
                                          std::string_view what) {
    BinaryReader r(bytes);
    try {
        r.readString();  // the save time, for the save dialog only
    } catch (const ReadError& e) {
        engine::log::error("{} is damaged and was not loaded: {}", what, e.what());
        return Read::damaged;
    }
    if (r.atEnd()) return Read::headerOnly;

    const StateBackup before;
    PlayerData::resetState();
    Deferred later;
    try {
        later = readState(r, now);
    } catch (const ReadError& e) {
        before.restore();
        engine::log::error("{} is damaged and was not loaded: {}", what, e.what());
        return Read::damaged;
    }
    for (size_t i = 0; i < later.equip.size(); ++i)
        PlayerData::setUsedEquip(static_cast<int32_t>(i), later.equip[i]);
    BinaryReader clockRecord(bytes.subspan(later.clockAt, 4));
    if (auto* clock = TimeUnit::s_Instance())
        clock->loadFromFile(clockRecord);
    else
        TimeUnit::GameTime.AllTime(clockRecord.readInt32());
    return Read::full;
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
    return engine::Settings::instance().getString(pendingKey());
}

void PlayerSaveFile::addPendingPurchase(int32_t shopId) {
    std::string entry = pendingPurchases();
    entry += (entry.empty() ? "" : ",") + std::to_string(shopId);
    auto& settings = engine::Settings::instance();
    settings.setString(pendingKey(), entry);
    settings.save();
}

void PlayerSaveFile::clearPendingPurchases() {
    if (pendingPurchases().empty()) return;
    auto& settings = engine::Settings::instance();
    settings.setString(pendingKey(), "");
    settings.save();
}

void PlayerSaveFile::replayPendingPurchases(const std::function<void(int32_t)>& grant) {
    PlayerData::buyItem = pendingPurchases();
    const std::string_view entry = PlayerData::buyItem;
    if (entry.empty()) return;
    for (size_t start = 0; start <= entry.size();) {
        const size_t end = std::min(entry.find(',', start), entry.size());
        const std::string_view piece = entry.substr(start, end - start);
        start = end + 1;
        int32_t id = 0;
        const auto [at, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        if (piece.empty() || ec != std::errc() || at != piece.data() + piece.size()) {
            engine::log::warn("pending purchase \"{}\" is no shop id; it is passed over", piece);
            continue;
        }
        const auto item = kro::Common::GameData::m_shopItemData.find(id);
        if (item == kro::Common::GameData::m_shopItemData.end()) {
            engine::log::warn("pending purchase {} names no shop item; it is passed over", id);
            continue;
        }
        // Gold purchases are not granted again: the gold they cost was not saved either.
        if (item->second.buyType != kro::Common::moneyType_coin) grant(id);
    }
    PlayerData::saveToFile();
}
