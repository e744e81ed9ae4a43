// A teammate's own file: the record reads back as written (likability and its level too), a cut, altered
// or foreign file is refused whole, and a damaged file is set aside while the teammate starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "actors/teammates/TeammateFixture.h"
#include "engine/io/Files.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;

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

struct Damage {
    const char* name;
    void (*alter)(TeammateSerizlizaData&);
};

class TeammateFileValues : public ::testing::TestWithParam<Damage> {};

TEST_P(TeammateFileValues, AreRefusedWhole) {
    auto r = aRecord();
    GetParam().alter(r);
    const auto bytes = r.toBytes();
    ASSERT_TRUE(bytes.has_value());
    engine::log::Capture cap;
    EXPECT_FALSE(TeammateSerizlizaData::fromBytes(*bytes, "altered").has_value());
}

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
    const TeammateSerizlizaData saved = data->m_serializData;

    TeammateManager::clear();
    frames(1);
    makeMia();
    EXPECT_EQ(data->m_serializData, saved);
    EXPECT_EQ(data->getLikability(), 61);
    EXPECT_EQ(data->m_likabilityLevel, kro::LikabilityLevel_2);
}

TEST_F(TeammateFileOnDisk, ARecordSavedWithRewardDayZeroIsWrittenWithToday) {
    makeMia();
    data->setLastGetRewardDay(0);
    ASSERT_TRUE(data->saveToFile());
    const auto back = TeammateSerizlizaData::fromBytes(*engine::files::readBytes(miaFile()), "test");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->m_lastRewardDay, TimeUnit::getSurviverDay());
}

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
    bytes.resize(bytes.size() - 3);
    ASSERT_TRUE(engine::files::writeBytes(miaFile(), bytes));
    makeMia();
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"Mia.dat", "set aside"}));
    EXPECT_FALSE(fs::exists(miaFile()));
    EXPECT_EQ(engine::files::readBytes(fs::path(miaFile()).concat(".bad")), bytes) << "the bad bytes are kept";
    EXPECT_EQ(data->getCurHp(), data->getMaxHp()) << "a fresh record, nothing of the damaged one";
    EXPECT_NE(data->getCurUsedWeaponIdx(), aRecord().m_curUsedWeaponIdx);
}

}  // namespace
