#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Checksum.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "state/ItemAttr.h"
#include "state/PlayerSaveFile.h"
#include "state/StateTest.h"
#include "world/GameControl.h"

namespace {

using kro::Global;
using Read = PlayerSaveFile::Read;
using Bytes = std::vector<uint8_t>;

// One field of a save file as the test spells it out: the name a mismatch is reported by, and its
// little-endian bytes.
struct Field {
    std::string name;
    Bytes bytes;
};

Bytes littleEndian(uint64_t v, size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
    return b;
}
Field i32(std::string name, int32_t v) { return {std::move(name), littleEndian(static_cast<uint32_t>(v), 4)}; }
Field i64(std::string name, int64_t v) { return {std::move(name), littleEndian(static_cast<uint64_t>(v), 8)}; }
Field flag(std::string name, bool v) { return {std::move(name), {static_cast<uint8_t>(v ? 1 : 0)}}; }
// A text of fewer than 128 bytes: one length byte, then the bytes.
Field text(std::string name, std::string_view s) {
    if (s.size() >= 128) ADD_FAILURE() << "a text too long for one length byte: " << s;
    Field f{std::move(name), {static_cast<uint8_t>(s.size())}};
    for (char c : s) f.bytes.push_back(static_cast<uint8_t>(c));
    return f;
}
// int32 values one after the other.
Field ints(std::string name, std::initializer_list<int32_t> values) {
    Field f{std::move(name), {}};
    for (int32_t v : values) {
        const Bytes b = littleEndian(static_cast<uint32_t>(v), 4);
        f.bytes.insert(f.bytes.end(), b.begin(), b.end());
    }
    return f;
}
// An int32 count, then the int32 values.
Field counted(std::string name, std::initializer_list<int32_t> values) {
    Field f = ints(std::move(name), values);
    const Bytes n = littleEndian(values.size(), 4);
    f.bytes.insert(f.bytes.begin(), n.begin(), n.end());
    return f;
}

Bytes join(const std::vector<Field>& fields) {
    Bytes b;
    for (const auto& f : fields) b.insert(b.end(), f.bytes.begin(), f.bytes.end());
    return b;
}
// The end of a full file of this version: the indexes of the item entries written with wear, their
// number, the tag and the CRC-32 of everything before the CRC.
std::vector<Field> checked(std::vector<Field> fields, std::initializer_list<int32_t> worn) {
    fields.push_back(ints("entries with wear", worn));
    fields.push_back(i32("number of entries with wear", static_cast<int32_t>(worn.size())));
    fields.push_back({"check tag", {'A', 'C', 'H', 'K'}});
    fields.push_back(i32("CRC-32", static_cast<int32_t>(engine::Checksum::crc32(join(fields)))));
    return fields;
}
// The file with its CRC made right again, for damage that the check alone would catch first.
Bytes sealed(Bytes b) {
    const Bytes crc = littleEndian(engine::Checksum::crc32(std::span(b).first(b.size() - 4)), 4);
    std::copy(crc.begin(), crc.end(), b.end() - 4);
    return b;
}

// Where the field of that name starts.
size_t offsetOf(const std::vector<Field>& fields, std::string_view name) {
    size_t at = 0;
    for (const auto& f : fields) {
        if (f.name == name) return at;
        at += f.bytes.size();
    }
    ADD_FAILURE() << "no field " << name;
    return 0;
}
// The file is the fields and nothing more; a mismatch names the first field that differs.
void expectFields(const Bytes& file, const std::vector<Field>& fields) {
    size_t at = 0;
    for (const auto& f : fields) {
        const Bytes got(file.begin() + static_cast<std::ptrdiff_t>(std::min(at, file.size())),
                        file.begin() + static_cast<std::ptrdiff_t>(std::min(at + f.bytes.size(), file.size())));
        ASSERT_EQ(got, f.bytes) << "field \"" << f.name << "\" at offset " << at;
        at += f.bytes.size();
    }
    EXPECT_EQ(file.size(), at) << "bytes after the last field";
}

// Every field of the player state, the store, the bag, the drains and the clock, by name. Written out
// here, not taken from the save writer, so that a check also sees the fields the file does not hold.
using StateFields = std::vector<std::pair<std::string, std::string>>;

std::string itemsOf(const MaterialTable& table) {
    std::string out;
    for (const auto& mb : table) {
        out += fmt::format("[{} {} x{}", mb->m_idx, mb->m_matIdx, mb->m_num);
        if (const ItemAttr* a = ItemAttr::of(*mb))
            out += fmt::format(" wear {} used {}", a->m_curDurability, a->m_isUsed);
        out += "]";
    }
    return out;
}
std::string idsOf(const IdBitSet& ids) { return fmt::format("{} {}", ids.lowBits(), ids.highIds()); }
std::string drainOf(const std::shared_ptr<kro::TimeCounter>& drain) {
    const auto* clock = TimeUnit::s_Instance();
    return fmt::format("{} on the clock {}", fmt::ptr(drain.get()), clock && clock->hasTimeCount(drain));
}

StateFields everyField() {
    using P = PlayerData;
    auto& store = playerMaterialManager::Intance();
    std::string counters;
    for (const auto& c : P::m_curActiveTaskFinishDic) counters += fmt::format("[{} {}]", c.m_taskIdx, c.m_curCount);
    return {
        {"max HP", fmt::format("{}", P::m_Hp)},
        {"max power", fmt::format("{}", P::m_power)},
        {"HP", fmt::format("{}", P::m_curHp)},
        {"power", fmt::format("{}", P::m_curPower)},
        {"gold", fmt::format("{}", P::Gold())},
        {"reputation", fmt::format("{}", P::getReputation())},
        {"bad reputation", fmt::format("{}", P::getBadReputation())},
        {"game time", fmt::format("{}", P::getGameTime())},
        {"shop packs bought", idsOf(P::ShopIndex)},
        {"weapon slots", fmt::format("{}", P::m_curUsedWp)},
        {"weapon in hand", fmt::format("{}", P::m_curUsedWpIdx)},
        {"loaded ammunition", fmt::format("{}", P::m_curUsedBullet)},
        {"ammunition counts", fmt::format("{}", P::m_curUsedBulletNum)},
        {"equipment slots", fmt::format("{}", P::m_curUsedEquip)},
        {"workbench levels", fmt::format("{}", P::WorkBenchLevel)},
        {"unlocked maps", fmt::format("{}", P::m_curUnlockMap)},
        {"last unlocked map", P::m_lastUnLockMap},
        {"teammates", fmt::format("{}", P::m_teammates)},
        {"kills", fmt::format("{}", P::m_killEnemyNum)},
        {"lessons done", idsOf(P::m_teachedValue)},
        {"main task", fmt::format("{}", P::curActivedMainTaskIdx)},
        {"side tasks", fmt::format("{}", P::m_curActivedNormalTaskIdx)},
        {"focused side task", fmt::format("{}", P::m_curFocusNormalTaskIdx)},
        {"completed tasks", fmt::format("{}", P::m_curCompleteTask)},
        {"kill counters", counters},
        {"quick-use item", fmt::format("{}", P::m_curQuickUseItem)},
        {"bag capacity", fmt::format("{}", P::m_bagData.Slots())},
        {"bag slots used", fmt::format("{}", P::m_bagData.m_usedSlots)},
        {"bag goods", itemsOf(P::m_bagData.m_normalGoods)},
        {"bag task goods", itemsOf(P::m_bagData.m_taskGoods)},
        {"fatigued", fmt::format("{}", P::m_isPiLao)},
        {"healthy", fmt::format("{}", P::m_isHealth)},
        {"last rest", fmt::format("{}", P::m_lastSleepTime)},
        {"hours of the last rest", fmt::format("{}", P::m_lastSleepNum)},
        {"reward videos today", fmt::format("{}", P::m_watchNum)},
        {"last reward video", P::m_lastWatchTime ? PlayerSaveFile::timeText(*P::m_lastWatchTime) : "none"},
        {"shared", fmt::format("{}", P::isShared)},
        {"reviewed", fmt::format("{}", P::isPingLun)},
        {"pending purchases read", P::buyItem},
        {"stove", fmt::format("{} {} {} {} {}", P::m_curMakeFoodTime_zaotai, P::m_foodId_zaotai, P::m_finFoodNum_zaotai,
                              P::m_mainFoodNum_zaotai, P::m_lastFinTime_zaotai)},
        {"workbench production",
         fmt::format("{} {} {} {} {}", P::m_curMakeFoodTime_gongzuo, P::m_foodId_gongzuo, P::m_finFoodNum_gongzuo,
                     P::m_mainFoodNum_gongzuo, P::m_lastFinTime_gongzuo)},
        {"power drain", drainOf(P::m_powerCostTimeCounter)},
        {"HP drain", drainOf(P::m_hpCostTimeCounter)},
        {"store", itemsOf(store.m_allMaterials)},
        {"store next index", fmt::format("{}", store.m_maxIdx)},
        {"clock", fmt::format("{}", TimeUnit::GameTime.AllTime())},
    };
}

// The state is the one noted, field by field.
void expectState(const StateFields& expected, const std::string& after) {
    const StateFields now = everyField();
    ASSERT_EQ(now.size(), expected.size());
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i].second, expected[i].second) << now[i].first << " after " << after;
}

class SaveFile : public testing_support::StateTest {
protected:
    TimeUnit* clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
    const PlayerSaveFile::Clock::time_point now = *PlayerSaveFile::parseTimeText("2024-05-03 10:00:00");
    std::string file;

    SaveFile() {
        Global::initPaths();
        Global::mCurSavePath = Global::mSavePath[0];
        kro::FileUtils::DeleteFilesInDir(Global::mCurSavePath);
        file = Global::mCurSavePath + "gamedata.assets";
        engine::Settings::instance().open(engine::App::persistentDataPath() / "settings.json");
        engine::Settings::instance().deleteAll();
        TimeUnit::GameTime.AllTime(0);
    }
    ~SaveFile() override {
        engine::Settings::instance().deleteAll();
        Global::mCurSavePath.clear();
        kro::Common::GameData::m_shopItemData.clear();
    }

    static Bytes header(std::string_view time) { return text("save time", time).bytes; }

    // The ten fields of the stove's and the workbench's production, numbered from `first`.
    static void setProduction(int32_t first) {
        for (int32_t* f :
             {&PlayerData::m_curMakeFoodTime_zaotai, &PlayerData::m_foodId_zaotai, &PlayerData::m_finFoodNum_zaotai,
              &PlayerData::m_mainFoodNum_zaotai, &PlayerData::m_lastFinTime_zaotai,
              &PlayerData::m_curMakeFoodTime_gongzuo, &PlayerData::m_foodId_gongzuo, &PlayerData::m_finFoodNum_gongzuo,
              &PlayerData::m_mainFoodNum_gongzuo, &PlayerData::m_lastFinTime_gongzuo})
            *f = first++;
    }

    // A game past the cave exit with every field set apart from its default.
    void setFullState() {
        PlayerData::init();
        PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
        PlayerData::m_curHp = 123.7f;
        PlayerData::m_curPower = 55.9f;
        PlayerData::setReputation(7);
        PlayerData::setBadReputation(2);
        PlayerData::setGameTime(99);
        PlayerData::Gold(500);
        PlayerData::ShopIndex.set(3);
        PlayerData::ShopIndex.set(35);
        PlayerData::m_grantedPurchases = 3;
        PlayerData::WorkBenchLevel = {1, 2, 0, 3};
        store.AddMaterial(wood, 5);           // index 0
        store.AddMaterial(knife, 1);          // index 1
        bag.addMaterial(stone, 2, nullptr);   // index 2
        bag.addMaterial(letter, 1, nullptr);  // index 3, task goods
        bag.addMaterial(bow, 1, nullptr);     // index 4
        PlayerData::m_curUsedWp = {1, -1, -1};
        PlayerData::m_curUsedBullet = {arrow, -1, -1};
        PlayerData::m_curUsedBulletNum = {12, 0, 0};
        PlayerData::m_curUsedEquip = {-1, -1, -1, -1, 7};
        PlayerData::curActivedMainTaskIdx = 4;
        PlayerData::m_curActivedNormalTaskIdx = {5, 6};
        PlayerData::m_curFocusNormalTaskIdx = 5;
        PlayerData::m_curCompleteTask = {1, 2};
        PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {2, 0, 7}}};
        TimeUnit::GameTime.AllTime(2 * 86400 + 3600);
        PlayerData::m_teachedValue.set(1);
        PlayerData::m_teachedValue.set(4);
        PlayerData::m_teachedValue.set(40);
        PlayerData::m_teammates = {"Prefabs/teammate/Ada"};
        PlayerData::isShared = true;
        PlayerData::m_isPiLao = true;
        PlayerData::m_lastSleepTime = 123456789012;
        PlayerData::m_isHealth = true;
        setProduction(100);
        PlayerData::m_watchNum = 4;
        PlayerData::m_lastWatchTime = now;
        PlayerData::m_lastSleepNum = 6;
    }

    // The file of setFullState(), field by field.
    std::vector<Field> fullState() const {
        return checked({
            text("save time", "2024-05-03 10:00:00"),
            i32("survived day", 3),
            i32("max HP", 300),
            i32("max power", 200),
            i32("HP, truncated", 123),
            i32("power, truncated", 55),
            i32("reputation", 7),
            i32("bad reputation", 2),
            i32("game time", 99),
            i32("gold", 500),
            i32("shop packs below 32", 1 << 3),
            counted("workbench levels", {1, 2, 0, 3}),
            counted("weapon slots", {1, -1, -1}),
            counted("loaded ammunition", {arrow, -1, -1}),
            counted("ammunition counts", {12, 0, 0}),
            counted("equipment slots", {-1, -1, -1, -1, 7}),
            i32("main task", 4),
            counted("side tasks", {5, 6}),
            i32("focused side task", 5),
            counted("completed tasks", {1, 2}),
            i32("kill counters", 1),
            i32("kill counter task", 5),
            counted("kill counts", {2, 0, 7}),
            i32("store items", 2),
            ints("store: wood x5 at index 0", {0, wood, 5}),
            ints("store: knife at index 1, wear 50", {1, knife, 1, 50}),
            flag("store: knife in use", false),
            i32("store next index", 5),
            i32("bag capacity", 10),
            i32("bag items", 3),
            ints("bag: stone x2 at index 2", {2, stone, 2}),
            ints("bag: bow at index 4, wear 120", {4, bow, 1, 120}),
            flag("bag: bow in use", false),
            ints("bag: letter at index 3", {3, letter, 1}),
            i32("unlocked maps", 2),
            text("map 1", "Prefabs/map/Seaside_01"),
            text("map 2", "Prefabs/map/CaveOutSide"),
            i32("clock", 2 * 86400 + 3600),
            i32("lessons below 32", (1 << 1) | (1 << 4)),
            i32("teammates", 1),
            text("teammate 1", "Prefabs/teammate/Ada"),
            flag("shared", true),
            flag("reviewed", false),
            flag("fatigued", true),
            i64("last rest", 123456789012),
            flag("healthy", true),
            ints("stove and workbench production", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}),
            i32("reward videos today", 4),
            text("last reward video", "2024-05-03 10:00:00"),
            i32("hours of the last rest", 6),
            counted("shop packs of 32 and more", {35}),
            counted("lessons of 32 and more", {40}),
            i32("pending purchases in the state", 3),
        },
                       {1, 4});  // the knife in the store, the bow in the bag
    }
    // Where files of older versions end: after field 26, then after each tail group, the last one
    // (of the version before the check) too.
    static constexpr std::array<const char*, 9> olderEnds = {"teammates",
                                                             "shared",
                                                             "fatigued",
                                                             "healthy",
                                                             "stove and workbench production",
                                                             "reward videos today",
                                                             "shop packs of 32 and more",
                                                             "pending purchases in the state",
                                                             "entries with wear"};

    // Another game, every field apart from a fresh state's, to be left untouched by a file that is
    // refused. Answers what everyField() notes of it.
    StateFields setOtherState() {
        PlayerData::resetState();
        TimeUnit::GameTime.AllTime(0);
        const StateFields fresh = everyField();

        PlayerData::init();
        PlayerData::m_Hp = 320;
        PlayerData::m_power = 220;
        PlayerData::m_curHp = 111;
        PlayerData::m_curPower = 77;
        PlayerData::Gold(9);
        PlayerData::setReputation(3);
        PlayerData::setBadReputation(4);
        PlayerData::setGameTime(12);
        PlayerData::ShopIndex.set(2);
        PlayerData::ShopIndex.set(33);
        store.AddMaterial(bow, 1);  // index 0
        PlayerData::m_curUsedWp = {0, -1, -1};
        PlayerData::m_curUsedWpIdx = 0;
        PlayerData::m_curUsedBullet = {arrow, -1, -1};
        PlayerData::m_curUsedBulletNum = {5, 0, 0};
        PlayerData::m_curUsedEquip = {-1, -1, -1, -1, 3};
        PlayerData::WorkBenchLevel = {2, 0, 1, 0};
        PlayerData::m_lastUnLockMap = "Prefabs/map/Jungle_03";
        PlayerData::m_teammates = {"Prefabs/teammate/Bo"};
        PlayerData::m_killEnemyNum = {{"Wolf", 3}};
        PlayerData::m_teachedValue.set(2);
        PlayerData::m_teachedValue.set(34);
        PlayerData::curActivedMainTaskIdx = 2;
        PlayerData::m_curActivedNormalTaskIdx = {7};
        PlayerData::m_curFocusNormalTaskIdx = 7;
        PlayerData::m_curCompleteTask = {1};
        PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{7, {1}}};
        bag.addMaterial(wood, 3, nullptr);    // index 1
        bag.addMaterial(letter, 1, nullptr);  // index 2
        PlayerData::m_curQuickUseItem = soup;
        PlayerData::m_isPiLao = PlayerData::m_isHealth = true;
        PlayerData::m_lastSleepTime = 500;
        PlayerData::m_lastSleepNum = 3;
        PlayerData::m_watchNum = 2;
        PlayerData::m_lastWatchTime = now;
        PlayerData::isShared = PlayerData::isPingLun = true;
        PlayerData::buyItem = "3";
        setProduction(200);
        PlayerData::m_hpCostTimeCounter = std::make_shared<kro::TimeCounter>(15, false);
        clock->addTimeCount(PlayerData::m_hpCostTimeCounter);
        TimeUnit::GameTime.AllTime(5 * 86400);

        const StateFields other = everyField();
        for (size_t i = 0; i < other.size(); ++i)
            EXPECT_NE(other[i].second, fresh[i].second) << other[i].first << " is not set apart from a fresh state";
        return other;
    }

    static void addShopItem(int32_t id, int32_t buyType) {
        kro::Common::ShopItem item;
        item.id = id;
        item.buyType = buyType;
        kro::Common::GameData::m_shopItemData[id] = item;
    }
};

// A file of the prologue, spelled out: the save time, the tag, the group's version, the unlocked maps,
// the lessons (bits, then the ids of 32 and more) and the CRC-32 of the bytes before it.
Bytes prologueFile(std::string_view time, std::vector<std::string> maps, int32_t bits, int32_t version = 1) {
    std::vector<Field> fields{text("save time", time),
                              {"tag", {'A', 'P', 'R', 'O'}},
                              i32("version", version),
                              i32("maps", static_cast<int32_t>(maps.size()))};
    for (const auto& m : maps) fields.push_back(text("map", m));
    fields.push_back(i32("lessons", bits));
    fields.push_back(counted("lessons of 32 and more", {}));
    Bytes b = join(fields);
    const Bytes crc = littleEndian(engine::Checksum::crc32(b), 4);
    b.insert(b.end(), crc.begin(), crc.end());
    return b;
}

TEST_F(SaveFile, ANewGameWritesTheProloguesProgressAndResumesFromIt) {
    ASSERT_TRUE(PlayerData::loadFromFile());  // no file: a new game
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    EXPECT_EQ(PlayerData::getCurHp(), 300);
    EXPECT_EQ(PlayerSaveFile::write(now), prologueFile("2024-05-03 10:00:00", {"Prefabs/map/Seaside_01"}, 0));
    auto onDisk = engine::files::readBytes(file);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(PlayerSaveFile::read(*onDisk, now), Read::prologue);

    // The tutorial fought through, lessons 0, 1, 2 and 4 done, the bag and the clock moved on: only the
    // maps and the lessons come back, on a new game's state.
    PlayerData::m_curUnlockMap.emplace_back("Prefabs/map/Tutorial");
    for (int32_t lesson : {0, 1, 2, 4}) PlayerData::completeTeach(lesson);
    PlayerData::setPower(20);
    PlayerData::Gold(500);
    TimeUnit::GameTime.AllTime(TimeUnit::kNewGameTime + 5000);
    EXPECT_EQ(PlayerSaveFile::write(now),
              prologueFile("2024-05-03 10:00:00", {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial"}, 0b10111));
    ASSERT_TRUE(PlayerData::saveToFile());
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::m_curUnlockMap, (std::vector<std::string>{"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial"}));
    for (int32_t lesson = 0; lesson < 15; ++lesson)
        EXPECT_EQ(PlayerData::isTeachComplete(lesson), lesson < 5 && lesson != 3) << lesson;
    EXPECT_EQ(PlayerData::getCurPower(), PlayerData::m_power);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::m_bagData.Slots(), 10);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    const auto slot = PlayerSaveFile::inspect(Global::mCurSavePath);
    EXPECT_EQ(slot.state, PlayerSaveFile::Slot::State::saved);
    EXPECT_TRUE(slot.header.onlyTime);
}

// Files of earlier versions hold the time alone in the prologue: a new game starts from them. A prologue
// group that is cut, garbled, of another version or claims the cave exit is refused whole.
TEST_F(SaveFile, ProloguesProgressIsReadWholeOrRefused) {
    EXPECT_EQ(PlayerSaveFile::read(header("2024-05-03 10:00:00"), now), Read::headerOnly);
    const Bytes good = prologueFile("2024-05-03 10:00:00", {"Prefabs/map/Seaside_01", "Prefabs/map/Boat"}, 1);
    PlayerData::Gold(77);
    for (size_t n = good.size() - 1; n > header("2024-05-03 10:00:00").size() + 3; --n) {
        engine::log::Capture cap;
        EXPECT_EQ(PlayerSaveFile::read(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)), now),
                  Read::damaged)
            << "cut at " << n;
        EXPECT_EQ(PlayerData::Gold(), 77) << n;
    }
    Bytes garbled = good;
    garbled[30] ^= 1;
    const Bytes otherVersion =
        prologueFile("2024-05-03 10:00:00", {"Prefabs/map/Seaside_01", "Prefabs/map/Boat"}, 1, 2);
    const Bytes inFull = prologueFile("2024-05-03 10:00:00", {"Prefabs/map/CaveOutSide"}, 0);
    for (const Bytes* bad : std::initializer_list<const Bytes*>{&garbled, &otherVersion, &inFull}) {
        engine::log::Capture cap;
        EXPECT_EQ(PlayerSaveFile::read(*bad, now), Read::damaged);
        EXPECT_FALSE(PlayerSaveFile::header(*bad));
        EXPECT_TRUE(cap.has(engine::log::Level::error, {"the player save is damaged"}));
    }
    EXPECT_EQ(PlayerData::Gold(), 77);
    // In a slot that holds checked saves a prologue file stands for a cut one.
    engine::log::Capture cap;
    EXPECT_EQ(PlayerSaveFile::read(good, now, "the player save", true), Read::damaged);
    EXPECT_EQ(PlayerSaveFile::read(good, now), Read::prologue);
    EXPECT_EQ(PlayerData::m_curUnlockMap.back(), "Prefabs/map/Boat");
}

// The whole state of a new game: what the file holds of it, spelled out as the file of the first full
// save, and what it does not hold.
TEST_F(SaveFile, ANewGameIsExactlyThisState) {
    ASSERT_TRUE(PlayerData::loadFromFile());  // no file: a new game
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_EQ(PlayerData::m_lastUnLockMap, "");
    EXPECT_TRUE(PlayerData::m_killEnemyNum.empty());
    EXPECT_EQ(PlayerData::m_curQuickUseItem, -1);
    EXPECT_EQ(PlayerData::buyItem, "");
    EXPECT_EQ(bag.m_usedSlots, 0);
    EXPECT_TRUE(clock->hasTimeCount(PlayerData::m_powerCostTimeCounter));
    EXPECT_FALSE(PlayerData::m_hpCostTimeCounter);

    PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");  // so that the save is a full one
    expectFields(PlayerSaveFile::write(now), checked({
                                                 text("save time", "2024-05-03 10:00:00"),
                                                 i32("survived day", 1),
                                                 i32("max HP", 300),
                                                 i32("max power", 200),
                                                 i32("HP", 300),
                                                 i32("power", 200),
                                                 i32("reputation", 0),
                                                 i32("bad reputation", 0),
                                                 i32("game time", 0),
                                                 i32("gold", 0),
                                                 i32("shop packs below 32", 0),
                                                 counted("workbench levels", {0, 0, 0, 0}),
                                                 counted("weapon slots", {-1, -1, -1}),
                                                 counted("loaded ammunition", {-1, -1, -1}),
                                                 counted("ammunition counts", {0, 0, 0}),
                                                 counted("equipment slots", {-1, -1, -1, -1, -1}),
                                                 i32("main task", -1),
                                                 counted("side tasks", {}),
                                                 i32("focused side task", -1),
                                                 counted("completed tasks", {}),
                                                 i32("kill counters", 0),
                                                 i32("store items", 0),
                                                 i32("store next index", 0),
                                                 i32("bag capacity", 10),
                                                 i32("bag items", 0),
                                                 i32("unlocked maps", 2),
                                                 text("map 1", "Prefabs/map/Seaside_01"),
                                                 text("map 2", "Prefabs/map/CaveOutSide"),
                                                 i32("clock", 21000),
                                                 i32("lessons below 32", 0),
                                                 i32("teammates", 0),
                                                 flag("shared", false),
                                                 flag("reviewed", false),
                                                 flag("fatigued", false),
                                                 i64("last rest", 0),
                                                 flag("healthy", false),
                                                 ints("stove production", {0, -1, -1, -1, -1}),
                                                 ints("workbench production", {0, -1, -1, -1, -1}),
                                                 i32("reward videos today", 0),
                                                 text("last reward video", ""),
                                                 i32("hours of the last rest", 0),
                                                 counted("shop packs of 32 and more", {}),
                                                 counted("lessons of 32 and more", {}),
                                                 i32("pending purchases in the state", 0),
                                             },
                                                                     {}));
}

TEST_F(SaveFile, AFullStateIsWrittenByteForByteAndReadBack) {
    setFullState();
    const Bytes expected = join(fullState());
    expectFields(PlayerSaveFile::write(now), fullState());

    PlayerData::resetState();
    events.clear();
    ASSERT_EQ(PlayerSaveFile::read(expected, now), Read::full);
    EXPECT_EQ(PlayerData::getCurHp(), 123.0f);
    EXPECT_EQ(PlayerData::getCurPower(), 55.0f);
    EXPECT_EQ(PlayerData::Gold(), 500);
    EXPECT_EQ(PlayerData::getGameTime(), 99);
    EXPECT_TRUE(PlayerData::ShopIndex.has(3));
    EXPECT_TRUE(PlayerData::ShopIndex.has(35));
    EXPECT_FALSE(PlayerData::ShopIndex.has(67));
    EXPECT_TRUE(PlayerData::m_teachedValue.has(40));
    EXPECT_FALSE(PlayerData::m_teachedValue.has(8));
    EXPECT_EQ(PlayerData::WorkBenchLevel, (std::array<int32_t, 4>{1, 2, 0, 3}));
    EXPECT_EQ(PlayerData::m_curUsedEquip[4], 7);
    EXPECT_EQ(PlayerData::m_curUsedBulletNum[0], 12);
    EXPECT_EQ(PlayerData::m_curActiveTaskFinishDic.at(0).m_curCount, (std::vector<int32_t>{2, 0, 7}));
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), 2 * 86400 + 3600);
    EXPECT_EQ(PlayerData::m_watchNum, 4);
    EXPECT_EQ(PlayerData::m_lastSleepNum, 6);
    EXPECT_EQ(count("PlayerDataChanged", 0), 5);  // one per equipment slot
    // The bag's goods, task goods too, are in the store (a piece with its index); the bag is empty.
    EXPECT_TRUE(bag.m_normalGoods.empty() && bag.m_taskGoods.empty());
    EXPECT_EQ(bag.Slots(), 10);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(stone), 2);
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(letter), 1);
    ASSERT_TRUE(store.getMaterialById(4));
    EXPECT_EQ(store.getMaterialById(4)->m_matIdx, bow);
    EXPECT_EQ(ItemAttr::of(*store.getMaterialById(1))->m_curDurability, 50);

    // Written again, the loaded state reads back into the same file.
    const Bytes again = PlayerSaveFile::write(now);
    ASSERT_EQ(PlayerSaveFile::read(again, now), Read::full);
    EXPECT_EQ(PlayerSaveFile::write(now), again);
}

TEST_F(SaveFile, OlderFilesLoadWithTheDefaultsOfTheMissingGroups) {
    setFullState();
    const Bytes full = join(fullState());
    const auto later = now + std::chrono::hours(1);
    for (size_t groups = 0; groups + 1 < olderEnds.size(); ++groups) {
        SCOPED_TRACE(std::string("the file ends before ") + olderEnds[groups]);
        const size_t end = offsetOf(fullState(), olderEnds[groups]);
        PlayerData::resetState();
        ASSERT_EQ(PlayerSaveFile::read(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(end)), later),
                  Read::full);
        EXPECT_EQ(PlayerData::m_teammates.size(), groups >= 1 ? 1u : 0u);
        EXPECT_EQ(PlayerData::isShared, groups >= 2);
        EXPECT_EQ(PlayerData::m_isPiLao, groups >= 3);
        EXPECT_EQ(PlayerData::m_lastSleepTime, groups >= 3 ? 123456789012 : 0);
        EXPECT_EQ(PlayerData::m_isHealth, groups >= 4);
        EXPECT_EQ(PlayerData::m_foodId_zaotai, groups >= 5 ? 101 : -1);
        EXPECT_EQ(PlayerData::m_curMakeFoodTime_gongzuo, groups >= 5 ? 105 : -1);
        const bool t6 = groups >= 6;
        EXPECT_EQ(PlayerData::m_watchNum, t6 ? 4 : 0);
        EXPECT_EQ(PlayerData::m_lastSleepNum, t6 ? 6 : -10);
        EXPECT_EQ(PlayerData::m_lastWatchTime, t6 ? now : later);
        EXPECT_TRUE(PlayerData::ShopIndex.has(3));
        EXPECT_EQ(PlayerData::ShopIndex.has(35), groups >= 7);  // only the last group holds the high ids
        EXPECT_EQ(PlayerData::m_grantedPurchases, 0);
    }
}

TEST_F(SaveFile, TheRewardVideoCountHoldsForOneCalendarDay) {
    setFullState();  // 4 videos, last one on 2024-05-03
    const Bytes full = PlayerSaveFile::write(now);
    const struct {
        const char* loadedAt;
        int32_t count;
    } cases[] = {{"2024-05-03 00:00:00", 4},
                 {"2024-05-03 23:59:59", 4},
                 {"2024-05-04 00:00:01", 0},
                 {"2024-06-03 10:00:00", 0},
                 {"2025-05-03 10:00:00", 0}};
    for (const auto& c : cases) {
        PlayerData::resetState();
        ASSERT_EQ(PlayerSaveFile::read(full, *PlayerSaveFile::parseTimeText(c.loadedAt)), Read::full);
        EXPECT_EQ(PlayerData::m_watchNum, c.count) << c.loadedAt;
    }
    // A watch time that does not read back counts for no day.
    PlayerData::m_lastWatchTime.reset();
    PlayerData::m_watchNum = 4;
    const Bytes unreadable = PlayerSaveFile::write(now);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(unreadable, now), Read::full);
    EXPECT_EQ(PlayerData::m_watchNum, 0);
}

TEST_F(SaveFile, TimeTextsHaveOneForm) {
    EXPECT_EQ(PlayerSaveFile::timeText(now), "2024-05-03 10:00:00");
    for (const char* bad :
         {"", "2024-05-03", "2024-5-03 10:00:00", "2024-05-03T10:00:00", "2024-02-30 10:00:00", "2024-05-03 24:00:00",
          "2024-05-03 10:60:00", "2024-13-01 10:00:00", "2024-05-03 10:00:00 ", "５/３/２０２４ 10:00"})
        EXPECT_FALSE(PlayerSaveFile::parseTimeText(bad)) << bad;
    EXPECT_TRUE(PlayerSaveFile::parseTimeText("2024-02-29 23:59:59"));
}

TEST_F(SaveFile, AFileCutAtAnyByteIsRefusedWithoutTouchingTheState) {
    setFullState();
    const Bytes full = join(fullState());
    const StateFields before = setOtherState();
    std::set<size_t> whole;  // files of this or an earlier version
    for (const char* end : olderEnds) whole.insert(offsetOf(fullState(), end));

    for (size_t n = 0; n < full.size(); ++n) {
        if (whole.contains(n)) continue;
        engine::log::Capture cap;
        const Read result =
            PlayerSaveFile::read(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)), now);
        if (n == offsetOf(fullState(), "survived day")) {
            EXPECT_EQ(result, Read::headerOnly);
        } else {
            ASSERT_EQ(result, Read::damaged) << "cut at " << n;
            EXPECT_TRUE(cap.has(engine::log::Level::error, {"the player save is damaged and was not loaded"})) << n;
        }
        expectState(before, "a file cut at " + std::to_string(n));
        if (HasFailure()) return;
    }
    // The drains that the refused loads took off the clock run on.
    frames(2);
    EXPECT_TRUE(clock->hasTimeCount(PlayerData::m_powerCostTimeCounter));
}

TEST_F(SaveFile, GarbledCountsAndLengthsAreRefused) {
    setFullState();
    const std::vector<Field> fields = fullState();
    const StateFields before = setOtherState();
    // The file with the int32 at the start of a field (plus a few bytes) replaced.
    auto poke = [&](const char* field, int32_t v, size_t plus = 0) {
        Bytes b = join(fields);
        const Bytes value = i32("", v).bytes;
        std::copy(value.begin(), value.end(), b.begin() + static_cast<std::ptrdiff_t>(offsetOf(fields, field) + plus));
        return b;
    };
    Bytes hugeString = join(fields);
    hugeString[offsetOf(fields, "map 1")] = 0xff;  // the first map name's length runs far past the file
    const struct {
        const char* name;
        Bytes bytes;
        const char* why;  // what the error line must say
    } cases[] = {
        {"more weapon slots than there are", poke("weapon slots", 4), "weapon slots hold 4 values, there are only 3"},
        {"more equipment slots than there are", poke("equipment slots", 6),
         "equipment slots hold 6 values, there are only 5"},
        {"negative weapon count", poke("weapon slots", -1), "a count of -1"},
        {"huge side-task count", poke("side tasks", 0x7fffffff), "a count of 2147483647"},
        {"huge kill-counter count", poke("kill counters", 1 << 28), "a count of 268435456"},
        {"huge kill count list", poke("kill counts", 1 << 30), "kill counts run past the end"},
        {"huge store count", poke("store items", 5000), "a count of 5000"},
        {"store index taken twice", poke("store: knife at index 1, wear 50", 0), "item index 0 appears twice"},
        {"negative bag capacity", poke("bag capacity", -3), "negative bag capacity -3"},
        {"bag index taken twice", poke("bag: bow at index 4, wear 120", 2), "bag item index 2 appears twice"},
        {"map name longer than the file", hugeString, "runs past the end"},
    };
    for (const auto& c : cases) {
        engine::log::Capture cap;
        EXPECT_EQ(PlayerSaveFile::read(sealed(c.bytes), now), Read::damaged) << c.name;
        EXPECT_TRUE(cap.has(engine::log::Level::error, {"the player save is damaged and was not loaded", c.why}))
            << c.name << ": " << (cap.lines().empty() ? "no line" : cap.lines().back().text);
        expectState(before, c.name);
    }
}

TEST_F(SaveFile, PendingPurchasesAreGrantedAgainOnlyForRealMoney) {
    addShopItem(12, kro::Common::moneyType_coin);
    addShopItem(3, kro::Common::moneyType_RMB);
    std::vector<int32_t> granted;
    auto grant = [&](int32_t id) { granted.push_back(id); };

    // In the tutorial the save holds no state, so the entry waits for the first full save.
    PlayerData::init();
    PlayerSaveFile::addPendingPurchase(12);
    PlayerSaveFile::addPendingPurchase(3);
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "12,3");
    PlayerSaveFile::replayPendingPurchases(grant);
    EXPECT_EQ(granted, std::vector<int32_t>{3});
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "12,3");

    granted.clear();
    PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
    PlayerSaveFile::replayPendingPurchases(grant);
    EXPECT_EQ(granted, std::vector<int32_t>{3});
    EXPECT_EQ(PlayerData::buyItem, "12,3");
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");
    EXPECT_EQ(engine::Settings::instance().getString(Global::mCurSavePath, "x"),
              "");  // stored, not only held

    // Pieces that are no shop id are passed over (for a state that holds none of the entry).
    granted.clear();
    PlayerData::m_grantedPurchases = 0;
    engine::Settings::instance().setString(Global::mCurSavePath, "3,,x,99,12,-1,3");
    PlayerSaveFile::replayPendingPurchases(grant);
    EXPECT_EQ(granted, (std::vector<int32_t>{3, 3}));

    // Nothing pending: nothing granted, nothing written.
    granted.clear();
    kro::FileUtils::DeleteFilesInDir(Global::mCurSavePath);
    PlayerSaveFile::replayPendingPurchases(grant);
    EXPECT_TRUE(granted.empty());
    EXPECT_FALSE(engine::files::exists(file));
}

TEST_F(SaveFile, LoadingASlot) {
    auto* control = eng.createObject("control")->addComponent<GameControl>();
    addShopItem(12, kro::Common::moneyType_coin);
    addShopItem(3, kro::Common::moneyType_RMB);

    // A full save on disk, with purchases made after it: the load replays the real-money one (pack 3:
    // 200 gold) and saves.
    setFullState();
    ASSERT_TRUE(PlayerData::saveToFile());
    engine::Settings::instance().setString(Global::mCurSavePath, "12,3");
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 500 + 200);
    EXPECT_EQ(PlayerData::buyItem, "12,3");
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");
    EXPECT_TRUE(PlayerData::m_powerCostTimeCounter);

    // A damaged file with no good save before it is refused and stays; the state is the one before.
    auto bytes = *engine::files::readBytes(file);
    bytes.resize(bytes.size() / 2);
    const StateFields before = setOtherState();
    ASSERT_TRUE(engine::files::writeBytes(file, bytes));
    std::filesystem::remove(file + ".bak");
    {
        engine::log::Capture cap;
        EXPECT_FALSE(PlayerData::loadFromFile());
        EXPECT_TRUE(cap.has(engine::log::Level::error, {file, "damaged"}));
    }
    expectState(before, "a damaged slot");
    EXPECT_EQ(engine::files::readBytes(file)->size(), bytes.size());

    // A save that holds only its time, in a slot that never held a checked save, empties the slot and
    // starts a new game there.
    std::filesystem::remove(Global::mCurSavePath + std::string(PlayerSaveFile::checkedMarkName));
    ASSERT_TRUE(engine::files::writeBytes(file, header("2024-05-01 08:00:00")));
    ASSERT_TRUE(engine::files::writeText(Global::mCurSavePath + "map1.dat", "map"));
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_FALSE(engine::files::exists(Global::mCurSavePath + "map1.dat"));
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    // the new game's own save: the prologue's progress of a new game
    EXPECT_EQ(PlayerSaveFile::read(*engine::files::readBytes(file), now), Read::prologue);
    EXPECT_EQ(PlayerData::m_curUnlockMap, std::vector<std::string>{"Prefabs/map/Seaside_01"});
    (void)control;
}

// A slot's save cut at any byte, as a kill or a full disk leaves it: once the slot holds checked saves,
// no cut reads as a game still in the tutorial (which would start anew and delete the slot's files) nor as
// a file of an earlier version (whose later fields would take their defaults): the previous good save
// stands in, and nothing in the slot is deleted. A slot of an earlier version still starts anew from a
// save that holds only its time, and keeps its previous save.
TEST_F(SaveFile, ACutSaveGivesWayToThePreviousOneAndNothingInTheSlotIsDeleted) {
    setFullState();
    PlayerData::Gold(111);
    ASSERT_TRUE(PlayerData::saveToFile());
    PlayerData::Gold(222);
    ASSERT_TRUE(PlayerData::saveToFile());
    const Bytes full = *engine::files::readBytes(file);
    const std::string slot = Global::mCurSavePath;
    const std::vector<std::string> kept = {"gamedata.assets.bak", "gamedata.checked", "CaveOutSide.dat", "Mia.dat"};
    ASSERT_TRUE(engine::files::writeText(slot + "CaveOutSide.dat", "map state"));
    ASSERT_TRUE(engine::files::writeText(slot + "Mia.dat", "teammate"));
    for (size_t n = 0; n < full.size(); ++n) {
        ASSERT_TRUE(
            engine::files::writeBytes(file, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))));
        PlayerData::resetState();
        engine::log::Capture cap;
        ASSERT_TRUE(PlayerData::loadFromFile()) << "cut at " << n;
        EXPECT_EQ(PlayerData::Gold(), 111) << "cut at " << n << ": the previous save stands in";
        for (const auto& name : kept) ASSERT_TRUE(engine::files::exists(slot + name)) << name << ", cut at " << n;
        const auto shown = PlayerSaveFile::inspect(slot);
        EXPECT_EQ(shown.state, PlayerSaveFile::Slot::State::saved) << n;
        EXPECT_TRUE(shown.header.checked) << n;
    }

    // A slot of an earlier version: no mark, so a save of its time alone is a new game's.
    std::filesystem::remove(slot + "gamedata.checked");
    ASSERT_TRUE(engine::files::writeBytes(file, header("2024-05-01 08:00:00")));
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    EXPECT_FALSE(engine::files::exists(slot + "CaveOutSide.dat"));
    EXPECT_TRUE(engine::files::exists(slot + "gamedata.assets.bak")) << "the previous good save is never deleted";
}

// A pending purchase the store holds in another form than its own (a bare text, an int) is still
// granted, and one that is no id at all is reported and kept.
TEST_F(SaveFile, PendingPurchasesInAnotherFormAreGrantedOrKept) {
    auto* control = eng.createObject("control")->addComponent<GameControl>();
    addShopItem(3, kro::Common::moneyType_RMB);
    const auto settingsFile = engine::App::persistentDataPath() / "settings.json";
    for (const char* entry : {R"("3")", R"({"t":"i","v":3})", R"(3)"}) {
        setFullState();
        ASSERT_TRUE(PlayerData::saveToFile());
        ASSERT_TRUE(engine::files::writeText(settingsFile, "{\"" + Global::mCurSavePath + "\": " + entry + "}"));
        engine::Settings::instance().open(settingsFile);
        PlayerData::resetState();
        ASSERT_TRUE(PlayerData::loadFromFile()) << entry;
        EXPECT_EQ(PlayerData::Gold(), 500 + 200) << entry;
        EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "") << entry << ": granted and saved, so cleared";
    }
    ASSERT_TRUE(engine::files::writeText(settingsFile, "{\"" + Global::mCurSavePath + "\": [3]}"));
    engine::Settings::instance().open(settingsFile);
    engine::log::Capture cap;
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"pending purchases", "kept"}));
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_TRUE(engine::Settings::instance().hasKey(Global::mCurSavePath)) << "kept through a full save";
    (void)control;
}

TEST_F(SaveFile, SavesGoThroughATemporaryFile) {
    setFullState();
    ASSERT_TRUE(PlayerData::saveToFile());
    const auto saved = *engine::files::readBytes(file);
    PlayerSaveFile::addPendingPurchase(3);

    // A temporary file that cannot be made: the save fails and changes nothing.
    std::filesystem::create_directory(file + ".tmp");
    std::filesystem::create_directory(file + ".tmp/x");
    PlayerData::Gold(1);
    EXPECT_FALSE(PlayerData::saveToFile());
    EXPECT_EQ(*engine::files::readBytes(file), saved);
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "3");
    std::filesystem::remove_all(file + ".tmp");

    // No slot folder, no save.
    Global::mCurSavePath = Global::mWritePath;
    EXPECT_FALSE(PlayerData::saveToFile());
    EXPECT_FALSE(PlayerData::loadFromFile());
    EXPECT_FALSE(engine::files::exists(Global::mWritePath + "gamedata.assets"));
}

}  // namespace
