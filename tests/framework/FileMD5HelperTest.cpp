/*
 * Writes small and large files, compares their MD5 digests with known values, and checks the
 * answer for paths that are not files.
 */
#include "framework/FileMD5Helper.h"

#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/io/Files.h"

namespace {

TEST(FileMD5Helper, DigestsOfKnownFilesInUpperCase) {
    auto dir = engine::App::persistentDataPath() / "md5";
    struct Case {
        std::string content;
        const char* md5;
    };
    // The million-byte file is read in more than one piece.
    for (const Case& c : {Case{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                          Case{"", "D41D8CD98F00B204E9800998ECF8427E"},
                          Case{std::string(1000000, 'a'), "7707D6AE4E027C70EEA2A935C2296F21"}}) {
        auto file = dir / "f.bin";
        ASSERT_TRUE(engine::files::writeText(file, c.content));
        EXPECT_EQ(kro::FileMD5Helper::GenerateFileMD5Upper(file.string()), c.md5) << c.content.size() << " bytes";
    }
    // Failure gives an empty string, which differs from the result for an empty file: that one has
    // a digest of its own, D41D8CD9 and so on.
    EXPECT_EQ(kro::FileMD5Helper::GenerateFileMD5Upper((dir / "missing.bin").string()), "");
    EXPECT_EQ(kro::FileMD5Helper::GenerateFileMD5Upper(dir.string()), "");  // a folder
}

}  // namespace
