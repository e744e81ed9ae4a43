// The player save against damage and content changes: the integrity check and what older readers and
// older files see of it, retired item definitions, counts and times the game cannot hold, and a refused
// load that leaves no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/BinaryIO.h"
#include "state/ItemAttr.h"
#include "state/PlayerSaveFile.h"
#include "state/StateTest.h"
#include "framework/TimeUnit.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Read = PlayerSaveFile::Read;

class SaveFileFaults : public testing_support::StateTest {
protected:
    TimeUnit* clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
    const PlayerSaveFile::Clock::time_point now = *PlayerSaveFile::parseTimeText("2024-05-03 10:00:00");

    // A game past the cave exit with goods in the store and the bag.
    void setGame() {
        PlayerData::init();
        PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
        PlayerData::Gold(321);
        store.AddMaterial(wood, 5);
        store.AddMaterial(knife, 1);
        bag.addMaterial(stone, 2, nullptr);
        bag.addMaterial(bow, 1, nullptr);
        TimeUnit::GameTime.AllTime(3 * 86400);
    }
    // Where the groups a reader of the previous version knows end: before the list of entries with
    // wear, its count, the tag and the CRC.
    static size_t previousVersionEnd(const Bytes& b) {
        engine::BinaryReader n(std::span<const uint8_t>(b).subspan(b.size() - 12, 4));
        return b.size() - 12 - 4 * static_cast<size_t>(n.readInt32());
    }
};

TEST_F(SaveFileFaults, AFlippedByteAnywhereInAFullFileFailsItsCheck) {
    setGame();
    const Bytes file = PlayerSaveFile::write(now);
    const std::string map = "Prefabs/map/CaveOutSide";
    const size_t mapAt =
        static_cast<size_t>(std::search(file.begin(), file.end(), map.begin(), map.end()) - file.begin());
    PlayerData::resetState();
    // The save time is only shown; every byte after it counts.
    const size_t headerEnd = 1 + PlayerSaveFile::timeText(now).size();
    for (size_t at = headerEnd; at < file.size(); ++at) {
        Bytes flipped = file;
        flipped[at] ^= 0x20;
        engine::log::Capture cap;
        ASSERT_EQ(PlayerSaveFile::read(flipped, now), Read::damaged) << "byte " << at;
        if (at == mapAt + 12) {
            EXPECT_TRUE(cap.has(engine::log::Level::error, {"integrity check"}));
        }
    }
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_TRUE(PlayerSaveFile::header(file)->checked);
    EXPECT_FALSE(PlayerSaveFile::header(Bytes(file.begin(), file.end() - 1))->checked);
}

TEST_F(SaveFileFaults, OlderReadersAndOlderFilesStillFit) {
    setGame();
    const Bytes file = PlayerSaveFile::write(now);
    // What a reader of the previous version reads is that version's whole file: the same game.
    const Bytes previous(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(previousVersionEnd(file)));
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(previous, now), Read::full);
    const Bytes fromPrevious = PlayerSaveFile::write(now);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(file, now), Read::full);
    EXPECT_EQ(PlayerSaveFile::write(now), fromPrevious);
    ASSERT_TRUE(PlayerSaveFile::header(previous));
    EXPECT_EQ(PlayerSaveFile::header(previous)->day, 4);

    // Bytes past the last group with no check to hold them are damage.
    Bytes extra = previous;
    extra.push_back(0);
    EXPECT_EQ(PlayerSaveFile::read(extra, now), Read::damaged);

    // Without a check, the unlock of the cave exit still cannot get lost: only a game past it writes a
    // full file, and the next save of a game without it would start a new game.
    Bytes lost = previous;
    const std::string map = "CaveOutSide";
    auto at = std::search(lost.begin(), lost.end(), map.begin(), map.end());
    ASSERT_NE(at, lost.end());
    at[8] ^= 0x20;
    engine::log::Capture cap;
    EXPECT_EQ(PlayerSaveFile::read(lost, now), Read::damaged);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"lack Prefabs/map/CaveOutSide"}));
}

TEST_F(SaveFileFaults, RetiredItemDefinitionsDoNotLockThePlayerOut) {
    setGame();
    PlayerData::m_curUsedWp = {1, -1, -1};
    const Bytes file = PlayerSaveFile::write(now);
    // A content update retires the knife (in the store, with wear) and the bow (in the bag, with wear).
    kro::Common::GameData::m_materialData.erase(knife);
    kro::Common::GameData::m_materialData.erase(bow);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(file, now), Read::full);
    EXPECT_EQ(PlayerData::Gold(), 321);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), 3 * 86400);
    auto kept = store.getMaterialById(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->m_matIdx, knife);
    EXPECT_EQ(ItemAttr::of(*kept), nullptr);  // a plain item now
    EXPECT_EQ(store.getMaterialNumByMaterialDataIdx(stone), 2);
    EXPECT_FALSE(store.getMaterialById(3));  // the bow cannot be bagged or stored: dropped
}

// A piece carried in the bag keeps its index in the store; the counter must move past it, or a later item
// would take the same index and be lost.
TEST_F(SaveFileFaults, ThePiecesOfALoadedBagNeverShareAnIndexWithALaterItem) {
    setGame();
    bag.m_normalGoods.find(3)->m_idx = 40;  // the bow, with an index above the counter (5)
    const Bytes file = PlayerSaveFile::write(now);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(file, now), Read::full);
    ASSERT_TRUE(store.getMaterialById(40));
    EXPECT_GT(store.createMaterial(wood)->m_idx, 40);
}

TEST_F(SaveFileFaults, CountsAndTimesTheGameCannotHoldAreRefused) {
    for (const char* t : {"2262-04-12 00:00:00", "2263-01-01 00:00:00", "9999-12-31 23:59:59"})
        EXPECT_FALSE(PlayerSaveFile::parseTimeText(t)) << t;
    EXPECT_TRUE(PlayerSaveFile::parseTimeText("2262-01-01 00:00:00"));

    // Stacks of one definition that merge past the int limit when the bag is emptied into the store.
    setGame();
    store.getMaterialById(0)->m_num = std::numeric_limits<int32_t>::max() - 5;
    bag.addMaterial(wood, 10, nullptr);
    const Bytes file = PlayerSaveFile::write(now);
    PlayerData::resetState();
    engine::log::Capture cap;
    EXPECT_EQ(PlayerSaveFile::read(file, now), Read::damaged);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"more than an int holds"}));

    // An item counter so close to its limit that the bag's goods would take it past.
    setGame();
    store.m_maxIdx = playerMaterialManager::kIndexLimit - 1;
    const Bytes crowded = PlayerSaveFile::write(now);
    PlayerData::resetState();
    {
        engine::log::Capture lines;
        EXPECT_EQ(PlayerSaveFile::read(crowded, now), Read::damaged);
        EXPECT_TRUE(lines.has(engine::log::Level::error, {"leaves no room for the 2 goods of the bag"}));
    }

    // A game clock before day 1, or so late that it would soon run past the int limit.
    for (int32_t time : {-5, TimeUnit::kLatestGameTime + 1}) {
        setGame();
        TimeUnit::GameTime.AllTime(time);
        const Bytes late = PlayerSaveFile::write(now);
        PlayerData::resetState();
        engine::log::Capture lines;
        EXPECT_EQ(PlayerSaveFile::read(late, now), Read::damaged) << time;
        EXPECT_TRUE(lines.has(engine::log::Level::error, {"game time"})) << time;
    }
}

TEST_F(SaveFileFaults, ARefusedLoadLeavesNoTrace) {
    setGame();
    Bytes cut = PlayerSaveFile::write(now);
    cut.resize(cut.size() - 30);  // past the bag record, inside the tail groups

    PlayerData::init();  // the game that runs on
    auto drain = PlayerData::m_powerCostTimeCounter;
    ASSERT_TRUE(drain);
    frames(30);
    const float ran = drain->mTime;
    ASSERT_GT(ran, 0);
    events.clear();
    ASSERT_EQ(PlayerSaveFile::read(cut, now), Read::damaged);
    EXPECT_TRUE(events.empty()) << events.size() << " changes told for a state thrown away";
    EXPECT_EQ(std::count(clock->m_timeCountEvents.begin(), clock->m_timeCountEvents.end(), drain), 1);
    EXPECT_EQ(drain->mTime, ran);
    EXPECT_EQ(PlayerData::m_powerCostTimeCounter, drain);
    frames(2);
    EXPECT_TRUE(clock->hasTimeCount(drain));
}

}  // namespace
