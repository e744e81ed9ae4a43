/*
 * Checks that records made in a MaterialDataArena stay whole for as long as they are held, and
 * that the raw pieces from allocate are aligned and do not overlap. The first test gives up its
 * own arena pointer and half of the records, then reads the rest.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "data/MaterialDataArena.h"
#include "data/MaterialDataClass.h"
#include "data/WeaponData.h"

using namespace kro::Common;

namespace {

TEST(MaterialDataArena, RecordsOutliveTheReadThatMadeThemAcrossBlocks) {
    auto arena = std::make_shared<MaterialDataArena>();
    std::vector<std::shared_ptr<MaterialData>> records;
    for (int32_t id = 0; id < 500; ++id) {  // far more than one block holds
        auto record = newMaterialData(MaterialDataClass::weapon, arena);
        record->m_Id = id;
        record->m_Name = "a name past the short string size " + std::to_string(id);
        records.push_back(std::move(record));
    }
    // From here on only the records can keep the arena's memory alive.
    arena.reset();
    records.erase(records.begin(), records.begin() + 250);  // the others keep the blocks
    for (size_t i = 0; i < records.size(); ++i) {
        // Entry i was made with id i + 250, as the first 250 are gone: entry 0 has id 250 and
        // entry 249 has id 499.
        EXPECT_EQ(records[i]->m_Id, static_cast<int32_t>(i + 250));
        EXPECT_EQ(materialDataClassOf(*records[i]), MaterialDataClass::weapon);
        EXPECT_EQ(records[i]->m_Name, "a name past the short string size " + std::to_string(i + 250));
    }
}

TEST(MaterialDataArena, PiecesAreAlignedApartAndALargeOneGetsItsOwnBlock) {
    MaterialDataArena arena;
    auto* small = static_cast<std::byte*>(arena.allocate(3, 1));
    auto* aligned = static_cast<std::byte*>(arena.allocate(16, 8));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 8, 0u);
    EXPECT_GE(aligned, small + 3);
    auto* large = static_cast<std::byte*>(arena.allocate(100'000, 8));
    std::memset(large, 1, 100'000);  // all of it is there
    auto* after = static_cast<std::byte*>(arena.allocate(8, 8));
    // The new piece may come from either block, but it must not start inside the large one.
    EXPECT_TRUE(after < large || after >= large + 100'000);
}

}  // namespace
