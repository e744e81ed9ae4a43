// Every JSON reader against hostile documents: nesting deep enough to run any recursive walk out of
// stack, and numbers an int (or a float) cannot hold or that are not whole where a whole one is meant.
// Each is refused with a line that says why, and nothing of it is taken.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/TaskTable.h"
#include "engine/Recorder.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/io/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "gamedata/LoaderFixture.h"

using namespace engine;

namespace {

// Far deeper than any stack holds for a recursive walk.
std::string nested(size_t depth, std::string_view inner = "1") {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

std::string deepChildren(size_t depth) {
    std::string json;
    for (size_t i = 0; i < depth; ++i) json += R"({"name":"c","children":[)";
    json += R"({"name":"leaf"})";
    for (size_t i = 0; i < depth; ++i) json += "]}";
    return json;
}

struct Reader {
    const char* name;
    // True when the reader takes the text.
    std::function<bool(const std::string&)> takes;
};

const Reader templates{"template", [](const std::string& text) {
                           testing_support::Recorder::registerType();
                           return Template::parse(text, "Prefabs/hostile.json", "hostile", false) != nullptr;
                       }};
const Reader skeletons{"skeleton",
                       [](const std::string& text) { return SkeletonData::parse(text, "anim/hostile") != nullptr; }};
const Reader sprites{"sprite settings", [](const std::string& text) {
                         Sprite::Settings s;
                         std::string error;
                         const bool ok = Sprite::readSettings(text, s, error);
                         if (!ok) log::error("sprite settings: {}", error);
                         return ok;
                     }};
const Reader settings{"settings", [](const std::string& text) {
                          const auto file = App::persistentDataPath() / "hostile-settings.json";
                          files::writeText(file, text);
                          Settings s;
                          s.open(file);
                          return s.hasKey("k");
                      }};
const Reader taskSource{"task source", [](const std::string& text) {
                            return kro::Common::TaskTable::readSource(text, "tasks.json").has_value();
                        }};

struct Case {
    const Reader* reader;
    std::string text;
    std::vector<std::string_view> error;
};

TEST(JsonText, HostileDocumentsAreRefusedWithTheirReason) {
    const std::string deep = nested(200000);
    const std::vector<Case> cases{
        {&templates, deepChildren(100000), {"Prefabs/hostile.json", "nests"}},
        {&templates,
         R"({"name":"R","components":[{"type":"test.Recorder","label":)" + deep + "}]}",
         {"Prefabs/hostile.json", "nests"}},
        {&templates, R"({"name":"R","layer":99999999999})", {"'layer'", "out of range"}},
        {&templates, R"({"name":"R","layer":2.5})", {"'layer'", "whole number"}},
        {&templates, R"({"name":"R","rotation":1e300})", {"'rotation'", "out of range"}},
        {&skeletons, R"({"bones":)" + deep + "}", {"anim/hostile", "nests"}},
        {&skeletons,
         R"({"animations":{"a":{"events":[{"time":0,"name":"e","int":1e300}]}}})",
         {"anim/hostile", "'int'", "whole number"}},
        {&skeletons,
         R"({"animations":{"a":{"events":[{"time":0,"name":"e","int":4294967296}]}}})",
         {"'int'", "whole number"}},
        {&skeletons, R"({"bones":[{"name":"b","x":1e300}]})", {"'x'", "float"}},
        {&sprites, R"({"border":)" + deep + "}", {"nests"}},
        {&sprites, R"({"border":[1e300,0,0,0]})", {"border"}},
        {&sprites, R"({"border":[1.5,0,0,0]})", {"border"}},
        {&sprites, R"({"border":[-1,0,0,0]})", {"border"}},
        {&sprites, R"({"pixelsPerUnit":0})", {"pixelsPerUnit"}},
        {&settings, R"({"k":{"t":"i","v":3.7}})", {"hostile-settings.json", "'k'", "whole number"}},
        {&settings, R"({"k":{"t":"i","v":1e20}})", {"'k'", "whole number"}},
        {&settings, R"({"k":{"t":"f","v":1e300}})", {"'k'", "float"}},
        {&settings, R"({"k":)" + deep + "}", {"hostile-settings.json", "nests"}},
        {&taskSource, R"({"tasks":[{"m_Id":)" + deep + "}]}", {"tasks.json", "nests"}},
        // The error line names the entry without printing a value that is no id.
        {&taskSource, R"({"tasks":[{"m_Id":[[1]]}]})", {"tasks.json", "task ? (entry 0)"}},
        {&taskSource, "{\"tasks\":[{\"m_Id\":\"\xff\"}]}", {"tasks.json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader->name) + ": " + c.text.substr(0, 80));
        log::Capture cap;
        EXPECT_FALSE(c.reader->takes(c.text));
        EXPECT_TRUE(testing_support::hasError(cap, c.error))
            << (cap.lines().empty() ? std::string("no line") : cap.lines().back().text);
    }
}

TEST(JsonText, DepthAndNumbersOfTheGamesOwnFilesPass) {
    const std::pair<const char*, size_t> depths[] = {
        {R"({"a":[1,{"b":"[[[["}]})", 3},  // brackets in texts do not count
        {R"({"a":"\"[[["})", 1},           // nor after an escaped quote
        {R"({"a":"\\",[1]})", 2},          // a text ending in an escaped backslash
        {R"(["\\\"[[",[]])", 2},           // an escaped backslash, then an escaped quote
        {R"([["[[[)", 2},                  // a text that does not end
        {R"(]]][)", 1},                    // closing more than was opened
        {"", 0}};
    for (const auto& [json, depth] : depths) EXPECT_EQ(JsonText::depthOf(json), depth) << json;
    EXPECT_NO_THROW(JsonText::parse(nested(JsonText::maxDepth)));
    EXPECT_THROW(JsonText::parse(nested(JsonText::maxDepth + 1)), JsonText::Error);
    const struct {
        const char* json;
        std::optional<int32_t> value;
    } numbers[] = {{"7", 7},
                   {"-2147483648", INT32_MIN},
                   {"2147483647", INT32_MAX},
                   {"2147483648", std::nullopt},
                   {"-2147483649", std::nullopt},
                   {"18446744073709551615", std::nullopt},
                   {"3.0", std::nullopt},
                   {"\"3\"", std::nullopt}};
    for (const auto& n : numbers) EXPECT_EQ(JsonText::int32(nlohmann::json::parse(n.json)), n.value) << n.json;
}

}  // namespace
