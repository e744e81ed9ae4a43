// A teammate's own file: the record reads back as written (likability and its level too), a cut, altered
// or foreign file is refused whole, and a damaged file is set aside while the teammate starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "actors/teammates/TeammateFixture.h"
#include "engine/io/Files.h"
#include "state/ItemAttr.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/CaseName.h"
#include "support/OlderGraph.h"

namespace {

namespace fs = std::filesystem;

// The tests cover the record in two layers: first toBytes() and fromBytes() on plain bytes, then
// Mia's file as the teammate object reads and writes it. This record is the valid starting point,
// with different values in its number fields so that mixed-up ones would show, and -1 for an empty
// slot. Coming back to a saved game is played by saveToFile(), TeammateManager::clear(), a frame
// and makeMia(), after which data belongs to the new object. A test that wants a bad or older file
// writes it before that makeMia().
TeammateSerizlizaData aRecord() {
    TeammateSerizlizaData r;
    r.m_curHp = 37;
    r.m_curPower = 12;
    r.m_curUsedWeaponIdx = 5;
    r.m_curUsedEquip = {7, -1, 9, -1, 11};
    r.m_lastRewardDay = 4;
    r.m_likability = 63.5f;
    r.m_likabilityLevel = kro::LikabilityLevel_2;
    return r;
}

TEST(TeammateFile, ARecordReadsBackAsWritten) {
    const auto bytes = aRecord().toBytes();
    ASSERT_TRUE(bytes.has_value());
    const auto back = TeammateSerizlizaData::fromBytes(*bytes, "test");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, aRecord());
}

// The cuts run from the empty file to one byte short. A byte too many is refused as well, so the
// reader has to use up the input exactly.
TEST(TeammateFile, EveryCutOfAFileIsRefused) {
    const auto bytes = *aRecord().toBytes();
    engine::log::Capture cap;
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(TeammateSerizlizaData::fromBytes(cut, "cut").has_value()) << n << " bytes";
    }
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(TeammateSerizlizaData::fromBytes(longer, "longer").has_value());
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"cut"}));
}

// The lambdas in the table capture nothing, which lets them convert to this plain function
// pointer.
struct Damage {
    const char* name;
    void (*alter)(TeammateSerizlizaData&);
};

class TeammateFileValues : public ::testing::TestWithParam<Damage> {};

TEST_P(TeammateFileValues, AreRefusedWhole) {
    auto r = aRecord();
    GetParam().alter(r);
    const auto bytes = r.toBytes();
    // Writing takes the bad value without complaint, so the refusal below comes from the reader's
    // check of the values and not from damaged bytes.
    ASSERT_TRUE(bytes.has_value());
    engine::log::Capture cap;
    EXPECT_FALSE(TeammateSerizlizaData::fromBytes(*bytes, "altered").has_value());
}

// -1 means none for weapon and equipment, so their first bad value is -2, while HP, power and day
// are bad from -1. NaN needs a case of its own: it compares false with any bound, so a check for
// too small or too large alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeammateFileValues,
    ::testing::Values(Damage{"NegativeHp", [](TeammateSerizlizaData& r) { r.m_curHp = -1; }},
                      Damage{"NegativePower", [](TeammateSerizlizaData& r) { r.m_curPower = -3; }},
                      Damage{"WeaponBelowNone", [](TeammateSerizlizaData& r) { r.m_curUsedWeaponIdx = -2; }},
                      Damage{"EquipmentBelowNone", [](TeammateSerizlizaData& r) { r.m_curUsedEquip[3] = -7; }},
                      Damage{"NegativeRewardDay", [](TeammateSerizlizaData& r) { r.m_lastRewardDay = -1; }},
                      Damage{"NoSuchLevel", [](TeammateSerizlizaData& r) { r.m_likabilityLevel = 60; }},
                      Damage{
                          "LikabilityNotANumber",
                          [](TeammateSerizlizaData& r) { r.m_likability = std::numeric_limits<float>::quiet_NaN(); }},
                      Damage{"LikabilityHuge", [](TeammateSerizlizaData& r) { r.m_likability = 1e9f; }}),
    testing_support::caseName);

class TeammateFileOnDisk : public testing_support::TeammateFixture {};

TEST_F(TeammateFileOnDisk, ATeammateWithoutAFileStartsFullWithANewBaseWeaponInUse) {
    makeMia();
    EXPECT_EQ(data->getCurHp(), data->getMaxHp());
    EXPECT_EQ(data->getCurPower(), data->getMaxPower());
    // The reward day starts at today, not at 0.
    EXPECT_EQ(data->getLastGetRewaedDay(), TimeUnit::getSurviverDay());
    auto weapon = std::dynamic_pointer_cast<Weapon>(
        playerMaterialManager::Intance().getMaterialById(data->getCurUsedWeaponIdx()));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->m_matIdx, data->m_baseWeapon);
    EXPECT_TRUE(weapon->m_curAttr.m_isUsed);
    EXPECT_FALSE(fs::exists(miaFile())) << "nothing is written until a save";
}

TEST_F(TeammateFileOnDisk, HpGearRewardDayLikabilityAndLevelComeBackWithTheNextObject) {
    makeMia();
    data->addCurHp(-30);
    data->setCurUsedEquipIdx(1, 42);
    data->setLastGetRewardDay(3);
    data->m_likabilityLevel = kro::LikabilityLevel_2;
    data->m_likability = 61;
    ASSERT_TRUE(data->saveToFile());
    // Copied after the save and before clear(), since data points at another object once makeMia()
    // has run again.
    const TeammateSerizlizaData saved = data->m_serializData;

    TeammateManager::clear();
    frames(1);
    makeMia();
    EXPECT_EQ(data->m_serializData, saved);
    // Likability and its level are also fields of the teammate itself, so they are checked there
    // as well as in the record: a load has to fill both.
    EXPECT_EQ(data->getLikability(), 61);
    EXPECT_EQ(data->m_likabilityLevel, kro::LikabilityLevel_2);
}

TEST_F(TeammateFileOnDisk, ARecordSavedWithRewardDayZeroIsWrittenWithToday) {
    makeMia();
    // 0 does not reach the file: the save puts the current day in its place.
    data->setLastGetRewardDay(0);
    ASSERT_TRUE(data->saveToFile());
    const auto back = TeammateSerizlizaData::fromBytes(*engine::files::readBytes(miaFile()), "test");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_lastRewardDay, TimeUnit::getSurviverDay());
}

// Too much is cut down, not refused: 500 HP become 80 and 90 power become 60, while a negative
// value costs the whole record. The reader of the bytes does not know the template's maxima, so
// the cut happens when the teammate loads.
TEST_F(TeammateFileOnDisk, HpAndPowerAboveTheMaximumComeBackAtTheMaximum) {
    auto r = aRecord();
    r.m_curHp = 500;  // Mia's template: 80 HP, 60 power
    r.m_curPower = 90;
    ASSERT_TRUE(engine::files::writeBytes(miaFile(), *r.toBytes()));
    makeMia();
    EXPECT_EQ(data->getCurHp(), 80);
    EXPECT_EQ(data->getCurPower(), 60);
    EXPECT_EQ(data->getLastGetRewaedDay(), 4) << "the rest of the record is read as written";
}

TEST_F(TeammateFileOnDisk, ADamagedFileIsSetAsideAndTheTeammateStartsAfresh) {
    auto bytes = *aRecord().toBytes();
    // Three bytes off the end are enough for the whole record to be refused; no part of it is
    // used.
    bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(engine::files::writeBytes(miaFile(), bytes));
    makeMia();
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"Mia.dat", "set aside"}));
    EXPECT_FALSE(fs::exists(miaFile()));
    // concat() adds to the name without a separator, so the bytes are looked for in Mia.dat.bad.
    EXPECT_EQ(engine::files::readBytes(fs::path(miaFile()).concat(".bad")), bytes) << "the bad bytes are kept";
    EXPECT_EQ(data->getCurHp(), data->getMaxHp()) << "a fresh record, nothing of the damaged one";
    // Had the record been taken in part, she would hold the 5 from aRecord().
    EXPECT_NE(data->getCurUsedWeaponIdx(), aRecord().m_curUsedWeaponIdx);
}

// A refused file does not give her a new weapon each time while the old one stays in the store, in use
// by nobody: she takes back the one she held, and gear nobody holds is freed.
TEST_F(TeammateFileOnDisk, ARefusedFileGivesBackTheWeaponSheHeldInsteadOfANewOne) {
    makeMia();
    const int32_t held = data->getCurUsedWeaponIdx();
    // A value of -1 would mean that she holds nothing, and the comparisons below would then prove
    // nothing.
    ASSERT_GE(held, 0);
    auto& store = playerMaterialManager::Intance();
    // A second base weapon, marked as in use though no record names it. It has to be freed but
    // stay in the store, so the number of weapons includes it before and after.
    auto stray = std::dynamic_pointer_cast<Weapon>(store.createMaterial(data->m_baseWeapon));
    ASSERT_NE(stray, nullptr);
    stray->m_curAttr.m_isUsed = true;  // worn by a record that is gone too
    store.AddMaterial(*stray);
    const auto weapons = [&store, this] { return store.getMaterialNumByMaterialDataIdx(data->m_baseWeapon); };
    const int32_t before = weapons();
    for (int round = 0; round < 3; ++round) {
        // Each round saves a good file first and then spoils it with one bit in the last byte, so
        // all three loads meet a refused file. A new weapon per refusal would raise the count by
        // one each round.
        ASSERT_TRUE(data->saveToFile());
        auto bytes = *engine::files::readBytes(miaFile());
        bytes.back() ^= 0x40;
        ASSERT_TRUE(engine::files::writeBytes(miaFile(), bytes));
        TeammateManager::clear();
        frames(1);
        makeMia();
        EXPECT_EQ(data->getCurUsedWeaponIdx(), held) << "round " << round;
        EXPECT_EQ(weapons(), before) << "round " << round;
    }
    int32_t inUse = 0;
    for (const auto& item : store.m_allMaterials)
        if (const ItemAttr* attr = ItemAttr::of(*item); attr && attr->m_isUsed) ++inUse;
    // The held weapon and the stray were both marked before. The count of 1 shows that the stray
    // lost its mark and hers did not.
    EXPECT_EQ(inUse, 1) << "only the weapon she holds";
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"free in the store again"}));
}

// Mia's file as the game writes it, against every cut and every byte flipped: each is refused (the
// record's own bounds alone let a third of the flips through). A file written before the integrity check
// (format version 1) still loads.
TEST_F(TeammateFileOnDisk, EveryCutAndFlipOfAWrittenFileIsRefusedAndOlderFilesStillLoad) {
    makeMia();
    // Moves the record away from a fresh one. Otherwise an older file that was refused at the end
    // would leave the same values as one that loaded.
    data->addCurHp(-30);
    data->m_likability = 61;
    ASSERT_TRUE(data->saveToFile());
    const std::vector<uint8_t> bytes = *engine::files::readBytes(miaFile());
    const TeammateSerizlizaData saved = data->m_serializData;
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> flipped = bytes;
        // One bit per byte, moving along with the position: byte 0 has bit 0 flipped and byte 9
        // has bit 1, so all eight places in a byte get their turn.
        flipped[at] ^= static_cast<uint8_t>(1u << (at % 8));
        EXPECT_FALSE(TeammateSerizlizaData::fromBytes(flipped, "Mia.dat")) << "byte " << at;
        // The cut keeps the bytes before this position, so the first round tries an empty file.
        EXPECT_FALSE(TeammateSerizlizaData::fromBytes(std::span(bytes).first(at), "Mia.dat")) << "cut at " << at;
    }

    const std::vector<uint8_t> older = testing_support::olderGraph(bytes);
    ASSERT_TRUE(engine::files::writeBytes(miaFile(), older));
    TeammateManager::clear();
    frames(1);
    makeMia();
    // Equal records show that the older form was read in full; a refusal would have brought full
    // HP.
    EXPECT_EQ(data->m_serializData, saved);
}

}  // namespace
