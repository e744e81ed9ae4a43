// A fixture for scenario tests of the real program (build/.../ashvale --headless --script FILE): each
// test gets a temporary folder of its own for the script, the program's data folder and screenshots,
// made fresh when the test starts and removed when it ends, so that runs side by side never share one.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string output;
};

class ProgramTest : public ::testing::Test {
protected:
    const std::filesystem::path dir = makeDir();

    // ASHVALE_KEEP_TEST_FILES=1 keeps the folder, to look at the screenshots after a run.
    ~ProgramTest() override {
        if (const char* keep = std::getenv("ASHVALE_KEEP_TEST_FILES"); keep && *keep == '1') return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Plays the script in the headless program with its data folder at dir/data, adding the options
    // given; the program's output (both streams) and exit status. The cache folder (vector art drawn at
    // a size) is one for all the tests of the build, beside the program: it holds nothing a test checks,
    // and runs side by side may share it.
    ProgramRun play(const std::string& script, const std::string& options) const {
        std::ofstream(dir / "steps.txt") << script;
        const auto cache = std::filesystem::path(ASHVALE_PROGRAM).parent_path() / "test-cache";
        const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + ASHVALE_PROGRAM +
                                "\" --headless --seed 1 --cache-dir \"" + cache.string() + "\" --data-dir \"" +
                                (dir / "data").string() + "\" --script \"" + (dir / "steps.txt").string() + "\" " +
                                options + " 2>&1";
        ProgramRun r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (fgets(buf, sizeof buf, p)) r.output += buf;
            const int status = pclose(p);
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return r;
    }

private:
    static std::filesystem::path makeDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        auto d = std::filesystem::temp_directory_path() / ("ashvale-" + std::string(test->test_suite_name()) + "-" +
                                                           test->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }
};

}  // namespace testing_support
