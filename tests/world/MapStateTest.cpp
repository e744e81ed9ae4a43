// The map state and the map root: the state file's round trip and its refusals, identities, the cache
// of visited maps, the monsters' lives and hours, the task markers, and what the map root sets up on
// its first frame.
#include <gtest/gtest.h>

#include <cereal/types/memory.hpp>
#include <cereal/types/vector.hpp>
#include <filesystem>
#include <fstream>

#include "actors/monsters/Monster.h"
#include "framework/FileUtilsGraph.h"
#include "state/TaskChangedEvent.h"
#include "story/CinemaTrigger.h"
#include "story/TaskTrigger.h"
#include "support/OlderGraph.h"
#include "support/PlayLayer.h"
#include "world/CollectArea.h"
#include "world/MapOpenListener.h"
#include "world/SaveMapDataTrigger.h"
#include "world/WorldTest.h"
#include "world/collectPawn.h"
#include "world/headOverMsgTrigger.h"

namespace {

using kro::Global;

// The arguments follow the record's field order: identity, delay before it returns, dead flag,
// time of death in seconds.
std::shared_ptr<MonsterData> monster(int32_t uuid, float delta, bool dead, double when) {
    auto m = std::make_shared<MonsterData>();
    *m = MonsterData{uuid, delta, dead, when};
    return m;
}

// A spot's record with m_existTime left at its default. The 12.5 is exact as a float, so a round
// trip can be compared without a tolerance.
std::shared_ptr<CollectData> spot(int32_t uuid, bool collected, double when, int32_t maxNum, int32_t curNum) {
    auto c = std::make_shared<CollectData>();
    c->m_uuid = uuid;
    c->m_isCollected = collected;
    c->m_lastCollectedTime = when;
    c->m_existTimeCount = 12.5f;
    c->m_maxNum = maxNum;
    c->m_curNum = curNum;
    return c;
}

MapData sample() {
    MapData d;
    // The times carry a fraction on top of 1.7e9, which a double holds exactly and a float, whose
    // steps are 128 wide there, does not. A time narrowed on its way through the file fails the
    // comparison.
    d.m_monsterData = {monster(3, 300, true, 1.7e9 + 0.25), monster(4, 0, false, 0)};
    d.m_CollectData = {spot(10, true, 1.7e9 + 0.5, -1, -1), spot(11, false, 0, 3, 2)};
    d.m_unenableCinemaTriggerIdxs = {20};
    // The repeated 21 must come back twice. The four lists hold different numbers, so a list read
    // into the wrong field shows up.
    d.m_unenableTaskTriggerIdxs = {21, 21};
    d.m_unenableOverHeadTextTriggerIdxs = {22};
    d.m_unEnableSaveMapTriggerIdxs = {23};
    return d;
}

// The same layout as MapData with another version, or with a null record: what a hand-edited or
// future file may hold.
struct OtherFile {
    int32_t version = MapData::kFormatVersion;
    std::vector<std::shared_ptr<MonsterData>> monsters;
    template <class Archive>
    void serialize(Archive& ar) {
        std::vector<std::shared_ptr<CollectData>> spots;
        std::vector<int32_t> none;
        // The order is the file's layout: version, monsters, spots, then four identity lists. An
        // empty vector still writes its length, so each field keeps its place.
        ar(version, monsters, spots, none, none, none, none);
    }
};

std::vector<uint8_t> otherFile(int32_t version, std::shared_ptr<MonsterData> record) {
    // A null record still makes a list of one element, not an empty list, so the reader meets a
    // null entry.
    OtherFile f{version, {std::move(record)}};
    return kro::FileUtils::SerializeBinary(f).value();
}

// The base fixture supplies the engine, the controller, the captured log and the clock; this class
// adds ways to put bytes in the save folder and to get a map root, either from a prefab or made
// bare in code.
class MapStateTest : public testing_support::WorldTest {
protected:
    std::string file(const char* name) const { return Global::mCurSavePath + name; }
    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the file is complete before the caller loads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    MapScript* loadMap(const char* name) {
        // Null when the prefab gives no object, so a test checks the result before it uses the
        // map.
        auto* o = eng.instantiate(std::string("Prefabs/map/") + name);
        return o ? o->getComponent<MapScript>() : nullptr;
    }
    // A map root made in code, for monsters placed by the test.
    MapScript* bareMap() {
        // The state object exists as soon as the component is added: tests put records into
        // m_mapData before they run a frame.
        auto* root = eng.createObject("TestMap");
        auto* map = root->addComponent<MapScript>();
        map->m_savedFileName = "TestMap.dat";
        return map;
    }
    // The record and the hours are filled in before a frame runs, because the monster is matched
    // with the map's state, and its hours are judged, in the frames that follow. An hour bound of
    // -1 is unset.
    Monster* addMonster(MapScript& map, int32_t uuid, float delta, int32_t up, int32_t down) {
        auto* o = eng.createObject("monster", &map.gameObject());
        auto* m = o->addComponent<Monster>();
        m->m_mapLogic.reset(&map);  // a map template's monster hears it from the root as it is built
        m->m_md->m_uuid = uuid;
        m->m_md->m_flushDelta = delta;
        m->m_showTimeLimiteUp = up;
        m->m_showTimeLimiteDown = down;
        return m;
    }
    // Game time is counted in seconds, so 17 becomes 61200.
    static void atHour(int32_t h) { TimeUnit::GameTime.AllTime(h * 3600); }
};

TEST_F(MapStateTest, TheStateFileReadsBackWhatWasWritten) {
    // Writing and reading go through a real file, and the two states are then compared field by
    // field; the records are shared pointers, so comparing the vectors themselves would only
    // compare addresses.
    const MapData written = sample();
    ASSERT_TRUE(written.saveToFile(file("CaveOut.dat")));
    auto read = MapData::loadFromFile(file("CaveOut.dat"));
    ASSERT_EQ(read->m_monsterData.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &a = *written.m_monsterData[i], &b = *read->m_monsterData[i];
        // Tying the fields compares them all in one go, with exact equality even for the float and
        // the double.
        EXPECT_EQ(std::tie(a.m_uuid, a.m_flushDelta, a.m_isDie, a.m_dieTime),
                  std::tie(b.m_uuid, b.m_flushDelta, b.m_isDie, b.m_dieTime));
    }
    ASSERT_EQ(read->m_CollectData.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto &a = *written.m_CollectData[i], &b = *read->m_CollectData[i];
        EXPECT_EQ(std::tie(a.m_uuid, a.m_isCollected, a.m_lastCollectedTime, a.m_existTime, a.m_existTimeCount,
                           a.m_maxNum, a.m_curNum),
                  std::tie(b.m_uuid, b.m_isCollected, b.m_lastCollectedTime, b.m_existTime, b.m_existTimeCount,
                           b.m_maxNum, b.m_curNum));
    }
    EXPECT_EQ(read->m_unenableCinemaTriggerIdxs, written.m_unenableCinemaTriggerIdxs);
    EXPECT_EQ(read->m_unenableTaskTriggerIdxs, written.m_unenableTaskTriggerIdxs);
    EXPECT_EQ(read->m_unenableOverHeadTextTriggerIdxs, written.m_unenableOverHeadTextTriggerIdxs);
    EXPECT_EQ(read->m_unEnableSaveMapTriggerIdxs, written.m_unEnableSaveMapTriggerIdxs);
    EXPECT_TRUE(MapData::loadFromFile(file("Missing.dat"))->m_monsterData.empty()) << "no file: a fresh state";
}

// The bytes come from a function, not a stored vector, so nothing is serialized while the cases
// are being registered; each case builds its bytes inside its own test.
struct DamageCase {
    const char* name;
    std::vector<uint8_t> (*bytes)();
};

class MapStateDamage : public MapStateTest, public ::testing::WithParamInterface<DamageCase> {};

// Whatever the damage, loading must still return a usable, empty state, and the file must be moved
// to the same name with .bad added, so that the next save does not overwrite its bytes.
TEST_P(MapStateDamage, ADamagedFileGivesAFreshStateAndIsSetAside) {
    const std::string path = file("CaveOutSide.dat");
    const std::vector<uint8_t> bad = GetParam().bytes();
    writeBytes(path, bad);
    auto state = MapData::loadFromFile(path);
    EXPECT_TRUE(state->m_monsterData.empty());
    EXPECT_TRUE(state->m_CollectData.empty());
    EXPECT_TRUE(state->m_unenableTaskTriggerIdxs.empty());
    // The original name is free again, so a later load finds no file and starts fresh without a
    // second warning.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(kro::FileUtils::getFileBinaryData(path + ".bad").value_or(std::vector<uint8_t>{}), bad)
        << "the bad bytes are kept";
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"CaveOutSide.dat", "set aside"}));
}

// The last three cases are well-formed graphs. NullRecord and RecordWithoutIdentity also carry the
// current version, so the version number cannot tell them from a good file; what gives them away
// is the record, null in one and with identity -1 in the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapStateDamage,
    ::testing::Values(DamageCase{"Cut",
                                 [] {
                                     auto b = sample().toBytes().value();
                                     // Everything up to the last three bytes is as written, so the
                                     // start of the file looks right and only its end is missing.
                                     b.resize(b.size() - 3);
                                     return b;
                                 }},
                      DamageCase{"TrailingBytes",
                                 [] {
                                     auto b = sample().toBytes().value();
                                     // The state itself is whole here. A reader that stopped after
                                     // the last field would accept it, so the load must also
                                     // notice that bytes are left over.
                                     b.push_back(0);
                                     return b;
                                 }},
                      DamageCase{"NotAMapState",
                                 [] { return std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'm', 'a', 'p'}; }},
                      DamageCase{"Empty", [] { return std::vector<uint8_t>{}; }},
                      DamageCase{"OtherVersion", [] { return otherFile(2, monster(1, 0, false, 0)); }},
                      DamageCase{"NullRecord", [] { return otherFile(MapData::kFormatVersion, nullptr); }},
                      DamageCase{"RecordWithoutIdentity",
                                 [] { return otherFile(MapData::kFormatVersion, monster(-1, 0, true, 5)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Three targets cannot be written: a path that treats a file as a folder, a path that is itself a
// folder, and an empty path. Each must return false, not throw, and the good file saved first must
// keep its bytes.
TEST_F(MapStateTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
    const MapData state = sample();
    ASSERT_TRUE(state.saveToFile(file("CaveOut.dat")));
    const auto before = kro::FileUtils::getFileBinaryData(file("CaveOut.dat")).value();
    EXPECT_FALSE(state.saveToFile(file("CaveOut.dat") + "/x.dat"));  // below a file
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"could not be written"}));
    std::filesystem::create_directories(file("Locked.dat"));  // a folder where the file should go
    EXPECT_FALSE(state.saveToFile(file("Locked.dat")));
    EXPECT_FALSE(state.saveToFile(""));
    EXPECT_EQ(kro::FileUtils::getFileBinaryData(file("CaveOut.dat")).value(), before);
}

// The value -1 means no identity: looking it up finds nothing, marking it does nothing, and it
// always reads as enabled. Otherwise one unnumbered trigger that had fired would switch off all
// the others.
TEST_F(MapStateTest, UnsetIdentitiesAreNeverMarkedNorFoundAndMarksFollowTheirRules) {
    MapData d;
    d.m_monsterData.push_back(monster(5, 0, true, 0));
    EXPECT_EQ(d.getMonsterData(5), d.m_monsterData[0]);
    EXPECT_EQ(d.getMonsterData(-1), nullptr);
    d.setTaskTriggerInvalid(-1);
    d.setCinemaTriggerUnavaiable(-1);
    EXPECT_TRUE(d.isTaskTriggerEnable(-1));
    EXPECT_TRUE(d.isEnableCinemaTrigger(-1));
    EXPECT_TRUE(d.m_unenableTaskTriggerIdxs.empty());
    d.setTaskTriggerInvalid(8);
    d.setTaskTriggerInvalid(8);
    // Task triggers are appended on every mark, duplicates included, while cinema triggers below
    // are listed once. Both read as disabled after the first mark.
    EXPECT_EQ(d.m_unenableTaskTriggerIdxs, (std::vector<int32_t>{8, 8}));
    EXPECT_FALSE(d.isTaskTriggerEnable(8));
    d.setCinemaTriggerUnavaiable(9);
    d.setCinemaTriggerUnavaiable(9);
    EXPECT_EQ(d.m_unenableCinemaTriggerIdxs, (std::vector<int32_t>{9}));
    d.setOverHeadTextTriggerDisAble(4);
    d.setSaveMapTriggerDisAble(6);
    EXPECT_FALSE(d.isOverHeadTextTriggerEnable(4));
    EXPECT_FALSE(d.isSaveMapTriggerEnable(6));
    // Each kind has its own list: 4 was marked as a head message, which says nothing about a save
    // marker with the same number.
    EXPECT_TRUE(d.isSaveMapTriggerEnable(4));

    // Identity 1 is there twice, first not collected and then collected, so the flag tells which
    // of the two a lookup or a removal touched.
    d.m_CollectData = {spot(1, false, 0, -1, -1), spot(2, false, 0, -1, -1), spot(1, true, 0, -1, -1)};
    EXPECT_FALSE(d.getCollectDataByUUid(1)->m_isCollected) << "the first record of the identity";
    // Removing by identity takes out the first match only, so the second record with identity 1 is
    // now the one found.
    d.removeCollectData(1);
    EXPECT_TRUE(d.getCollectDataByUUid(1)->m_isCollected);
    d.removeCollectData(d.getCollectDataByUUid(2));
    // An unset identity and a null pointer remove nothing. Of three records, one went by identity
    // and one by pointer, which leaves one.
    d.removeCollectData(-1);
    d.removeCollectData(nullptr);
    ASSERT_EQ(d.m_CollectData.size(), 1u);

    MapScript* map = bareMap();
    addMonster(*map, -1, 0, -1, -1);
    // With two unset monsters, a lookup that accepted -1 would tie both to one record, and the
    // death of one would then count for the other.
    addMonster(*map, -1, 0, -1, -1);
    frames(1);
    EXPECT_TRUE(map->m_mapData->m_monsterData.empty()) << "unset monsters share no record";
}

// The authoring step that numbers a map's saved objects: unset ones get the next free identities kind
// after kind (cinema triggers, spots, head messages, task triggers, save markers, monsters, spot
// groups), each kind in walk order; set ones keep theirs; a lone save marker is not numbered.
TEST_F(MapStateTest, IdentitiesAreGivenKindAfterKindAndClearedAgain) {
    // The objects are added in an order unlike the numbering order, so the expected numbers show
    // that the kind decides first and the place in the tree second.
    MapScript* map = bareMap();
    auto add = [&](const char* name, engine::GameObject* parent = nullptr) {
        return eng.createObject(name, parent ? parent : &map->gameObject());
    };
    engine::GameObject* group = add("group");
    auto* pawn = group->addComponent<collectPawn>();
    auto* inGroup = add("inGroup", group)->addComponent<CollectArea>();
    auto* wolf = add("wolf")->addComponent<Monster>();
    auto* talk = add("talk")->addComponent<headOverMsgTrigger>();
    auto* task = add("task")->addComponent<TaskTrigger>();
    auto* keep = add("keep")->addComponent<CinemaTrigger>();
    // This is the highest identity already set, so numbering starts at 8.
    keep->m_uuid = 7;
    auto* cinema = add("cinema")->addComponent<CinemaTrigger>();
    engine::GameObject* both = add("both");
    auto* marker = both->addComponent<SaveMapDataTrigger>();
    auto* bothTalk = both->addComponent<headOverMsgTrigger>();
    // Below the highest one, so it does not move the start of the numbering.
    bothTalk->m_uuid = 3;
    auto* lone = add("lone")->addComponent<SaveMapDataTrigger>();

    map->setUUID();
    EXPECT_EQ(keep->m_uuid, 7) << "a set identity never changes";
    EXPECT_EQ(cinema->m_uuid, 8);
    EXPECT_EQ(inGroup->m_uuid, 9);
    EXPECT_EQ(talk->m_uuid, 10);
    EXPECT_EQ(task->m_uuid, 11);
    EXPECT_EQ(marker->m_uuid, 12) << "the first unset one of an object with a set head message";
    EXPECT_EQ(bothTalk->m_uuid, 3);
    EXPECT_EQ(wolf->m_md->m_uuid, 13);
    EXPECT_EQ(pawn->m_uuid, 14);
    EXPECT_EQ(lone->m_uuid, -1) << "an object with only a save marker is not listed";
    // One past the last number given, which was 14: after numbering, the field holds the next free
    // identity.
    EXPECT_EQ(map->m_maxuuid, 15);

    std::vector<engine::GameObject*> listed;
    // Reset so that the walk alone sets it. The walk leaves the highest identity it meets, 14, not
    // the next free one.
    map->m_maxuuid = -1;
    map->setuuidWithChildren(map->gameObject(), listed);
    // The group, the spot in it, wolf, talk, task, keep, cinema and both make eight. An object
    // with two numbered components is listed once, and the lone marker is left out.
    EXPECT_EQ(listed.size(), 8u);
    EXPECT_EQ(listed.front(), &pawn->gameObject()) << "each object before its children";
    EXPECT_EQ(listed[1], &inGroup->gameObject());
    EXPECT_EQ(map->m_maxuuid, 14);

    map->clearUUID();
    for (int32_t id : {cinema->m_uuid, keep->m_uuid, inGroup->m_uuid, talk->m_uuid, task->m_uuid, wolf->m_md->m_uuid,
                       bothTalk->m_uuid})
        EXPECT_EQ(id, -1);
    EXPECT_EQ(marker->m_uuid, 12) << "save markers keep theirs";
    EXPECT_EQ(pawn->m_uuid, 14) << "and so do spot groups";
}

TEST_F(MapStateTest, AMapLoadedAgainBeforeHomeTakesItsStateFromTheCache) {
    writeBytes(file("CaveOutSide.dat"), sample().toBytes().value());
    MapScript* first = loadMap("CaveOutSide");
    ASSERT_NE(first, nullptr);
    // Holding the shared pointer lets the test check later that the second visit gets this very
    // object and not an equal copy.
    std::shared_ptr<MapData> state = first->m_mapData;
    EXPECT_EQ(state->m_monsterData.size(), 2u) << "the first visit reads the file";
    EXPECT_EQ(control->getMapDataByName("CaveOutSide.dat"), state);
    // Marked in memory only, and the file is removed below. When the second visit still knows 77,
    // it can only have it from the cache.
    state->setTaskTriggerInvalid(77);
    eng.destroy(&first->gameObject());
    // The frame lets the destruction take effect, so the first map root is gone before the second
    // is made.
    frames(1);
    std::filesystem::remove(file("CaveOutSide.dat"));
    MapScript* again = loadMap("CaveOutSide");
    EXPECT_EQ(again->m_mapData, state);
    EXPECT_FALSE(again->cheackTaskTriggerEnable(77));
    // Adding a state under a name already in the cache is refused with a log line and does not
    // replace the state. A replacement would cut the live map off from what later visits receive.
    control->addMapData("CaveOutSide.dat", std::make_shared<MapData>());
    EXPECT_EQ(control->getMapDataByName("CaveOutSide.dat"), state) << "a cached name keeps its state";
    EXPECT_NE(steps->sb.find("addMapData error : m_cachedMapData is ContainsKey CaveOutSide.dat"), std::string::npos);
    // The map writes the cached state, mark included, to the file that was removed above.
    ASSERT_TRUE(again->saveDataToFile());
    EXPECT_FALSE(MapData::loadFromFile(file("CaveOutSide.dat"))->isTaskTriggerEnable(77));
}

// The woods' state file as the game writes it, against every cut and every byte flipped: the integrity
// check refuses each one, where the object graph alone took most flips for a good file. A file written
// before the check (format version 1) still loads.
TEST_F(MapStateTest, EveryCutAndFlipOfAWrittenStateFileIsRefusedAndOlderFilesStillLoad) {
    MapScript* woods = loadMap("CaveOutSide");
    ASSERT_NE(woods, nullptr);
    // A mark and a leftover for spot 5 (goods 3, two of them) give the file content that the older
    // form can be checked for at the end.
    woods->m_mapData->setTaskTriggerInvalid(77);
    woods->m_mapData->setLeftover(5, {3}, {2});
    ASSERT_TRUE(woods->saveDataToFile());
    const std::vector<uint8_t> bytes = kro::FileUtils::getFileBinaryData(file("CaveOutSide.dat")).value();
    // The untouched bytes must load, or the refusals below would prove nothing.
    ASSERT_TRUE(MapData::fromBytes(bytes, "CaveOutSide.dat"));
    cap.clear();
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> flipped = bytes;
        // One bit changes in each byte, a different one from byte to byte: byte 0 flips bit 0,
        // byte 9 flips bit 1. The exclusive or always alters the byte, so no copy equals the
        // original.
        flipped[at] ^= static_cast<uint8_t>(1u << (at % 8));
        EXPECT_FALSE(MapData::fromBytes(flipped, "CaveOutSide.dat")) << "byte " << at;
        // The cut lengths run from 0, an empty input, to one byte short of the whole file.
        EXPECT_FALSE(MapData::fromBytes(std::span(bytes).first(at), "CaveOutSide.dat")) << "cut at " << at;
    }
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"CaveOutSide.dat", "integrity check"}));

    const std::vector<uint8_t> older = testing_support::olderGraph(bytes);
    writeBytes(file("CaveOutSide.dat"), older);
    const auto state = MapData::loadFromFile(file("CaveOutSide.dat"));
    EXPECT_FALSE(state->isTaskTriggerEnable(77));
    ASSERT_NE(state->getLeftover(5), nullptr);
    EXPECT_EQ(state->getLeftover(5)->m_materialNum, (std::vector<int32_t>{2}));
}

// One monster, its record and the hour at which the map opens. The expected active flag counts
// only when the monster is not destroyed.
struct MonsterCase {
    const char* name;
    float flushDelta;
    double secondsDead;  // < 0: alive
    int32_t up, down, hour;
    bool destroyed, active;
};

class MapMonsters : public MapStateTest, public ::testing::WithParamInterface<MonsterCase> {};

TEST_P(MapMonsters, AMonsterTakesItsRecordAndKeepsItsHours) {
    const auto& c = GetParam();
    // The clock is set before the map exists, because the hours are judged in the monster's first
    // frames.
    atHour(c.hour);
    MapScript* map = bareMap();
    if (c.secondsDead >= 0)
        map->m_mapData->m_monsterData.push_back(monster(7, c.flushDelta, true, MapScript::utcNow() - c.secondsDead));
    Monster* m = addMonster(*map, 7, c.flushDelta, c.up, c.down);
    // This reference turns null once the monster is destroyed, so the test can ask whether it
    // still lives without touching the raw pointer.
    engine::Ref<Monster> ref(m);
    frames(2);
    EXPECT_EQ(!ref, c.destroyed);
    if (c.destroyed) {
        EXPECT_TRUE(map->m_showLimiteByTimeMonster.empty()) << "a monster away for the visit has no hours";
        return;
    }
    EXPECT_EQ(m->gameObject().activeSelf(), c.active);
    // Exactly one record in either case: a monster without one adds its own, and a revived one
    // takes over the record already there instead of adding a second.
    ASSERT_EQ(map->m_mapData->m_monsterData.size(), 1u);
    EXPECT_EQ(map->m_mapData->m_monsterData[0], m->m_md) << "the monster and the state share the record";
    EXPECT_FALSE(m->m_md->m_isDie);
}

// A delay of 300 with 299.9 seconds passed is 0.1 short, so the monster stays away; at 300.5 it is
// back. A delay of 0 means no return. Both hour bounds are included: for 6 to 17, hour 17 shows
// and 18 does not. The range does not wrap, so for 20 to 4, hour 22 is past the upper bound and
// hidden. Death counts before hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapMonsters,
    ::testing::Values(MonsterCase{"AliveWithoutHours", 300, -1, -1, -1, 10, false, true},
                      MonsterCase{"DeadWithinItsDelayStaysAway", 300, 299.9, -1, -1, 10, true, false},
                      MonsterCase{"DeadPastItsDelayRevives", 300, 300.5, -1, -1, 10, false, true},
                      MonsterCase{"DeadWithoutADelayNeverReturns", 0, 1e6, -1, -1, 10, true, false},
                      MonsterCase{"DeadWithHoursStaysAwayAndOffTheList", 300, 10, 6, 17, 10, true, false},
                      MonsterCase{"InsideItsHours", 300, -1, 6, 17, 10, false, true},
                      MonsterCase{"AtItsLastHour", 300, -1, 6, 17, 17, false, true},
                      MonsterCase{"OutsideItsHours", 300, -1, 6, 17, 18, false, false},
                      MonsterCase{"HoursPastMidnightNeverShow", 300, -1, 20, 4, 22, false, false},
                      MonsterCase{"OneBoundUnsetAlwaysShows", 300, -1, -1, 4, 22, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapStateTest, MonstersWithHoursComeAndGoWithTheClock) {
    atHour(17);
    MapScript* map = bareMap();
    Monster* m = addMonster(*map, 1, 0, 6, 17);
    frames(2);
    ASSERT_EQ(map->m_showLimiteByTimeMonster.size(), 1u);
    EXPECT_TRUE(m->gameObject().activeSelf());
    clock->resumeGameTime();
    // One real second is one game minute, and the extra 0.1 carries the clock clear of the hour.
    // The map reacts by itself here.
    seconds(60.1f);  // 60 game minutes: 18:00
    EXPECT_FALSE(m->gameObject().activeSelf());
    atHour(6);
    // Called directly after the clock is set, so the new hour is applied at once without a frame.
    map->updateTimeLimiteMonsterShow();
    EXPECT_TRUE(m->gameObject().activeSelf());
}

TEST_F(MapStateTest, TaskMarkersAreReplacedOnEveryTaskChange) {
    kro::Common::TaskData main;
    main.m_Id = 901;
    // Only the first of these entries yields a marker: one without number signs is passed over,
    // and so is one whose object is not in the map. With Hank from the focused task that makes
    // two.
    main.m_tipPosInMap = "#bench_mechanics#,campfire,#no_such_object#";
    kro::Common::TaskData side;
    side.m_Id = 902;
    side.m_tipPosInMap = "#Hank#";
    kro::Common::GameData::m_taskData[901] = main;
    kro::Common::GameData::m_taskData[902] = side;
    PlayerData::curActivedMainTaskIdx = 901;
    PlayerData::m_curFocusNormalTaskIdx = 902;
    MapScript* map = loadMap("CaveOut");
    frames(2);
    ASSERT_EQ(map->m_taskTipList.size(), 2u);
    engine::GameObject* bench = map->gameObject().find("bench_mechanics");
    // The main task's markers come first in the list, then those of the focused task.
    engine::GameObject* tip = map->m_taskTipList[0].get();
    EXPECT_EQ(tip->parent(), &map->gameObject()) << "beside its object, not under it";
    EXPECT_EQ(tip->transform().position(), (bench->transform().position() + engine::Vec3{0, 1, 0}));
    engine::Ref<engine::GameObject> old(tip);
    // Two changes before a frame runs: each must clear the markers of the one before, or the list
    // would grow to four or six.
    TaskChangedEvent{}.send();
    TaskChangedEvent{}.send();
    frames(1);
    EXPECT_EQ(map->m_taskTipList.size(), 2u);
    EXPECT_FALSE(old);
    engine::GameObject* hank = map->gameObject().find("Hank");
    // A focused task's marker sits half a unit to the right and half a unit up, where the main
    // task's sits one unit straight up.
    EXPECT_EQ(map->m_taskTipList[1]->transform().position(),
              (hank->transform().position() + engine::Vec3{0.5f, 0.5f, 0}));
    PlayerData::curActivedMainTaskIdx = -1;
    PlayerData::m_curFocusNormalTaskIdx = -1;
    TaskChangedEvent{}.send();
    // With no task set, the list empties as soon as the event is sent, without a frame.
    EXPECT_TRUE(map->m_taskTipList.empty());
    // The task table is static and outlives this test, so it is emptied for the tests that follow.
    kro::Common::GameData::m_taskData.clear();
}

TEST_F(MapStateTest, TheFirstFrameSetsTheEdgesTheMusicAndTheDisplayName) {
    MapScript* map = loadMap("CaveOut");
    frames(1);
    // The four edges span 16 by 9 units around the origin.
    EXPECT_EQ(camera->m_minX, -8);
    EXPECT_EQ(camera->m_maxX, 8);
    EXPECT_EQ(camera->m_minY, -4.5f);
    EXPECT_EQ(camera->m_maxY, 4.5f);
    auto* music = kro::AudioManager::m_defaultPlayer.get();
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->path(), "audio/bgm_Stronghold");
    EXPECT_EQ(map->m_name, "key_bigmap_dx") << "no text table loaded: the key stands";
    // A map without a kind keeps the music that plays.
    MapScript* plain = bareMap();
    // The bare map gets its first frame too, so its setup has run and has left the player's clip
    // alone.
    frames(1);
    EXPECT_EQ(plain->m_mapType, MapType_none);
    EXPECT_EQ(music->clip()->path(), "audio/bgm_Stronghold");
}

TEST_F(MapStateTest, AMapOpenListenerActsOnItsOwnMapOnly) {
    auto* other = eng.createObject("bridge");
    other->setActive(false);
    auto* o = eng.createObject("listener");
    auto* l = o->addComponent<MapOpenListener>();
    l->m_foucsMap = "Jungle_04";
    l->m_action = MapOpenListener::MapOpenAction_activeOther;
    l->m_activedGameObject.reset(other);
    // The listener gets a frame before the first broadcast, so that it is in place to hear it.
    frames(1);
    auto opened = [](const char* map) {
        auto b = kro::DataBundle::getDefaultBundle();
        b->setValue("mapname", std::string(map));
        kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_MapOpen, std::move(b));
    };
    // The broadcast carries the whole prefab path while the listener holds only the map's name, so
    // the match has to allow for the folder in front.
    opened("Prefabs/map/Town_05");
    EXPECT_FALSE(other->activeSelf());
    opened("Prefabs/map/Jungle_04");
    EXPECT_TRUE(other->activeSelf());
    // Having acted, it stops listening; with this action its own object stays.
    EXPECT_FALSE(l->isListener);
    EXPECT_TRUE(o->activeSelf());

    unlock({"Prefabs/map/Jungle_04"});
    auto* gone = eng.createObject("gone");
    gone->addComponent<MapOpenListener>()->m_foucsMap = "Jungle_04";  // destroys itself by default
    engine::Ref<engine::GameObject> goneRef(gone);
    // No broadcast is sent here: the listener finds its map unlocked by itself, and the second
    // frame leaves time for the destruction.
    frames(2);
    EXPECT_FALSE(goneRef) << "its map was unlocked already: it acts on its first frame";
}

TEST_F(MapStateTest, ADamagedStateFileOfAMapStartsItAfresh) {
    // The same damage as above, now met through a map root: loading must still give a map, with an
    // empty state.
    writeBytes(file("CaveOut.dat"), {1, 2, 3, 4, 5});
    MapScript* map = loadMap("CaveOut");
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->m_mapData->m_monsterData.empty());
    EXPECT_TRUE(std::filesystem::exists(file("CaveOut.dat.bad")));
    // The fresh state goes into the cache like any other, so a later visit shares it.
    EXPECT_EQ(control->getMapDataByName("CaveOut.dat"), map->m_mapData);
}

}  // namespace
