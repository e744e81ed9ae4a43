// Runs the real program from its first scene: the title screen comes up, new game opens the save-slot
// dialog, a slot starts the game, and the new player state is in that slot's folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

class TitleScenarioTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("ashvale-title-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());

    TitleScenarioTest() { std::filesystem::create_directories(dir); }
    ~TitleScenarioTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    ProgramRun play(const std::string& script) {
        std::ofstream(dir / "steps.txt") << script;
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + ASHVALE_PROGRAM +
                          " --headless --lang en --frames 600 --data-dir " + (dir / "data").string() +
                          " --script " + (dir / "steps.txt").string() + " 2>&1";
        ProgramRun r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) r.output += buf;
            int status = pclose(p);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return r;
    }
};

TEST_F(TitleScenarioTest, NewGameInTheFirstSlotWritesTheNewPlayerState) {
    ProgramRun r = play(
        "wait 3.5\n"
        "expect-text StartView(Clone)/Canvas/Buttons/btn_newGame/Text New game\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_newGame\n"
        "wait 1\n"
        "expect-active SaveView(Clone)/Canvas/Panel/Slot0/Text\n"
        "tap SaveView(Clone)/Canvas/Panel/Slot0\n"
        "wait 0.2\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    auto save = dir / "data" / "0" / "gamedata.assets";
    ASSERT_TRUE(std::filesystem::exists(save)) << r.output;
    EXPECT_GT(std::filesystem::file_size(save), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "1" / "gamedata.assets"));
}

TEST_F(TitleScenarioTest, ResumeIsOfferedOnlyWithASave) {
    ProgramRun none = play("wait 3.5\nexpect-active StartView(Clone)/Canvas/Buttons/btn_resume\n");
    EXPECT_EQ(none.status, 1) << none.output;
    std::filesystem::create_directories(dir / "data" / "1");
    std::ofstream(dir / "data" / "1" / "gamedata.assets") << "\x13"
                                                             "2026-01-02 10:00:00";  // the save time alone
    ProgramRun saved = play(
        "wait 3.5\n"
        "expect-active StartView(Clone)/Canvas/Buttons/btn_resume\n"
        "tap StartView(Clone)/Canvas/Buttons/btn_resume\n"
        "wait 1\n"
        "expect-active SaveView(Clone)/Canvas/Panel/Slot1/lastTime\n");
    EXPECT_EQ(saved.status, 0) << saved.output;
}

}  // namespace
