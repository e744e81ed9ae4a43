/*
 * Feeds broken templates to the parser and checks that each gives null and an error that tells an
 * author where to look. Each case pairs a JSON text with the fragments its error must contain, and
 * one test body runs them all. The Recorder type has to be registered before parsing, or the cases
 * about its fields would fail as an unknown type.
 */
#include <gtest/gtest.h>

#include "engine/Recorder.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

struct Case {
    const char* name;
    const char* json;
    // These are views, so they must point at text that outlives the case, as string literals do.
    std::vector<std::string_view> mustName;
};

class TemplateErrors : public ::testing::TestWithParam<Case> {};

TEST_P(TemplateErrors, AreRefusedWithFileObjectAndField) {
    testing_support::Recorder::registerType();
    log::Capture cap;
    auto t = Template::parse(GetParam().json, "Prefabs/bad.json", "bad", false);
    EXPECT_EQ(t, nullptr);
    bool found = false;
    for (auto& l : cap.lines()) {
        // The flag starts from the level and is narrowed by each fragment, so one error line has
        // to hold them all; fragments spread over several lines do not count.
        bool all = l.level == log::Level::error;
        for (auto f : GetParam().mustName) all = all && l.text.find(f) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << (cap.lines().empty() ? std::string("no line") : cap.lines().back().text);
}

// The weights field is an array of three floats, so lists of two and of four are both refused,
// with the count found given in the message. In "WrongShape" the faulty component sits on the
// child, and the error must name 'C' and not the root. "NotJson" breaks off after a comma, so its
// error can give the file but no object or field.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(Case{"UnknownType",
                           R"({"name":"R","components":[{"type":"NoSuchType"}]})",
                           {"Prefabs/bad.json", "NoSuchType", "unknown component type"}},
                      Case{"UnknownField",
                           R"({"name":"R","components":[{"type":"test.Recorder","lable":"x"}]})",
                           {"Prefabs/bad.json", "'lable'", "unknown field"}},
                      Case{"BrokenReference",
                           R"({"name":"R","components":[{"type":"test.Recorder","peer":{"ref":"Gone/Away"}}]})",
                           {"Prefabs/bad.json", "'peer'", "broken reference 'Gone/Away'"}},
                      Case{
                          "WrongShape",
                          R"({"name":"R","children":[{"name":"C","components":[{"type":"test.Recorder","label":3}]}]})",
                          {"object 'C'", "'label'", "expected a text"}},
                      Case{"TooFewValues",
                           R"({"name":"R","components":[{"type":"test.Recorder","weights":[1,2]}]})",
                           {"'weights'", "expected 3 values, not 2"}},
                      Case{"TooManyValues",
                           R"({"name":"R","components":[{"type":"test.Recorder","weights":[1,2,3,4]}]})",
                           {"'weights'", "expected 3 values, not 4"}},
                      Case{"UnknownKey", R"({"name":"R","colour":1})", {"'colour'", "unknown key"}},
                      Case{"NotJson", R"({"name":"R",)", {"Prefabs/bad.json", "parse"}}),
    testing_support::caseName);

}  // namespace
