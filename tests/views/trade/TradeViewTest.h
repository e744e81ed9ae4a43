// A fixture for the crafting, workbench and pick-up dialogs on the game's real templates and data: the
// front-view fixture (real content, the slot folders emptied, slot 0 current) with the message tables,
// the item definitions and the workbench data read in English, a game controller with a bare HUD, and a
// view manager without views.
#pragma once

#include <string>
#include <vector>

#include "data/GameLoader.h"
#include "state/playerMaterialManager.h"
#include "views/front/FrontViewTest.h"

namespace testing_support {

class TradeViewTest : public FrontViewTest {
protected:
    GameControl* control = makeHud();
    playerMaterialManager& store = playerMaterialManager::Intance();

    TradeViewTest() {
        using kro::Common::GameData;
        using kro::Common::GameLoader;
        for (const char* file : {"xmlData/msg", "xmlData/msg2", "xmlData/msgTask"})
            GameLoader::ParserMsg(GameData::m_msg, file, kro::res_Location_en);
        GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        GameLoader::loadControlBenchData(GameData::m_controlBnechData, "ControlBenchData");
        makeManager(false);
        kro::Global::mCurSavePath = slot(0);
    }

    std::vector<std::string> hudToasts() const { return toastsOn(hudCanvas); }
    static engine::GameObject* find(engine::GameObject* root, const std::string& path) {
        return root ? root->find(path) : nullptr;
    }
    static std::string textAt(engine::GameObject* root, const std::string& path) { return textOf(find(root, path)); }
    static engine::Color colourAt(engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = find(root, path);
        auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->color() : engine::Color{};
    }
    static bool savedGame() { return exists(slot(0) + "gamedata.assets"); }
};

}  // namespace testing_support
