// Test fixtures of the start-up loader: an engine on a temporary content folder the test writes its own
// assets into, and one on the game's real content. Like every test they start from a fresh process
// state (game::resetProcess): empty game tables, an unset loader flag, no registered events, English.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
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

    // Every skeleton the content's templates and scenes name (their "m_skeletonData"), with the first file
    // that names it.
    static std::map<std::string, std::string> skeletonsNamed() {
        namespace fs = std::filesystem;
        const fs::path root = engine::App::assetPath();
        const std::regex field(R"re("m_skeletonData"\s*:\s*"([^"]+)")re");
        std::map<std::string, std::string> out;
        for (const char* folder : {"Prefabs", "blood", "Scenes"})
            for (auto& e : fs::recursive_directory_iterator(root / folder)) {
                if (e.path().extension() != ".json") continue;
                std::ifstream in(e.path());
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                for (std::sregex_iterator m(text.begin(), text.end(), field), end; m != end; ++m)
                    out.emplace((*m)[1], fs::relative(e.path(), root).generic_string());
            }
        return out;
    }

    // Builds every object template of the content (those of "Prefabs/" and the hit effects of "blood/")
    // under an inactive holder and hands each, with its path, to fn before it is destroyed again.
    void eachTemplate(const std::function<void(const std::string& path, engine::GameObject& built)>& fn) {
        namespace fs = std::filesystem;
        const fs::path root = engine::App::assetPath();
        for (const char* folder : {"Prefabs", "blood"})
            for (auto& e : fs::recursive_directory_iterator(root / folder)) {
                if (e.path().extension() != ".json") continue;
                const std::string path = fs::relative(e.path(), root).replace_extension().generic_string();
                auto tmpl = eng.resources().loadTemplate(path);
                ASSERT_NE(tmpl, nullptr) << path;
                auto* holder = eng.createObject("holder");
                holder->setActive(false);
                engine::GameObject* built = eng.instantiate(*tmpl, holder);
                ASSERT_NE(built, nullptr) << path;
                fn(path, *built);
                eng.destroy(holder);
                eng.step(1.0f / 60);
            }
    }
};

}  // namespace testing_support
