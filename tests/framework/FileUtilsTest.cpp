/*
 * Tests the file helpers on real folders and the binary object graphs that are stored with them.
 * The first half covers copying, deleting, listing and writing files, with empty or missing paths
 * among the input. The second half saves a sample graph, reads it back, and then feeds the reader
 * cut, altered or garbled bytes, which it must refuse without touching the target. Several of
 * those tests patch bytes at computed offsets, so they depend on the order of the fields in the
 * serialize methods below.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cereal/types/map.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "framework/FileUtilsGraph.h"
#include "support/OlderGraph.h"

namespace fs = std::filesystem;
using kro::FileUtils;

namespace graph_test {

// The virtual destructor makes the type polymorphic, which cereal needs to save a derived object
// through a base pointer, and which the dynamic_cast in the round trip relies on.
struct Target {
    virtual ~Target() = default;
    int32_t m_taskId = 0;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(m_taskId);
    }
};

struct KillTarget : Target {
    std::vector<int32_t> m_killNum;
    std::vector<std::string> m_killMonster;
    template <class Archive>
    void serialize(Archive& ar) {
        // The base's fields are written first, then the two lists; reading follows the same order
        // because one function serves both directions.
        ar(cereal::base_class<Target>(this), m_killNum, m_killMonster);
    }
};

// Left out of the registration below on purpose: saving it through a Target pointer has to fail.
struct NeverRegistered : Target {};

struct Spot {
    int32_t m_uuid = -1;
    double m_respawnAt = 0;
    bool m_used = false;
    template <class Archive>
    void serialize(Archive& ar) {
        // Takes 4 + 8 + 1 = 13 bytes in the file, without the padding the struct has in memory.
        // The offsets in the damage tests count on this.
        ar(m_uuid, m_respawnAt, m_used);
    }
    // Lets whole lists of spots be compared after a round trip.
    bool operator==(const Spot&) const = default;
};

struct State {
    std::string m_name;
    std::optional<std::vector<int32_t>> m_childTaskIdxs;  // none and empty stay apart
    std::vector<int32_t> m_rewardIdxs;
    std::vector<Spot> m_spots;
    std::map<int32_t, std::string> m_byId;
    std::shared_ptr<Target> m_data;
    // The sample points this at the same object as m_data, to see whether sharing survives.
    std::shared_ptr<Target> m_sameData;
    template <class Archive>
    void serialize(Archive& ar) {
        // This order is the layout of the file. Moving a field shifts the offsets that the damage
        // tests patch.
        ar(m_name, m_childTaskIdxs, m_rewardIdxs, m_spots, m_byId, m_data, m_sameData);
    }
};

// Two records of different types, each behind its own shared pointer.
struct TwoKinds {
    std::shared_ptr<Spot> m_spot;
    std::shared_ptr<State> m_state;
    template <class Archive>
    void serialize(Archive& ar) {
        ar(m_spot, m_state);
    }
};

}  // namespace graph_test

// Registration lets the archive store the derived type's name and create the right object on
// reading. The macros open cereal's own namespace, so they must stand outside any other.
CEREAL_REGISTER_TYPE(graph_test::KillTarget)
CEREAL_REGISTER_POLYMORPHIC_RELATION(graph_test::Target, graph_test::KillTarget)

namespace {

using graph_test::State;

State sampleState() {
    State s;
    // The text goes beyond ASCII, so the test also covers multi-byte UTF-8 characters.
    s.m_name = "Jungle_03 \xE4\xB8\x9B\xE6\x9E\x97";
    s.m_rewardIdxs = {};
    s.m_spots = {{3, 1.7e9, true}, {4, 0, false}};
    s.m_byId = {{2, "b"}, {1, "a"}};
    auto kill = std::make_shared<graph_test::KillTarget>();
    kill->m_taskId = 7;
    kill->m_killNum = {3, 1};
    kill->m_killMonster = {"Wolf", "Bear"};
    s.m_data = kill;
    // Both pointers share one object, so a reader that made two copies would be noticed.
    s.m_sameData = kill;
    return s;
}

class FileUtilsTest : public ::testing::Test {
protected:
    // The folder is named after the running test, which keeps the tests from seeing each other's
    // files.
    fs::path dir = engine::App::persistentDataPath() / "FileUtils" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string at(const std::string& name) const { return (dir / name).string(); }
    void SetUp() override {
        // Clears what an earlier run may have left, as several tests compare complete folder
        // listings.
        engine::files::remove(dir);
        ASSERT_TRUE(engine::files::ensureFolder(dir));
    }
    // ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not
    // the calling test.
    void write(const std::string& name, const std::string& text) { ASSERT_TRUE(engine::files::writeText(dir / name, text)); }
    // The marker tells a missing file from an empty one.
    std::string read(const std::string& name) { return engine::files::readText(dir / name).value_or("<missing>"); }
};

TEST_F(FileUtilsTest, CopyDirectoryCopiesTheFilesOnlyAndOverwrites) {
    write("0/a.dat", "a");
    write("0/map1.dat", "new");
    write("0/sub/deep.dat", "d");
    write("1/map1.dat", "old");
    write("1/keep.dat", "k");
    // The destination is joined as a folder, with or without a trailing separator.
    for (std::string dest : {at("1"), at("1") + "/"}) {
        ASSERT_TRUE(FileUtils::CopyDirectory(at("0"), dest));
        // The file keep.dat stays, so the destination is not emptied first, and "sub" is absent,
        // so folders are not followed. The second round copies over the results of the first.
        EXPECT_EQ(engine::files::list(dir / "1"), (std::vector<std::string>{"a.dat", "keep.dat", "map1.dat"}));
        EXPECT_EQ(read("1/map1.dat"), "new");
    }
    EXPECT_TRUE(FileUtils::CopyDirectory(at("0"), at("fresh")));
    EXPECT_EQ(read("fresh/a.dat"), "a");
    EXPECT_FALSE(FileUtils::CopyDirectory(at("missing"), at("2")));
    // A missing source must not leave an empty destination folder behind.
    EXPECT_FALSE(engine::files::exists(dir / "2"));
}

TEST_F(FileUtilsTest, DeleteFilesInDirKeepsFoldersAndIgnoresMissingOnes) {
    write("0/gamedata.assets", "s");
    write("0/map1.dat", "m");
    write("0/sub/deep.dat", "d");
    FileUtils::DeleteFilesInDir(at("0"));
    EXPECT_EQ(engine::files::list(dir / "0"), (std::vector<std::string>{"sub"}));
    EXPECT_EQ(read("0/sub/deep.dat"), "d");
    engine::log::Capture cap;
    FileUtils::DeleteFilesInDir(at("missing"));
    // A folder that is not there counts as nothing to do, so not even a warning is logged.
    EXPECT_TRUE(cap.lines().empty());

    EXPECT_FALSE(FileUtils::DeleteFile(at("0/sub")));  // never a folder
    EXPECT_TRUE(engine::files::isFolder(dir / "0/sub"));
    EXPECT_TRUE(FileUtils::DeleteFile(at("0/sub/deep.dat")));
    EXPECT_FALSE(engine::files::exists(dir / "0/sub/deep.dat"));
}

TEST_F(FileUtilsTest, EmptyPathsAreRefusedAndTheWorkingFolderIsLeftAlone) {
    write("cwd/precious.dat", "p");
    write("src/a.dat", "a");
    fs::path before = fs::current_path();
    // An empty path could be taken for the working folder. It is therefore moved to a folder with
    // a file in it, where a wrong deletion or copy would show.
    fs::current_path(dir / "cwd");
    engine::log::Capture cap;
    FileUtils::DeleteFilesInDir("");
    EXPECT_FALSE(FileUtils::CopyDirectory("", at("dest")));
    EXPECT_FALSE(FileUtils::CopyDirectory(at("src"), ""));
    EXPECT_FALSE(FileUtils::DeleteFile(""));
    EXPECT_FALSE(FileUtils::ensurePathEnable(""));
    EXPECT_FALSE(FileUtils::WriteFileByStr("", "x.txt", "x"));
    EXPECT_EQ(FileUtils::CreateFileWithBinary(""), nullptr);
    EXPECT_FALSE(FileUtils::GetFileListByPath("").has_value());
    // Put back before the checks, since the working folder belongs to the whole process and not to
    // this test.
    fs::current_path(before);
    EXPECT_EQ(engine::files::list(dir / "cwd"), (std::vector<std::string>{"precious.dat"}));
    EXPECT_FALSE(engine::files::exists(dir / "dest"));
    // One error for each of the eight calls above, including DeleteFilesInDir, which has no result
    // to report through.
    EXPECT_EQ(cap.count(engine::log::Level::error), 8);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"DeleteFilesInDir", "empty path"}));
}

TEST_F(FileUtilsTest, BinaryFileReplacesTheFileOnlyWhenClosed) {
    std::string save = at("0/gamedata.assets");
    ASSERT_TRUE(FileUtils::ensurePathEnable(at("0")));
    // The folder exists but the file does not yet, and that gives a null stream.
    EXPECT_EQ(FileUtils::getFileStream(save), nullptr);

    auto w = FileUtils::CreateFileWithBinary(save);
    ASSERT_NE(w, nullptr);
    w->writeString("2024-05-01 10:00");
    w->writeInt32(3);
    ASSERT_TRUE(w->close());
    {
        engine::log::Capture cap;
        auto dropped = FileUtils::CreateFileWithBinary(save);
        dropped->writeString("half");
        // Destroying the writer without close drops its data: the reads below still find the first
        // content, and a warning names the file.
        dropped.reset();
        EXPECT_TRUE(cap.has(engine::log::Level::warning, {"gamedata.assets", "not closed"}));
    }
    auto in = FileUtils::getFileStream(save);
    ASSERT_NE(in, nullptr);
    // Values carry no keys, so they must be read in the order in which they were written.
    EXPECT_EQ(in->reader().readString(), "2024-05-01 10:00");
    EXPECT_EQ(in->reader().readInt32(), 3);
    EXPECT_TRUE(in->reader().atEnd());
    EXPECT_EQ(FileUtils::getFileBinaryData(save)->size(), in->bytes().size());
    EXPECT_FALSE(FileUtils::getFileBinaryData(at("0")).has_value());  // a folder is no file
    EXPECT_FALSE(FileUtils::GetTxtFileContent(at("none.txt")).has_value());
}

TEST_F(FileUtilsTest, TextFilesAndFileLists) {
    engine::log::Capture cap;
    ASSERT_TRUE(FileUtils::WriteFileByStr(at("out"), "cinema.xml", "<Cinemas/>"));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"文件创建成功!"}));
    // Emptied so that the next check sees only the second write, which replaces an existing file
    // and so must not announce a new one.
    cap.clear();
    ASSERT_TRUE(FileUtils::WriteFileByStr(at("out"), "cinema.xml", "\xEF\xBB\xBF<Cinemas></Cinemas>"));
    EXPECT_FALSE(cap.has(engine::log::Level::info, {"文件创建成功!"}));
    // The three bytes of the UTF-8 byte order mark written above do not appear in the text read
    // back.
    EXPECT_EQ(FileUtils::GetTxtFileContent(at("out/cinema.xml")).value(), "<Cinemas></Cinemas>");

    write("out/sub/x.dat", "x");
    EXPECT_EQ(FileUtils::GetFileListByPath(at("out")).value(), (std::vector<std::string>{"cinema.xml"}));
    EXPECT_FALSE(FileUtils::GetFileListByPath(at("out/none")).has_value());
    ASSERT_TRUE(engine::files::ensureFolder(dir / "empty"));
    // A folder without files gives no list at all, just like a missing folder, so callers never
    // receive an empty one.
    EXPECT_FALSE(FileUtils::GetFileListByPath(at("empty")).has_value());
}

TEST_F(FileUtilsTest, ObjectGraphRoundTripThroughAFile) {
    State s = sampleState();
    auto bytes = FileUtils::SerializeBinary(s);
    ASSERT_TRUE(bytes.has_value());
    auto w = FileUtils::CreateFileWithBinary(at("0/map1.dat"));
    w->writeBytes(*bytes);
    ASSERT_TRUE(w->close());

    State back;
    // Goes through the file and not straight from memory, so the raw write and the whole-file read
    // are covered too.
    ASSERT_TRUE(FileUtils::DeSerializeBinary(FileUtils::getFileBinaryData(at("0/map1.dat")).value(), back));
    EXPECT_EQ(back.m_name, s.m_name);
    EXPECT_FALSE(back.m_childTaskIdxs.has_value());
    EXPECT_TRUE(back.m_rewardIdxs.empty());
    EXPECT_EQ(back.m_spots, s.m_spots);
    EXPECT_EQ(back.m_byId, s.m_byId);
    auto* kill = dynamic_cast<graph_test::KillTarget*>(back.m_data.get());
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->m_taskId, 7);
    EXPECT_EQ(kill->m_killNum, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(kill->m_killMonster, (std::vector<std::string>{"Wolf", "Bear"}));
    // The pointers are compared, not the contents: a repeated object is stored once and later
    // pointers refer to it by id.
    EXPECT_EQ(back.m_sameData, back.m_data);  // one record, shared

    // The list now exists but is empty, which must not come back as none. The target still holds
    // the first result, so the null pointer also has to replace an object.
    s.m_childTaskIdxs.emplace();
    s.m_data = nullptr;
    ASSERT_TRUE(FileUtils::DeSerializeBinary(FileUtils::SerializeBinary(s).value(), back));
    EXPECT_TRUE(back.m_childTaskIdxs.has_value() && back.m_childTaskIdxs->empty());
    EXPECT_EQ(back.m_data, nullptr);

    engine::log::Capture cap;
    s.m_data = std::make_shared<graph_test::NeverRegistered>();
    EXPECT_FALSE(FileUtils::SerializeBinary(s).has_value());
    // A type that cannot be saved makes the whole call return nothing, and the error line names
    // the type.
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"cannot write object graph", "NeverRegistered"}));
}

// Overwrites 8 bytes at the offset with a little-endian value.
void put64(std::vector<uint8_t>& bytes, size_t at, uint64_t v) { std::memcpy(bytes.data() + at, &v, 8); }

// The graph as a file written before the integrity check holds it (format version 1): the archive's own
// checks are all that stands between such a file and the game.
template <typename T>
std::vector<uint8_t> uncheckedGraph(const T& value) {
    // Saves in the current format first and then has the helper turn the result into the older
    // form.
    return testing_support::olderGraph(FileUtils::SerializeBinary(value).value());
}

TEST_F(FileUtilsTest, TheIntegrityCheckRefusesEveryCutAndFlipAndOlderGraphsStillRead) {
    const std::vector<uint8_t> bytes = FileUtils::SerializeBinary(sampleState()).value();
    // Byte 4 of the header holds the format version; the damage test below changes the same byte.
    ASSERT_EQ(bytes[4], FileUtils::checkedGraphFormatVersion);
    State back;
    ASSERT_TRUE(FileUtils::DeSerializeBinary(uncheckedGraph(sampleState()), back));
    EXPECT_EQ(back.m_name, sampleState().m_name);
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> flipped = bytes;
        // Flips the lowest bit of one byte, the smallest damage possible, and does so for every
        // position in turn.
        flipped[at] ^= 0x01;
        State target;
        engine::log::Capture cap;
        EXPECT_FALSE(FileUtils::DeSerializeBinary(flipped, target, "map1.dat")) << "byte " << at;
        // Damage to the first 12 bytes may be refused on other grounds, such as the version, so
        // the wording of the error is checked only from there on.
        if (at >= 12) {
            EXPECT_TRUE(cap.has(engine::log::Level::error, {"map1.dat", "integrity check"})) << at;
        }
    }
}

TEST_F(FileUtilsTest, DamagedGraphsAreRefusedWholeWithAnErrorLine) {
    State good = sampleState();
    const std::vector<uint8_t> bytes = uncheckedGraph(good);
    // Length of the older header. The patch positions below start from it, whereas the offsets in
    // the error lines are counted from its end.
    const size_t header = 8;

    struct Case {
        const char* what;  // a fragment of the error line
        std::vector<uint8_t> data;
    };
    std::vector<Case> cases;
    cases.push_back({"too short for the header", {}});
    cases.push_back({"not an object graph", std::vector<uint8_t>(bytes.size(), 'x')});
    auto future = bytes;
    future[4] = 3;
    cases.push_back({"format version 3", future});
    auto longer = bytes;
    longer.push_back(0);
    cases.push_back({"1 bytes follow the end", longer});
    auto hugeName = bytes;
    // The graph starts with the 8-byte length of the name. With 2^62 in it the reader must refuse
    // the count before it tries to reserve memory; it has then read 8 bytes, hence "offset 8".
    put64(hugeName, header, uint64_t{1} << 62);  // the name's length
    cases.push_back({"count of 4611686018427387904 before offset 8", hugeName});
    State withList;
    // A single default spot and an empty name keep every field ahead of the patched ones at a
    // known size.
    withList.m_spots.resize(1);
    auto hugeList = uncheckedGraph(withList);
    // name length 0, no child list (1 byte), reward count 0, then the spot count
    put64(hugeList, header + 8 + 1 + 8, uint64_t{1} << 62);
    // The spot count begins 8 + 1 + 8 = 17 bytes behind the header and ends at 25, the offset in
    // the message.
    cases.push_back({"count of 4611686018427387904 before offset 25", hugeList});
    auto badBool = uncheckedGraph(withList);
    // The index is 8 + 8 + 1 + 8 + 8 + 4 + 8 = 45: header, name length, list flag, reward count,
    // spot count, m_uuid and m_respawnAt come before it. Only 0 and 1 are valid for a bool.
    badBool[header + 8 + 1 + 8 + 8 + 4 + 8] = 7;  // the spot's m_used
    cases.push_back({"bool of value 7", badBool});

    for (auto& c : cases) {
        State target;
        // Filled beforehand, so that a reader which gives up halfway would be caught having
        // overwritten it.
        target.m_name = "untouched";
        engine::log::Capture cap;
        EXPECT_FALSE(FileUtils::DeSerializeBinary(c.data, target, "map1.dat")) << c.what;
        EXPECT_EQ(target.m_name, "untouched") << c.what;
        EXPECT_TRUE(cap.has(engine::log::Level::error, {"cannot read map1.dat", c.what})) << c.what;
    }
    const std::vector<uint8_t> checked = FileUtils::SerializeBinary(good).value();
    // Tries every shorter length of both formats, from 0 up to one byte less than the whole; the
    // full length is left out because it is valid.
    for (const auto* file : {&bytes, &checked})
        for (size_t n = 0; n < file->size(); ++n) {
            State target;
            engine::log::Capture cap;
            EXPECT_FALSE(FileUtils::DeSerializeBinary(std::span(file->data(), n), target)) << "cut at " << n;
        }
}

// A pointer that names, by its id, a record read before it must ask for that record's type: otherwise a
// Spot would be read as a State, far past the end of the Spot.
TEST_F(FileUtilsTest, APointerMayNotNameARecordOfAnotherType) {
    graph_test::TwoKinds two;
    two.m_spot = std::make_shared<graph_test::Spot>();
    std::vector<uint8_t> bytes = uncheckedGraph(two);
    // header, the spot's id (its first appearance) and fields, then the state's id 0 (null)
    const size_t stateId = 8 + 4 + 4 + 8 + 1;
    // The sum is 8 + 4 + 4 + 8 + 1 = 25, and the 4-byte id of the state ends the file at 29. This
    // check fails first if the layout changes.
    ASSERT_EQ(bytes.size(), stateId + 4);
    // The id is little-endian, so its first byte is enough to turn 0 into 1. cereal marks a first
    // appearance by the top bit; without it, the id refers back to a record already read.
    bytes[stateId] = 1;  // the spot's id
    graph_test::TwoKinds read;
    engine::log::Capture cap;
    EXPECT_FALSE(FileUtils::DeSerializeBinary(bytes, read, "map1.dat"));
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"map1.dat", "pointer 1 names no record of the type asked for"}));
    EXPECT_FALSE(read.m_state);

    // The same record twice by the same type stays one shared record.
    State shared = sampleState();
    State back;
    // The type check must not get in the way of honest sharing, where both pointers ask for a
    // Target.
    ASSERT_TRUE(FileUtils::DeSerializeBinary(FileUtils::SerializeBinary(shared).value(), back));
    EXPECT_EQ(back.m_data, back.m_sameData);
}

TEST_F(FileUtilsTest, RandomlyGarbledGraphsNeverCrash) {
    // The older form is used because the integrity check would refuse the damage before the
    // archive's own checks are reached.
    const std::vector<uint8_t> bytes = uncheckedGraph(sampleState());
    // A fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::mt19937 rng(20240501);
    engine::log::Capture cap;
    for (int round = 0; round < 3000; ++round) {
        auto garbled = bytes;
        int flips = 1 + static_cast<int>(rng() % 4);
        // Damages one to four bytes behind the 8-byte header, so that its checks do not end the
        // round early.
        for (int i = 0; i < flips; ++i) garbled[8 + rng() % (garbled.size() - 8)] = static_cast<uint8_t>(rng());
        State target;
        // Both outcomes are allowed, since a changed number or letter can still form a valid
        // graph. Only a refusal is checked further: the target must be as empty as it began.
        if (!FileUtils::DeSerializeBinary(garbled, target)) {
            EXPECT_TRUE(target.m_name.empty());
        }
    }
}

}  // namespace
