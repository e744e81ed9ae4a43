// Test fixtures of the start-up loader: an engine on a temporary content folder the test writes its own
// assets into, and one on the game's real content. Like every test they start from a fresh process
// state (game::resetProcess): empty game tables, an unset loader flag, no registered events, English.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/BroadcastCenter.h"

namespace testing_support {

// True when some error line contains every fragment (Capture::has for a list built at run time).
inline bool hasError(const engine::log::Capture& cap, const std::vector<std::string_view>& fragments) {
    for (const auto& line : cap.lines()) {
        bool all = line.level == engine::log::Level::error;
        for (auto f : fragments) all = all && line.text.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// An engine whose content folder is a fresh temporary folder.
class TempContentTest : public ::testing::Test {
protected:
    std::filesystem::path root = makeRoot();
    engine::Engine eng{root};
    engine::log::Capture cap;

    ~TempContentTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    static std::filesystem::path makeRoot() {
        static int counter = 0;
        auto path = std::filesystem::temp_directory_path() /
                    ("ashvale-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path);
        return path;
    }
};

// A headless engine on the game's own content.
class RealContentTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::App::assetPath()};
    engine::log::Capture cap;

    RealContentTest() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
    }
};

}  // namespace testing_support
