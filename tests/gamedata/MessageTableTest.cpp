// The message table: the first text of a key stays on add, set replaces it, lookups survive the table
// growing, and texts read from the table can be put back into it.
#include <gtest/gtest.h>

#include <string>

#include "data/MessageTable.h"

using kro::Common::MessageTable;

namespace {

TEST(MessageTable, KeepsTheFirstTextOnAddAndTheLastOnSet) {
    MessageTable t;
    EXPECT_FALSE(t.find("gold"));
    EXPECT_TRUE(t.add("gold", "Gold"));
    EXPECT_FALSE(t.add("gold", "Coins"));
    EXPECT_EQ(t.find("gold"), "Gold");
    t.set("gold", "Coins");
    EXPECT_EQ(t.find("gold"), "Coins");
    EXPECT_TRUE(t.add("", ""));
    EXPECT_EQ(t.find(""), "");
    EXPECT_FALSE(t.find("gol"));
    EXPECT_EQ(t.size(), 2u);
    t.clear();
    EXPECT_TRUE(t.empty());
    EXPECT_FALSE(t.find("gold"));
}

TEST(MessageTable, FindsEveryEntryAfterGrowingAndTakesItsOwnTextsBack) {
    MessageTable t;
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(t.add("key_" + std::to_string(i), "text " + std::to_string(i)));
    t.reserve(700);  // a room made while entries are in it puts them back
    for (int i = 600; i < 1000; ++i) ASSERT_TRUE(t.add("key_" + std::to_string(i), "text " + std::to_string(i)));
    t.reserve(10);  // less than it holds changes nothing
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(t.find("key_" + std::to_string(i)), "text " + std::to_string(i)) << i;
    EXPECT_FALSE(t.add("key_650", "again"));
    // Views into the table's own buffer, which grows while they are copied in.
    for (int i = 0; i < 50; ++i) {
        const std::string key = "copy_" + std::to_string(i);
        t.add(key, *t.find("key_" + std::to_string(i)));
        t.set("key_" + std::to_string(i), *t.find("key_" + std::to_string(999 - i)));
    }
    EXPECT_EQ(t.find("copy_7"), "text 7");
    EXPECT_EQ(t.find("key_7"), "text 992");
    EXPECT_EQ(t.size(), 1050u);
}

TEST(MessageTable, EqualsATableWithTheSameEntriesInAnyOrder) {
    const MessageTable a{{"gold", "Gold"}, {"wood", "Wood"}};
    EXPECT_EQ(a, (MessageTable{{"wood", "Wood"}, {"gold", "Gold"}}));
    EXPECT_NE(a, (MessageTable{{"wood", "Wood"}, {"gold", "Coins"}}));
    EXPECT_NE(a, (MessageTable{{"wood", "Wood"}}));
    MessageTable merged{{"gold", "Coins"}};
    merged.addAll(a);
    EXPECT_EQ(merged, (MessageTable{{"gold", "Coins"}, {"wood", "Wood"}}));
}

}  // namespace
