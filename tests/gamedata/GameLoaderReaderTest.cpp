// The entry reader of the start-up loader: attributes are found whatever order they are asked in and
// whichever node they are on, and the first problem of an entry is the one it keeps.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "data/GameLoaderReader.h"

using kro::Common::GameLoaderReader;

namespace {

TEST(GameLoaderReader, FindsAttributesInAnyOrderOnAnyNodeAndKeepsTheFirstProblem) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<Item a="1" b=" 2 " c="x" d="3,4"><data e="5" f="six"/></Item>)"));
    pugi::xml_node item = doc.child("Item"), data = item.child("data");

    GameLoaderReader r;
    EXPECT_EQ(r.text(item, "c"), "x");
    EXPECT_EQ(r.integer(item, "a"), 1);  // before the last one found: the search comes round
    EXPECT_EQ(r.integer(data, "e"), 5);  // another node
    EXPECT_EQ(r.integers(item, "d"), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(r.integer(item, "b"), 2);
    EXPECT_EQ(r.integer(item, "b"), 2);  // the same one twice
    EXPECT_EQ(r.text(data, "f"), "six");
    EXPECT_TRUE(r.ok());

    EXPECT_EQ(r.integer(data, "f"), 0);
    EXPECT_EQ(r.problem(), "\"f\" is not an integer: \"six\"");
    EXPECT_EQ(r.integer(item, "a"), 0);  // after a problem every read gives its default
    EXPECT_EQ(r.problem(), "\"f\" is not an integer: \"six\"");

    GameLoaderReader missing;
    EXPECT_EQ(missing.text(item, "zz"), "");
    EXPECT_EQ(missing.problem(), "no \"zz\" attribute");
    GameLoaderReader badList;
    EXPECT_TRUE(badList.integers(item, "c").empty());
    EXPECT_FALSE(badList.ok());
}

}  // namespace
