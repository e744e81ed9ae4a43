// The entry reader of the start-up loader: attributes are found whatever order they are asked in and
// whichever node they are on, and the first problem of an entry is the one it keeps.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/GameLoaderReader.h"

using kro::Common::GameLoaderReader;

namespace {

TEST(GameLoaderReader, FindsAttributesInAnyOrderOnAnyNodeAndKeepsTheFirstProblem) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Item a="1" b=" 2 " c="x" d="3,4"><data e="5" f="six"/></Item>)"));
    pugi::xml_node item = doc.child("Item"), data = item.child("data");

    // One reader serves every read down to the ok() check, so each search starts from wherever the
    // last hit left it. Changing the order of these reads changes which paths are exercised.
    GameLoaderReader r;
    EXPECT_EQ(r.text(item, "c"), "x");
    EXPECT_EQ(r.integer(item, "a"), 1);  // before the last one found: the search comes round
    EXPECT_EQ(r.integer(data, "e"), 5);  // another node
    EXPECT_EQ(r.integers(item, "d"), (std::vector<int32_t>{3, 4}));
    // The value is written as " 2 ", and blanks around a number are dropped before it is read.
    EXPECT_EQ(r.integer(item, "b"), 2);
    EXPECT_EQ(r.integer(item, "b"), 2);  // the same one twice
    EXPECT_EQ(r.text(data, "f"), "six");
    EXPECT_TRUE(r.ok());

    // The same "f" was read as text just above without trouble. Only the request for an integer
    // turns "six" into a problem.
    EXPECT_EQ(r.integer(data, "f"), 0);
    EXPECT_EQ(r.problem(), "\"f\" is not an integer: \"six\"");
    EXPECT_EQ(r.integer(item, "a"), 0);  // after a problem every read gives its default
    EXPECT_EQ(r.problem(), "\"f\" is not an integer: \"six\"");

    // A problem stays with its reader, so each further failure needs a fresh one. Reusing r here
    // would still report "f".
    GameLoaderReader missing;
    EXPECT_EQ(missing.text(item, "zz"), "");
    EXPECT_EQ(missing.problem(), "no \"zz\" attribute");
    GameLoaderReader badList;
    EXPECT_TRUE(badList.integers(item, "c").empty());
    EXPECT_FALSE(badList.ok());
}

TEST(GameLoaderReader, FindsEveryAttributeOfANodeWithVeryManyOfThem) {
    std::string xml = "<Item";
    // Writes a0="0" up to a59="59", so the number in a name is also the value to expect.
    for (int i = 0; i < 60; ++i) xml += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((xml + "/>").c_str()));
    GameLoaderReader r;
    const pugi::xml_node item = doc.child("Item");
    // Starting with the last attribute leaves the search at the end of the node. From there the
    // reads go round to 0, forward to 45, back to 39 and on to the direct neighbour 40.
    EXPECT_EQ(r.integer(item, "a59"), 59);
    EXPECT_EQ(r.integer(item, "a0"), 0);  // past the last: the search comes round
    EXPECT_EQ(r.integer(item, "a45"), 45);
    EXPECT_EQ(r.integer(item, "a39"), 39);
    EXPECT_EQ(r.integer(item, "a40"), 40);
    EXPECT_EQ(r.attribute(item, "a1"), "1");
    EXPECT_TRUE(r.ok());
    // The loop above stops at a59, so "a60" is absent and the given default of -1 comes back.
    // Through integer() the same absence would be a problem.
    EXPECT_EQ(r.integerOr(doc.child("Item"), "a60", -1), -1);
    EXPECT_TRUE(r.ok()) << "an optional attribute that is not written is no problem";
}

TEST(GameLoaderReader, WalksTheChildrenOfOneNameInOrderUntilToldToStop) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string(R"(<Root><Item n="1"/><Other n="x"/>text<Item n="2"/><Item n="3"/><Item n="4"/></Root>)"));
    std::vector<std::string> seen;
    // The callback returns true to go on. After the third Item 3 < 3 is false, so the walk ends
    // and n="4" is never seen. Other and the bare text do not match the name and never reach the
    // callback.
    GameLoaderReader::forEachChild(doc.child("Root"), "Item", [&](pugi::xml_node item) {
        seen.emplace_back(item.attribute("n").value());
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    // Four Item nodes, one Other and one text node make six.
    EXPECT_EQ(GameLoaderReader::childCount(doc.child("Root")), 6u) << "every child, text included";
    size_t none = 0;
    // A missing child is a null node in pugixml. This callback never asks to stop, so a count of
    // zero shows that it was not called at all.
    GameLoaderReader::forEachChild(doc.child("Missing"), "Item", [&](pugi::xml_node) { return ++none != 0; });
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(GameLoaderReader::childCount(doc.child("Missing")), 0u);
}

TEST(GameLoaderReader, ReadsWholeNumbersOnlyWithinTheirRange) {
    // A nullopt marks text that must be refused. The limits are tested on both sides: 2147483647
    // is read, while 2147483648 is refused instead of wrapping round. Leading zeros stay decimal,
    // and blanks are allowed at the ends but not between digits.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {{" 42 ", 42},
                                                                    {"+7", 7},
                                                                    {"007", 7},
                                                                    {"-0", 0},
                                                                    {"2147483647", 2147483647},
                                                                    {"-2147483648", INT32_MIN},
                                                                    {"2147483648", std::nullopt},
                                                                    {"-2147483649", std::nullopt},
                                                                    {"99999999999999999999", std::nullopt},
                                                                    {"", std::nullopt},
                                                                    {"-", std::nullopt},
                                                                    {"+", std::nullopt},
                                                                    {"1e3", std::nullopt},
                                                                    {"0x10", std::nullopt},
                                                                    {"12a", std::nullopt},
                                                                    {"1 2", std::nullopt},
                                                                    {"--1", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(GameLoaderReader::parseNumber<int32_t>(text), value) << text;
}

TEST(GameLoaderReader, ReadsAListOfIntegersOnlyWhenEveryPieceIsOne) {
    // Blanks around a piece are dropped, but "1 2" is not a piece. An empty piece at the start,
    // middle or end refuses the whole list, and so does "1,2147483648", although its first piece
    // is fine.
    const std::pair<const char*, std::optional<std::vector<int32_t>>> cases[] = {
        {"7", std::vector<int32_t>{7}},
        {" 1 , -2 ,+3", std::vector<int32_t>{1, -2, 3}},
        {"-1,2147483647,-2147483648", std::vector<int32_t>{-1, 2147483647, INT32_MIN}},
        {"", std::nullopt},
        {"1,", std::nullopt},
        {",1", std::nullopt},
        {"1,,2", std::nullopt},
        {"1 2,3", std::nullopt},
        {"1;2", std::nullopt},
        {"1,2147483648", std::nullopt}};
    for (const auto& [text, values] : cases) {
        // A fresh reader for each text, since one refused list would make all later ones fail.
        GameLoaderReader r;
        const auto read = r.integersOf(text, "list");
        EXPECT_EQ(r.ok(), values.has_value()) << text;
        EXPECT_EQ(read, values.value_or(std::vector<int32_t>{})) << text;
        GameLoaderReader into;
        std::vector<int32_t> held{9, 9, 9, 9};  // replaced, never appended to
        into.integersInto(text, "list", held);
        EXPECT_EQ(into.ok(), values.has_value()) << text;
        EXPECT_EQ(held, values.value_or(std::vector<int32_t>{})) << text;
    }
    GameLoaderReader r;
    // The view covers only the "1" of "1/2", so the reader has to stop at the view's length and
    // not run on to the end of the literal.
    EXPECT_EQ(r.integersOf(std::string_view("1/2", 1), "list", '/'), std::vector<int32_t>{1}) << "a piece of a value";
    // An octal escape takes at most three digits, so this is '1', a NUL and '2'. The explicit
    // length of 3 keeps what follows the NUL in the view.
    const std::string_view withNul("1\0002", 3);
    EXPECT_TRUE(r.integersOf(withNul, "list").empty()) << "a NUL inside";
    EXPECT_FALSE(r.ok());
}

TEST(GameLoaderReader, TakesThreeIntegersWholeOrNotAtAll) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Item ok="1,2" many="1,2,3,4" bad="1,x"/>)"));
    // The nines mark slots that no read has written.
    std::array<int32_t, 3> into{9, 9, 9};
    GameLoaderReader r;
    r.threeIntegers(doc.child("Item"), "ok", into);
    // Two entries fill the first two slots and leave the third as it was.
    EXPECT_EQ(into, (std::array<int32_t, 3>{1, 2, 9}));
    r.threeIntegers(doc.child("Item"), "many", into);
    EXPECT_EQ(r.problem(), "\"many\" has 4 entries, at most 3 are allowed");
    // Had the first three of the four entries been stored before the count was checked, the last
    // slot would now be 3 and not 9.
    EXPECT_EQ(into, (std::array<int32_t, 3>{1, 2, 9}));
    GameLoaderReader bad;
    bad.threeIntegers(doc.child("Item"), "bad", into);
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(into, (std::array<int32_t, 3>{1, 2, 9}));
}

}  // namespace
