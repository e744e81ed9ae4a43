/*
 * Runs the file helpers, the settings store and the command-line parser against real files and
 * argument lists. The file tests share a fixture that gives each a fresh folder on disk, where
 * they write good, damaged or missing input and then check the result, the logged lines and what
 * is left on disk. Settings are checked by saving from one store and opening the file in a second,
 * so the values must have come from the file and not from memory.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test while that test is the current one, so
    // its name is already known here. Naming the folder after the test keeps one test's files away
    // from another's.
    fs::path dir = App::persistentDataPath() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override {
        // There is no TearDown, so files of an earlier run may still be here. They go first, or
        // tests that expect a missing file could find an old one.
        files::remove(dir);
        ASSERT_TRUE(files::ensureFolder(dir));
    }
};

TEST_F(Files, InterruptedReplacementLeavesTheOldFile) {
    fs::path f = dir / "save.dat";
    ASSERT_TRUE(files::writeText(f, "old save"));
    log::Capture cap;
    // The writer fails halfway through. The exception must not leave replaceFile: it becomes a
    // false result and an error line carrying the exception's text, while the old file stays and
    // no .tmp file remains beside it.
    bool ok = files::replaceFile(f, [](std::ostream& out) {
        out << "half a new sa";
        throw std::runtime_error("power cut");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(files::readText(f).value(), "old save");
    EXPECT_FALSE(files::exists(dir / "save.dat.tmp"));
    EXPECT_TRUE(cap.has(log::Level::error, {"save.dat", "power cut"}));
    ASSERT_TRUE(files::writeText(f, "new save"));
    EXPECT_EQ(files::readText(f).value(), "new save");
}

// A save that is there but cannot be read must not pass for a missing one.
TEST_F(Files, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    ASSERT_TRUE(files::writeText(dir / "save.dat", "saved"));
    ASSERT_TRUE(files::ensureFolder(dir / "folder.dat"));
    ASSERT_TRUE(files::writeText(dir / "empty.dat", ""));
    // Empty bytes alone say little: an empty file, a missing one and a folder all give none. The
    // status is what tells them apart.
    const struct {
        const char* name;
        files::FileRead::Status status;
        std::string bytes;
    } cases[] = {{"save.dat", files::FileRead::Status::read, "saved"},
                 {"empty.dat", files::FileRead::Status::read, ""},
                 {"missing.dat", files::FileRead::Status::missing, ""},
                 {"folder.dat", files::FileRead::Status::failed, ""}};
    for (const auto& c : cases) {
        const files::FileRead r = files::readFile(dir / c.name);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), c.bytes) << c.name;
        // The error text is filled exactly when the status is failed; a missing file is an
        // ordinary answer and carries none.
        EXPECT_EQ(r.error.empty(), c.status != files::FileRead::Status::failed) << c.name;
    }
}

TEST_F(Files, WholeFilesReadBackByteForByte) {
    std::vector<uint8_t> bytes;
    // The cast keeps the low eight bits, so i = 256 gives 1792, which is stored as 0. As 7 is odd,
    // each run of 256 steps passes through every byte value.
    for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));  // zeros among them
    ASSERT_TRUE(files::writeBytes(dir / "big.dat", bytes));
    EXPECT_EQ(files::readBytes(dir / "big.dat").value(), bytes);
    ASSERT_TRUE(files::writeText(dir / "empty.txt", ""));
    EXPECT_EQ(files::readText(dir / "empty.txt").value(), "");
    EXPECT_TRUE(files::readBytes(dir / "empty.txt").value().empty());
    EXPECT_FALSE(files::readText(dir / "missing.txt").has_value());
    EXPECT_FALSE(files::readText(dir).has_value());  // a folder is no file
}

TEST_F(Files, FoldersCopyListEmptyAndRemove) {
    // Neither "0" nor "0/sub" exists yet, so writeText has to create the parent folders itself.
    ASSERT_TRUE(files::writeText(dir / "0/a.dat", "a"));
    ASSERT_TRUE(files::writeText(dir / "0/sub/b.dat", "b"));
    ASSERT_TRUE(files::writeText(dir / "1/stale.dat", "s"));
    // Copying merges into the target: stale.dat, which the source lacks, survives. The listing
    // gives the names of direct entries only, so b.dat shows up through its folder "sub".
    ASSERT_TRUE(files::copyFolder(dir / "0", dir / "1"));
    EXPECT_EQ(files::list(dir / "1"), (std::vector<std::string>{"a.dat", "stale.dat", "sub"}));
    EXPECT_EQ(files::readText(dir / "1/sub/b.dat").value(), "b");
    ASSERT_TRUE(files::emptyFolder(dir / "1"));
    EXPECT_TRUE(files::isFolder(dir / "1"));
    EXPECT_TRUE(files::list(dir / "1").empty());
    EXPECT_TRUE(files::list(dir / "missing").empty());
    EXPECT_FALSE(files::readBytes(dir / "missing.dat").has_value());
}

TEST_F(Files, SettingsStoreKeepsTypesAcrossSaveAndOpen) {
    Settings s;
    s.open(dir / "settings.json");
    s.setInt("slot", 2);
    s.setFloat("volume", 0.5f);
    s.setString("0/", "12,3");
    ASSERT_TRUE(s.save());
    Settings t;
    t.open(dir / "settings.json");
    EXPECT_EQ(t.getInt("slot"), 2);
    EXPECT_FLOAT_EQ(t.getFloat("volume"), 0.5f);
    EXPECT_EQ(t.getString("0/"), "12,3");
    EXPECT_EQ(t.getInt("0/", -1), -1);  // a string read as int gives the default
    t.deleteKey("slot");
    EXPECT_FALSE(t.hasKey("slot"));

    // A store opened on text that does not parse holds no keys, and the caller learns of it from
    // the log.
    ASSERT_TRUE(files::writeText(dir / "broken.json", "{not json"));
    log::Capture cap;
    Settings u;
    u.open(dir / "broken.json");
    EXPECT_FALSE(u.hasKey("slot"));
    EXPECT_TRUE(cap.has(log::Level::error, {"broken.json"}));
}

// A store file that cannot be read or is damaged is reported and set aside (its bytes kept), so the store
// saves again; entries not of the store's form are reported and kept as they stand, through every save.
TEST_F(Files, SettingsFilesThatCannotBeReadAreReportedAndNothingInThemIsDropped) {
    ASSERT_TRUE(files::ensureFolder(dir / "settings.json"));  // a folder in the file's place
    {
        log::Capture cap;
        Settings s;
        s.open(dir / "settings.json");
        EXPECT_TRUE(cap.has(log::Level::error, {"settings.json", "cannot be read"}));
        // Moving the folder aside frees the path, which is what lets save() below create a file
        // there.
        EXPECT_TRUE(fs::is_directory(dir / "settings.json.bad"));
        s.setString("0/", "3");
        EXPECT_TRUE(s.save());
    }
    // The text stops before either brace is closed, so it cannot be parsed; the .bad copy must
    // hold the very same characters.
    ASSERT_TRUE(files::writeText(dir / "damaged.json", "{\"0/\": {\"t\": \"s\""));
    {
        log::Capture cap;
        Settings s;
        s.open(dir / "damaged.json");
        EXPECT_TRUE(cap.has(log::Level::error, {"damaged.json", "damaged"}));
        EXPECT_EQ(files::readText(dir / "damaged.json.bad"), "{\"0/\": {\"t\": \"s\"");
    }

    struct Case {
        const char* entry;                // the JSON of the entry "0/"
        std::optional<std::string> text;  // what getText gives
        bool warned;
    };
    // A bare "12,3" or 7 still gives its text but draws a warning, as it lacks the t and v fields.
    // {"t":"i","v":3} is in the store's form and gives "3" quietly. A list or the unknown type "x"
    // gives no text, yet the entry is kept.
    for (const Case& c : {Case{R"("12,3")", "12,3", true}, Case{R"(7)", "7", true},
                          Case{R"({"t":"i","v":3})", "3", false}, Case{R"({"t":"s","v":"4,5"})", "4,5", false},
                          Case{R"([1, 2])", std::nullopt, true}, Case{R"({"t":"x","v":1})", std::nullopt, true}}) {
        const std::string file = std::string(R"({"volume": {"t":"f","v":0.5}, "0/": )") + c.entry + "}";
        ASSERT_TRUE(files::writeText(dir / "odd.json", file));
        log::Capture cap;
        Settings s;
        s.open(dir / "odd.json");
        // An odd entry does not cost its neighbours: volume still loads.
        EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.5f) << c.entry;
        EXPECT_EQ(s.getText("0/"), c.text) << c.entry;
        EXPECT_EQ(cap.has(log::Level::warning, {"'0/'", "kept"}), c.warned) << c.entry;
        EXPECT_TRUE(s.hasKey("0/")) << c.entry;
        ASSERT_TRUE(s.save());
        Settings t;
        t.open(dir / "odd.json");
        EXPECT_EQ(t.getText("0/"), c.text) << c.entry << ": written back as it was";
    }
}

TEST(Options, ParseTheCommandLine) {
    std::string err;
    auto o = parseOptions({"--headless", "--frames", "120", "--fixed-dt", "0.02", "--lang", "zh", "--data-dir",
                           "/tmp/x", "--seed", "4294967295"},
                          err);
    ASSERT_TRUE(o);
    // 4294967295 is the largest value 32 unsigned bits hold. Below, one more is refused, and so is
    // -1, which must not wrap round to this same number.
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_FALSE(parseOptions({}, err)->seed) << "unseeded unless asked";
    EXPECT_FALSE(o->help);
    EXPECT_TRUE(parseOptions({"--help"}, err)->help);
    EXPECT_TRUE(parseOptions({"-h"}, err)->help);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_FLOAT_EQ(o->fixedDt, 0.02f);
    EXPECT_EQ(o->lang, "zh");
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_TRUE(o->editor.empty()) << "the game unless an editor is asked for";
    EXPECT_EQ(parseOptions({"--editor", "cinema", "--assets", "/tmp/c"}, err)->editor, "cinema");
    // An option without its value, a value of the wrong kind, an unsupported language and an
    // unknown option each make the whole parse fail.
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                          {"--frames", "x"},
                                                          {"--lang", "fr"},
                                                          {"--what"},
                                                          {"--editor"},
                                                          {"--seed", "-1"},
                                                          {"--seed", "4294967296"}})
        EXPECT_FALSE(parseOptions(bad, err)) << bad[0];
}

TEST(Options, LanguageOverrideWins) {
    App::setLanguageOverride("zh");
    EXPECT_EQ(App::systemLanguage(), "ChineseSimplified");
    App::setLanguageOverride("en");
    EXPECT_EQ(App::systemLanguage(), "English");
    App::setLanguageOverride("");
}

}  // namespace
