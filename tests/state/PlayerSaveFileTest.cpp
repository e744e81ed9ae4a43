#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Checksum.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "framework/FileUtils.h"
#include "state/ItemAttr.h"
#include "state/PlayerSaveFile.h"
#include "state/StateTest.h"
#include "world/GameControl.h"
#include "world/TimeUnit.h"

namespace {

using engine::BinaryWriter;
using kro::Global;
using Read = PlayerSaveFile::Read;
using Bytes = std::vector<uint8_t>;

class SaveFile : public testing_support::StateTest {
  protected:
    TimeUnit* clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
    const PlayerSaveFile::Clock::time_point now = *PlayerSaveFile::parseTimeText("2024-05-03 10:00:00");
    std::string file;
    // Where the hand-written layout of fullState() reaches each mark.
    std::map<std::string, size_t> at;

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

    // The file with its integrity check made right again, for damage that the check alone would catch.
    static Bytes sealed(Bytes b) {
        const uint32_t crc = engine::Checksum::crc32(std::span(b).first(b.size() - 4));
        for (int i = 0; i < 4; ++i) b[b.size() - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
        return b;
    }

    static Bytes header(std::string_view time) {
        BinaryWriter w;
        w.writeString(time);
        return w.take();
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
        int32_t v = 100;
        for (int32_t* f : {&PlayerData::m_curMakeFoodTime_zaotai, &PlayerData::m_foodId_zaotai,
                           &PlayerData::m_finFoodNum_zaotai, &PlayerData::m_mainFoodNum_zaotai,
                           &PlayerData::m_lastFinTime_zaotai, &PlayerData::m_curMakeFoodTime_gongzuo,
                           &PlayerData::m_foodId_gongzuo, &PlayerData::m_finFoodNum_gongzuo,
                           &PlayerData::m_mainFoodNum_gongzuo, &PlayerData::m_lastFinTime_gongzuo})
            *f = v++;
        PlayerData::m_watchNum = 4;
        PlayerData::m_lastWatchTime = now;
        PlayerData::m_lastSleepNum = 6;
    }

    // The file of setFullState(), written out by hand from the layout.
    Bytes fullState() {
        BinaryWriter w;
        auto mark = [&](const char* name) { at[name] = w.size(); };
        auto ints = [&](std::initializer_list<int32_t> values) {
            for (int32_t v : values) w.writeInt32(v);
        };
        w.writeString("2024-05-03 10:00:00");
        mark("header");
        ints({3, 300, 200, 123, 55, 7, 2, 99, 500, 1 << 3});  // day 3; HP and power truncated
        ints({4, 1, 2, 0, 3});
        mark("weapons");
        ints({3, 1, -1, -1});
        ints({3, arrow, -1, -1, 3, 12, 0, 0});
        ints({5, -1, -1, -1, -1, 7});
        ints({4});
        mark("side tasks");
        ints({2, 5, 6, 5, 2, 1, 2});
        mark("kill counters");
        ints({1, 5});
        mark("kill counts");
        ints({3, 2, 0, 7});
        mark("store");
        ints({2, 0, wood, 5, 1, knife, 1, 50});
        w.writeBool(false);
        ints({5});
        mark("bag");
        ints({10, 3, 2, stone, 2, 4, bow, 1, 120});
        w.writeBool(false);
        ints({3, letter, 1});
        mark("maps");
        ints({2});
        w.writeString("Prefabs/map/Seaside_01");
        w.writeString("Prefabs/map/CaveOutSide");
        ints({2 * 86400 + 3600, (1 << 1) | (1 << 4)});
        mark("26");
        ints({1});
        w.writeString("Prefabs/teammate/Ada");
        mark("T1");
        w.writeBool(true);
        w.writeBool(false);
        mark("T2");
        w.writeBool(true);
        w.writeInt64(123456789012);
        mark("T3");
        w.writeBool(true);
        mark("T4");
        ints({100, 101, 102, 103, 104, 105, 106, 107, 108, 109});
        mark("T5");
        ints({4});
        w.writeString("2024-05-03 10:00:00");
        ints({6});
        mark("T6");
        ints({1, 35, 1, 40});
        mark("ours");
        ints({1, 4, 2});  // the entries with wear: the knife in the store, the bow in the bag
        w.writeBytes(std::vector<uint8_t>{'A', 'C', 'H', 'K', 0, 0, 0, 0});
        return sealed(w.take());
    }

    // Another game, to be left untouched by a file that is refused.
    void setOtherState() {
        PlayerData::init();
        PlayerData::Gold(9);
        store.AddMaterial(bow, 1);
        bag.addMaterial(wood, 3, nullptr);
        PlayerData::m_teammates = {"Prefabs/teammate/Bo"};
        TimeUnit::GameTime.AllTime(5 * 86400);
    }
    // Everything the save holds of the state, as its bytes, plus what it does not hold.
    std::string fingerprint() {
        PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
        const Bytes b = PlayerSaveFile::write(now);
        PlayerData::m_curUnlockMap.pop_back();
        return std::string(b.begin(), b.end()) + "|" + std::to_string(PlayerData::m_curUnlockMap.size()) +
               "|" + std::to_string(store.m_maxIdx) + "|" + std::to_string(bag.m_usedSlots) + "|" +
               std::to_string(PlayerData::m_powerCostTimeCounter != nullptr);
    }

    static void addShopItem(int32_t id, int32_t buyType) {
        kro::Common::ShopItem item;
        item.id = id;
        item.buyType = buyType;
        kro::Common::GameData::m_shopItemData[id] = item;
    }
};

TEST_F(SaveFile, ANewGameWritesOnlyTheSaveTime) {
    ASSERT_TRUE(PlayerData::loadFromFile());  // no file: a new game
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    EXPECT_EQ(PlayerData::getCurHp(), 300);
    EXPECT_EQ(PlayerSaveFile::write(now), header("2024-05-03 10:00:00"));

    auto onDisk = engine::files::readBytes(file);
    ASSERT_TRUE(onDisk);
    engine::BinaryReader r(*onDisk);
    EXPECT_TRUE(PlayerSaveFile::parseTimeText(r.readString()));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(PlayerSaveFile::read(*onDisk, now), Read::headerOnly);
}

TEST_F(SaveFile, AFullStateIsWrittenByteForByteAndReadBack) {
    setFullState();
    const Bytes expected = fullState();
    ASSERT_EQ(PlayerSaveFile::write(now), expected);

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
    const Bytes full = fullState();
    const auto later = now + std::chrono::hours(1);
    for (const char* end : {"26", "T1", "T2", "T3", "T4", "T5", "T6"}) {
        SCOPED_TRACE(end);
        const std::string_view e = end;
        PlayerData::resetState();
        ASSERT_EQ(PlayerSaveFile::read(Bytes(full.begin(), full.begin() + at[end]), later), Read::full);
        EXPECT_EQ(PlayerData::m_teammates.size(), e >= "T1" ? 1u : 0u);
        EXPECT_EQ(PlayerData::isShared, e >= "T2");
        EXPECT_EQ(PlayerData::m_isPiLao, e >= "T3");
        EXPECT_EQ(PlayerData::m_lastSleepTime, e >= "T3" ? 123456789012 : 0);
        EXPECT_EQ(PlayerData::m_isHealth, e >= "T4");
        EXPECT_EQ(PlayerData::m_foodId_zaotai, e >= "T5" ? 101 : -1);
        EXPECT_EQ(PlayerData::m_curMakeFoodTime_gongzuo, e >= "T5" ? 105 : -1);
        const bool t6 = e == "T6";
        EXPECT_EQ(PlayerData::m_watchNum, t6 ? 4 : 0);
        EXPECT_EQ(PlayerData::m_lastSleepNum, t6 ? 6 : -10);
        EXPECT_EQ(PlayerData::m_lastWatchTime, t6 ? now : later);
        EXPECT_TRUE(PlayerData::ShopIndex.has(3));
        EXPECT_FALSE(PlayerData::ShopIndex.has(35));  // only the last group holds the high ids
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
    for (const char* bad : {"", "2024-05-03", "2024-5-03 10:00:00", "2024-05-03T10:00:00",
                            "2024-02-30 10:00:00", "2024-05-03 24:00:00", "2024-05-03 10:60:00",
                            "2024-13-01 10:00:00", "2024-05-03 10:00:00 ", "５/３/２０２４ 10:00"})
        EXPECT_FALSE(PlayerSaveFile::parseTimeText(bad)) << bad;
    EXPECT_TRUE(PlayerSaveFile::parseTimeText("2024-02-29 23:59:59"));
}

TEST_F(SaveFile, AFileCutAtAnyByteIsRefusedWithoutTouchingTheState) {
    setFullState();
    const Bytes full = fullState();
    setOtherState();
    const std::string before = fingerprint();
    std::set<size_t> whole;  // files of this or an earlier version
    for (const char* end : {"26", "T1", "T2", "T3", "T4", "T5", "T6", "ours"}) whole.insert(at[end]);

    for (size_t n = 0; n < full.size(); ++n) {
        if (whole.contains(n)) continue;
        engine::log::Capture cap;
        const Read result = PlayerSaveFile::read(Bytes(full.begin(), full.begin() + n), now);
        if (n == at["header"]) {
            EXPECT_EQ(result, Read::headerOnly);
        } else {
            ASSERT_EQ(result, Read::damaged) << "cut at " << n;
            EXPECT_TRUE(cap.has(engine::log::Level::error, {"damaged"})) << n;
        }
        ASSERT_EQ(fingerprint(), before) << "cut at " << n;
    }
    // The drains that the refused loads took off the clock run on.
    frames(2);
    EXPECT_TRUE(clock->hasTimeCount(PlayerData::m_powerCostTimeCounter));
}

TEST_F(SaveFile, GarbledCountsAndLengthsAreRefused) {
    setFullState();
    const Bytes full = fullState();
    setOtherState();
    const std::string before = fingerprint();
    auto poke = [&](size_t offset, int32_t v) {
        Bytes b = full;
        for (int i = 0; i < 4; ++i)
            b[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        return b;
    };
    Bytes hugeString = full;
    hugeString[at["maps"] + 4] = 0xff;  // the first map name's length runs far past the file
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"more weapon slots than there are", poke(at["weapons"], 4)},
        {"negative weapon count", poke(at["weapons"], -1)},
        {"huge side-task count", poke(at["side tasks"], 0x7fffffff)},
        {"huge kill-counter count", poke(at["kill counters"], 1 << 28)},
        {"huge kill count list", poke(at["kill counts"], 1 << 30)},
        {"huge store count", poke(at["store"], 5000)},
        {"negative bag capacity", poke(at["bag"], -3)},
        {"map name longer than the file", hugeString},
        {"bag index taken twice", poke(at["bag"] + 20, 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerSaveFile::read(sealed(c.bytes), now), Read::damaged) << c.name;
        ASSERT_EQ(fingerprint(), before) << c.name;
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

    // Pieces that are no shop id are passed over.
    granted.clear();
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

    // A full save on disk, with purchases made after it: the load replays them and saves.
    setFullState();
    ASSERT_TRUE(PlayerData::saveToFile());
    engine::Settings::instance().setString(Global::mCurSavePath, "12,3");
    PlayerData::resetState();
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_EQ(PlayerData::Gold(), 500);
    EXPECT_EQ(PlayerData::buyItem, "12,3");
    EXPECT_EQ(PlayerSaveFile::pendingPurchases(), "");
    EXPECT_TRUE(PlayerData::m_powerCostTimeCounter);

    // A damaged file with no good save before it is refused and stays; the state is the one before.
    auto bytes = *engine::files::readBytes(file);
    bytes.resize(bytes.size() / 2);
    setOtherState();
    ASSERT_TRUE(engine::files::writeBytes(file, bytes));
    std::filesystem::remove(file + ".bak");
    const std::string before = fingerprint();
    {
        engine::log::Capture cap;
        EXPECT_FALSE(PlayerData::loadFromFile());
        EXPECT_TRUE(cap.has(engine::log::Level::error, {file, "damaged"}));
    }
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(engine::files::readBytes(file)->size(), bytes.size());

    // A save that holds only its time empties the slot and starts a new game there.
    ASSERT_TRUE(engine::files::writeBytes(file, header("2024-05-01 08:00:00")));
    ASSERT_TRUE(engine::files::writeText(Global::mCurSavePath + "map1.dat", "map"));
    ASSERT_TRUE(PlayerData::loadFromFile());
    EXPECT_FALSE(engine::files::exists(Global::mCurSavePath + "map1.dat"));
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    EXPECT_EQ(engine::files::readBytes(file)->size(), header("2024-05-01 08:00:00").size());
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
