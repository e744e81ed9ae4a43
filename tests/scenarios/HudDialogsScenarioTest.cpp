// Runs the real program with a game past the workbench task: at home the options dialog switches the
// music off and the ammunition panel loads a clip of the storehouse's arrows into the bow's slot, and in
// the Riverside Woods the mini map shows the map with the player, its exit and area, its details page the
// woods' foods and monsters, and its world overview the unlocked maps under the clouds. Screenshots go
// into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "framework/TimeUnit.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

constexpr int32_t kBow = 35, kArrow = 40;

class HudDialogsScenarioTest : public testing_support::ProgramTest {
protected:
    // A saved game at home at 10:00 of day 2, past the first tasks and lessons but the mini map's, with a
    // short bow in weapon slot 1 and 45 wooden arrows (clips of 30) in the storehouse.
    void saveGame() const {
        engine::Engine eng{engine::App::assetPath()};
        kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
        PlayerData::resetState();
        auto& store = playerMaterialManager::Intance();
        auto bow = std::dynamic_pointer_cast<Weapon>(store.createMaterial(kBow));
        ASSERT_NE(bow, nullptr);
        bow->m_num = 1;
        bow->m_curAttr.m_isUsed = true;
        store.AddMaterial(*bow);
        PlayerData::m_curUsedWp[1] = bow->m_idx;
        store.AddMaterial(kArrow, 45);
        PlayerData::m_curHp = 250;
        PlayerData::m_curPower = 180;
        testing_support::unlockUpToTheCaveExit();
        for (int32_t lesson = 0; lesson < 15; ++lesson)
            if (lesson != 10) PlayerData::completeTeach(lesson);
        PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
        TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 10 * 3600);
        testing_support::writeSave(dir / "data" / "0");
        kro::Common::GameData::m_materialData.clear();
    }
};

TEST_F(HudDialogsScenarioTest, OptionsAndAmmunitionAtHomeThenTheMiniMapOfTheWoods) {
    saveGame();
    const std::string shots = dir.string();
    const std::string map = "miniMap(Clone)/Canvas/RootBg/";
    const std::string world = "miniMap(Clone)/Canvas/bigMapScroll/Viewport/Content/";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "tap GameUI(Clone)/Canvas/btn_option\n"
                 "wait 0.8\n"
                 "expect-text OptionView(Clone)/Canvas/Panel/MusicSwitch/Knob/Text On\n"
                 "tap OptionView(Clone)/Canvas/Panel/MusicSwitch\n"
                 "wait 0.3\n"
                 "expect-text OptionView(Clone)/Canvas/Panel/MusicSwitch/Knob/Text Off\n"
                 "screenshot " +
                 shots +
                 "/options.png\n"
                 "tap OptionView(Clone)/Canvas/Panel/Close\n"
                 "wait 0.3\n"
                 "# a clip of arrows from the storehouse into the bow's slot\n"
                 "tap GameUI(Clone)/Canvas/Image_wpbg/btnWp1/bulletbtn\n"
                 "wait 0.2\n"
                 "expect-active GameUI(Clone)/Canvas/bullet_panel\n"
                 "expect-text GameUI(Clone)/Canvas/bullet_panel/bulletSelected/Content/BulletCell(Clone)/Text 30\n"
                 "screenshot " +
                 shots +
                 "/ammunition.png\n"
                 "tap GameUI(Clone)/Canvas/bullet_panel/bulletSelected/Content/BulletCell(Clone)\n"
                 "wait 0.2\n"
                 "expect-text GameUI(Clone)/Canvas/Image_wpbg/btnWp1/bulletbtn/Text 30\n" +
                 testing_support::kWalkIntoTheWoods +
                 "tap GameUI(Clone)/Canvas/btn_minMap\n"
                 "wait 0.8\n"
                 "expect-active " +
                 map + "bg1/Viewport/Content/Markers/RoleIcon\n" + "expect-text " + map + "Title Riverside Woods\n" +
                 "expect-active " + map + "bg1/Viewport/Content/Markers/entranceCave(Clone)\n" + "expect-active " +
                 map + "bg1/Viewport/Content/Markers/boss(Clone)\n" + "expect-active " + map +
                 "bg1/Viewport/Content/Markers/areaText(Clone)\n" + "tap " + map +
                 "bg1/Viewport/Content/Markers/entranceCave(Clone)\n" + "wait 0.1\n" +
                 "expect-text miniMap(Clone)/Canvas/RootBg2/Msg Go to Hillside Cave\n" + "screenshot " + shots +
                 "/minimap.png\n" + "tap " + map + "TabDetails\n" + "wait 0.2\n" + "expect-active " + map +
                 "bg2/Monsters/monster2\n" + "expect-active " + map + "bg2/Foods/food7\n" + "screenshot " + shots +
                 "/details.png\n" + "tap miniMap(Clone)/Canvas/RootBg2/World\n" + "wait 0.3\n" + "expect-active " +
                 world + "CaveOutSide\n" + "expect-active " + world + "Seaside_01\n" + "expect-active " + world +
                 "cloud\n" + "screenshot " + shots + "/world.png\n" + "tap miniMap(Clone)/Canvas/bigMapScroll/Close\n" +
                 "wait 0.1\n" + "tap miniMap(Clone)/Canvas/RootBg2/Close\n" + "wait 0.3\n",
             "--lang en --fixed-dt 0.05 --frames 400 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : {"options.png", "ammunition.png", "minimap.png", "details.png", "world.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

}  // namespace
