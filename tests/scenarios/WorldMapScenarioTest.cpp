// Runs the real program with a saved game at home whose storehouse holds wood and berries: the cave's
// exit offers the world map, which shows the two unlocked maps; the woods' description popup lists its
// food; travel from home opens the expedition page, where wood goes into the bag, back into the
// storehouse and into the bag again; the page's departure arrives in the woods with the wood in the bag.
// Screenshots of the map, the popup and the expedition page go into the test's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/Engine.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

using kro::Common::GameData;

constexpr int32_t kWood = 9, kBerries = 8;

class WorldMapScenarioTest : public testing_support::ProgramTest {
protected:
    // A saved game at home past the lessons, with 4 wood and 5 berries in the store and a bag of 10 slots.
    void saveGame() const {
        engine::Engine eng{engine::App::assetPath()};
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        PlayerData::resetState();
        PlayerData::m_bagData.Slots(10);
        testing_support::unlockUpToTheCaveExit();
        for (int32_t lesson = 0; lesson < 15; ++lesson) PlayerData::completeTeach(lesson);
        auto& store = playerMaterialManager::Intance();
        store.AddMaterial(kWood, 4);
        store.AddMaterial(kBerries, 5);
        PlayerData::m_curCompleteTask = {0, 1, 2, 3, 4};
        PlayerData::curActivedMainTaskIdx = 5;
        PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {0}}};  // its kill counter
        testing_support::writeSave(dir / "data" / "0");
        GameData::m_materialData.clear();
    }
};

TEST_F(WorldMapScenarioTest, FromHomeTheWorldMapPreparesTheExpeditionAndTravelsToTheWoods) {
    saveGame();
    const std::string shots = dir.string();
    const std::string map = "BigMapView(Clone)/Canvas/";
    const std::string content = map + "Panel/MapView/Content/";
    const std::string page = map + "ItemView/";
    const std::string storeRow = page + "storebg/Goods/Content/PickItemRow(Clone)/";
    const std::string bagRow = page + "bagbg/Goods/Content/PickItemRow(Clone)/";
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) + testing_support::kOpenTheWorldMapAtTheCaveExit +
                 "expect-active " + content +
                 "CaveOut/player_pos\n"
                 "expect-active " +
                 content +
                 "CaveOutSide\n"
                 "screenshot " +
                 shots +
                 "/worldmap.png\n"
                 "tap " +
                 content +
                 "CaveOutSide\n"
                 "wait 0.8\n"
                 "expect-text " +
                 map +
                 "MapDes/mapName Riverside Woods\n"
                 "expect-text " +
                 map +
                 "MapDes/foods/food0/name Wood\n"
                 "screenshot " +
                 shots +
                 "/popup.png\n"
                 "# travel from home opens the expedition page\n"
                 "tap " +
                 map +
                 "MapDes/btn_go\n"
                 "wait 0.5\n"
                 "expect-active " +
                 page +
                 "storebg\n"
                 "expect-text " +
                 page +
                 "bagbg/slots 0/10\n"
                 "expect-text " +
                 page +
                 "storebg/count (9)\n"
                 "tap " +
                 page +
                 "storebg/btn_other\n"
                 "wait 0.2\n"
                 "expect-text " +
                 storeRow +
                 "cell0/name Wood\n"
                 "tap " +
                 storeRow +
                 "cell0\n"
                 "wait 0.2\n"
                 "expect-text " +
                 page +
                 "bagbg/slots 1/10\n"
                 "expect-text " +
                 bagRow +
                 "cell0/Text 4\n"
                 "tap " +
                 bagRow +
                 "cell0\n"
                 "wait 0.2\n"
                 "expect-text " +
                 page +
                 "bagbg/slots 0/10\n"
                 "tap " +
                 storeRow +
                 "cell0\n"
                 "wait 0.2\n"
                 "tap " +
                 page +
                 "storebg/btn_food\n"
                 "wait 0.2\n"
                 "tap " +
                 storeRow +
                 "cell0\n"
                 "wait 0.2\n"
                 "expect-text " +
                 page +
                 "bagbg/slots 2/10\n"
                 "screenshot " +
                 shots +
                 "/expedition.png\n"
                 "tap " +
                 page +
                 "btn_depart\n"
                 "wait 3\n"
                 "expect-active CaveOutSide(Clone)/way_home\n"
                 "tap GameUI(Clone)/Canvas/btn_bag\n"
                 "wait 1\n"
                 "expect-text bag(Clone)/Canvas/Panel/slots/Text 2/10\n",
             "--lang en --frames 2400 --screenshot " + shots + "/end.png");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    for (const char* shot : {"worldmap.png", "popup.png", "expedition.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / shot)) << shot;
}

}  // namespace
