// Runs the real program with a scenario script on the tests' own first scene (tests/data/Scenes/Main).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {
struct ProgramRun {
    int status;
    std::string output;
};

ProgramRun runProgram(const std::string& script, const std::string& extra = "") {
    auto dir = std::filesystem::temp_directory_path() / ("ashvale-scenario-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    auto file = dir / "steps.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + ASHVALE_PROGRAM + " --headless --assets " + ASHVALE_TEST_DATA_DIR + " --data-dir " +
                      (dir / "data").string() + " --script " + file.string() + " " + extra + " 2>&1";
    ProgramRun r{-1, ""};
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p)) r.output += buf;
        int status = pclose(p);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove_all(dir);
    return r;
}
}  // namespace

TEST(TestViewScenario, TappingTheButtonShowsTheResult) {
    ProgramRun r = runProgram(
        "# the test view's button shows the result box\n"
        "expect-text Canvas/Panel/Title Test view 测试界面\n"
        "tap Canvas/Panel/Ok\n"
        "expect-active Canvas/Result\n"
        "expect-text Canvas/Result/Label Pressed\n"
        "stick Canvas/Move 1 0 0.2\n"
        "key Z\n"
        "wait 0.1\n");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(TestViewScenario, AFailedExpectationExitsWithItsLine) {
    ProgramRun r = runProgram("wait 0.05\nexpect-active Canvas/Result\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("script line 2: expect-active Canvas/Result: the object is not active"), std::string::npos) << r.output;
    ProgramRun bad = runProgram("jump Canvas\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("script line 1: jump Canvas: unknown step"), std::string::npos) << bad.output;
}

TEST(TestViewScenario, AHeadlessScreenshotIsWritten) {
    auto png = std::filesystem::temp_directory_path() / "ashvale-scenario-shot.png";
    std::filesystem::remove(png);
    ProgramRun r = runProgram("wait 0.05\n", "--screenshot " + png.string());
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(png));
    std::ifstream in(png, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(png);
}
