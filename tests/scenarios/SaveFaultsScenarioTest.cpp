// Runs the real program on saves gone wrong: a damaged slot reads "Damaged save" and loading it says why
// nothing starts, and the overwrite prompt of a new game takes every tap away from the slots behind it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The constructor lays out a data folder of the test's own and the destructor removes it, so
// neither test sees the other's files. In between, a test hands play() a script of taps and
// checks, which the program runs headless in a process of its own. Only the exit status, the
// printed output and the files left in the folder come back, so the tests judge by these, using
// bytes() to show that a slot was not rewritten.
class SaveFaultsScenario : public ::testing::Test {
protected:
    // The test's name is part of the path, which keeps the two tests apart even when they run side
    // by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("ashvale-save-faults-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());

    SaveFaultsScenario() {
        // Slot 2 gets a folder but no file, so a file found there later can only come from the
        // run.
        for (const char* slot : {"0", "1", "2"}) std::filesystem::create_directories(dir / "data" / slot);
        // Slot 0: a game still in the tutorial (its save time alone); slot 1: a damaged save.
        std::ofstream(dir / "data" / "0" / "gamedata.assets") << "\x13"
                                                                 "2026-01-02 10:00:00";
        // The first byte is 127 but seven characters follow, whereas slot 0's first byte, 19,
        // equals the length of its time. The literals are split because a hex escape takes in
        // every hex digit after it: "\x13" would swallow the 2026.
        std::ofstream(dir / "data" / "1" / "gamedata.assets") << "\x7f"
                                                                 "garbage";
    }
    ~SaveFaultsScenario() override {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The program's exit status and output; the last frame goes to `screenshot`.
    std::pair<int, std::string> play(const std::string& script, const std::filesystem::path& screenshot) {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir / "steps.txt") << script;
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + ASHVALE_PROGRAM +
                                " --headless --lang en --frames 900 --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "steps.txt").string() + " --screenshot " + screenshot.string() +
                                " 2>&1";
        std::string output;
        // Stays -1 when the shell cannot be started; a program ended by a signal gives -1 too, so
        // a crash never passes for exit status 0.
        int status = -1;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) output += buf;
            const int s = pclose(p);
            status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        }
        return {status, output};
    }
    std::string bytes(const char* slot) {
        // A missing file reads as an empty string, which differs from both prepared saves and so
        // fails the comparison.
        std::ifstream in(dir / "data" / slot / "gamedata.assets", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(SaveFaultsScenario, ADamagedSlotSaysSoAndLoadingItStartsNothing) {
    auto [status, output] = play(
        "wait 3.5\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
        "wait 1\n"
        "expect-text SaveView(Clone)/Canvas/Panel/Slot1/Text Damaged save\n"
        "expect-active SaveView(Clone)/Canvas/Panel/Slot0/lastTime\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot1\n"
        "wait 0.5\n"
        "expect-text SaveView(Clone)/Canvas/toastText This save is damaged and cannot be loaded. It is left as it is.\n"
        "expect-active SaveView(Clone)/Canvas/Panel/Slot0\n",
        dir / "damaged.png");
    ASSERT_EQ(status, 0) << output;
    // The toast alone would not prove that loading stopped, so the output must also lack the line
    // of a starting game.
    EXPECT_EQ(output.find("the game starts"), std::string::npos) << output;
    EXPECT_EQ(bytes("1"),
              "\x7f"
              "garbage");
    EXPECT_TRUE(std::filesystem::exists(dir / "damaged.png"));
}

TEST_F(SaveFaultsScenario, TheOverwritePromptKeepsTheSlotsBehindItOutOfReach) {
    auto [status, output] = play(
        "wait 3.5\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
        "wait 1\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
        "wait 0.2\n"
        "expect-active SaveView(Clone)/Canvas/Panel/SaveTip/Box/Yes\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot2\n"
        "wait 0.5\n"
        "expect-active SaveView(Clone)/Canvas/Panel/SaveTip\n"
        "expect-active SaveView(Clone)/Canvas/Panel/Slot2/Text\n",
        dir / "prompt.png");
    ASSERT_EQ(status, 0) << output;
    // Had the tap gone through the prompt to slot 2, a new game could have left its save here.
    // Slot 0 keeps its bytes because the script never taps Yes.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "2" / "gamedata.assets")) << output;
    EXPECT_EQ(bytes("0"),
              "\x13"
              "2026-01-02 10:00:00");
}

}  // namespace
