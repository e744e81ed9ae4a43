// Every object template and scene of the game's content loads, validates and builds without an error line.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentTemplates, EveryTemplateAndSceneBuildsWithoutErrors) {
    engine::Engine eng(ASHVALE_ASSET_DIR);
    engine::Options headless;
    headless.headless = true;
    engine::installSystems(eng, headless);
    const fs::path root = ASHVALE_ASSET_DIR;
    int built = 0;
    std::vector<fs::path> files;
    for (const char* folder : {"Prefabs", "blood"})  // the hit effects are templates of "blood/"
        for (auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.path().extension() == ".json") files.push_back(e.path());
    for (const fs::path& file : files) {
        std::string path = fs::relative(file, root).replace_extension().generic_string();
        engine::log::Capture cap;
        auto tmpl = eng.resources().loadTemplate(path);
        ASSERT_NE(tmpl, nullptr) << path;
        // Build it under an inactive parent, so that only the building and its field references are checked.
        auto* holder = eng.createObject("holder");
        holder->setActive(false);
        ASSERT_NE(eng.instantiate(*tmpl, holder), nullptr) << path;
        eng.destroy(holder);
        eng.step(1.0f / 60);
        EXPECT_EQ(cap.count(engine::log::Level::error), 0)
            << path << ": " << (cap.lines().empty() ? "" : cap.lines().front().text);
        ++built;
    }
    EXPECT_GT(built, 0);
    engine::log::Capture cap;
    for (const char* scene : {"Scenes/Main", "Scenes/Editor"})
        EXPECT_NE(eng.resources().loadScene(scene), nullptr) << scene;
    EXPECT_EQ(cap.count(engine::log::Level::error), 0);
}

}  // namespace
