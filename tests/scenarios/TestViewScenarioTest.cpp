// Runs the real program with a scenario script on the tests' own first scene (tests/data/Scenes/Main).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ProgramTest.h"

namespace {

// Exercises the script player itself rather than the game: the steps that reach a scene, the
// report of a step that fails and the picture a run leaves. The tests share run(), which swaps in
// the tests' own assets, and judge a run mainly by its exit status: 0 for a script that passed, 1
// for an expectation that failed, 2 for a step that is not known.
class TestViewScenario : public testing_support::ProgramTest {
protected:
    // The asset path is quoted so that a folder with spaces stays one argument.
    testing_support::ProgramRun run(const std::string& script, const std::string& options = "") const {
        return play(script, std::string("--assets \"") + ASHVALE_TEST_DATA_DIR + "\" " + options);
    }
};

// Order matters for the field: the tap makes it the one being edited, Backspace leaves "Ad", and
// the typed text is then appended to give "Ad文a". The character 文 takes several bytes in UTF-8, so
// the step is tested beyond ASCII.
TEST_F(TestViewScenario, EveryKindOfStepReachesTheScene) {
    testing_support::ProgramRun r =
        run("# the test view's button shows the result box\n"
            "expect-text Canvas/Panel/Title Test view 测试界面\n"
            "tap Canvas/Panel/Ok\n"
            "expect-active Canvas/Result\n"
            "expect-text Canvas/Result/Label Pressed\n"
            "# the stick starts its move when held and ends it when let go\n"
            "stick Canvas/Move 1 0 0.2\n"
            "expect-text Canvas/StickState Released\n"
            "# a key reaches the field being edited\n"
            "tap Canvas/Name\n"
            "key Backspace\n"
            "expect-text Canvas/Name/Text Ad\n"
            "# and so does typed text\n"
            "type 文a\n"
            "expect-text Canvas/Name/Text Ad文a\n");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(TestViewScenario, AFailedExpectationExitsWithItsLine) {
    testing_support::ProgramRun r = run("wait 0.05\nexpect-active Canvas/Result\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("script line 2: expect-active Canvas/Result: the object is not active"), std::string::npos)
        << r.output;
    testing_support::ProgramRun bad = run("jump Canvas\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("script line 1: jump Canvas: unknown step"), std::string::npos) << bad.output;
}

TEST_F(TestViewScenario, AHeadlessScreenshotIsWritten) {
    const auto png = dir / "shot.png";
    testing_support::ProgramRun r = run("wait 0.05\n", "--screenshot \"" + png.string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(png));
    // The first byte of a PNG file is not a letter and the next three spell "PNG", so the
    // comparison starts at magic + 1. The zeroed array makes a file that is too short fail the
    // comparison.
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
