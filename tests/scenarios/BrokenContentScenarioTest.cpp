// Runs the real program on a content folder with one file broken: a start-up data file the saves refer
// to, the home map, a field map. The game never starts on it: the title screen names the file in place
// of its new-game and resume buttons (or the start goes back to it), the log names the file, no save is
// written, and the program ends with a failure status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Files.h"
#include "scenarios/ScenarioSave.h"
#include "support/ProgramTest.h"

namespace {

namespace fs = std::filesystem;

class BrokenContentScenario : public testing_support::ProgramTest {
protected:
    // A copy of the game's content with the file cut to its first half.
    void breakContent(const std::string& file) {
        fs::copy(ASHVALE_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
        const fs::path path = dir / "assets" / file;
        const std::string text = engine::files::readText(path).value();
        ASSERT_TRUE(engine::files::writeText(path, text.substr(0, text.size() / 2)));
    }
    testing_support::ProgramRun playOn(const std::string& script, const char* shot) const {
        return play(script, "--lang en --frames 900 --assets \"" + (dir / "assets").string() + "\" --screenshot \"" +
                                (dir / shot).string() + "\"");
    }
    std::string save() const { return engine::files::readText(dir / "data" / "0" / "gamedata.assets").value_or(""); }
    static constexpr const char* kNotice = "StartView(Clone)/Canvas/notice/toastText";
};

TEST_F(BrokenContentScenario, AnItemTableCutInHalfKeepsTheGameFromStarting) {
    breakContent("xmlData/materials_en.xml");
    testing_support::playerPastThePrologue();
    testing_support::writeSave(dir / "data" / "0");
    const std::string before = save();
    const auto r = playOn(std::string("wait 3.5\n") + "expect-text " + kNotice +
                              " The game's file xmlData/materials_en.xml is damaged; the game cannot start. "
                              "Reinstalling the game mends it.\n"
                              "expect-active StartView(Clone)/Canvas/Buttons/btn_exit\n",
                          "materials.png");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("passed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xmlData/materials_en.xml: "), std::string::npos) << r.output;
    EXPECT_EQ(save(), before);
}

// A broken map is found as the game starts, before home or the woods would have been unloaded for it.
TEST_F(BrokenContentScenario, ABrokenMapTakesTheStartBackToTheTitle) {
    for (const char* map : {"Prefabs/map/CaveOut.json", "Prefabs/map/Jungle_03.json"}) {
        SCOPED_TRACE(map);
        fs::remove_all(dir / "assets");
        fs::remove_all(dir / "data");
        breakContent(map);
        testing_support::playerPastThePrologue();
        testing_support::writeSave(dir / "data" / "0");
        const std::string before = save();
        const auto r = playOn(std::string(testing_support::kResumeSlot0) + "wait 1\n" + "expect-text " + kNotice +
                                  " The game's file " + map +
                                  " is damaged; the game cannot start. Reinstalling the game mends it.\n"
                                  "wait 3\n"
                                  "expect-active StartView(Clone)/Canvas/Buttons/btn_exit\n",
                              "map.png");
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("passed"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(std::string(map) + ": "), std::string::npos) << r.output;
        EXPECT_EQ(save(), before);
    }
}

}  // namespace
