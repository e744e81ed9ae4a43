// Log lines read as the formatting library writes them, whatever the arguments' types; a format whose
// fields the formatter cannot apply to its arguments still gives a line. (A format with more or fewer
// fields than arguments does not build.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

using namespace engine;

namespace {

class LogTest : public ::testing::Test {
protected:
    log::Capture cap;
    const std::string& last() const { return cap.lines().back().text; }
};

TEST_F(LogTest, ArgumentsOfEveryKindAreWrittenAsTheFormattingLibraryWritesThem) {
    const std::string owned = "owned";
    log::info("{} {} {} {}", "literal", owned, std::string_view("view"), std::string("temporary"));
    EXPECT_EQ(last(), "literal owned view temporary");
    log::info("{} {} {} {} {}", 42, -7, uint8_t{200}, int64_t{-9000000000}, size_t{18446744073709551615u});
    EXPECT_EQ(last(), "42 -7 200 -9000000000 18446744073709551615");
    log::warn("{} {} {:.2f} {} {} {}", 0.1f, 2.5, 3.14159, true, false, 'x');
    EXPECT_EQ(last(), "0.1 2.5 3.14 true false x");
    EXPECT_EQ(cap.lines().back().level, log::Level::warning);
    log::error("[{:>5}] [{:03}] [{:<4}]", "ab", 7, 'c');
    EXPECT_EQ(last(), "[   ab] [007] [c   ]");
    log::info("no arguments, {{braces}} kept");
    EXPECT_EQ(last(), "no arguments, {braces} kept");
}

TEST_F(LogTest, AFormatThatDoesNotFitItsArgumentsIsWrittenAsItStands) {
    log::error("{:d} of {}", "text", 2);
    ASSERT_EQ(cap.count(log::Level::error), 1);
    EXPECT_TRUE(cap.has(log::Level::error, {"{:d} of {}", "does not fit"}));
    log::info("{1} before {0}", "second", "first");  // numbered fields are the formatter's to check
    EXPECT_EQ(last(), "first before second");
}

}  // namespace
