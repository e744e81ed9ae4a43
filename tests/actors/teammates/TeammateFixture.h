// A fixture for teammates on the real content: a game started at home (CaveOut, with the cave exit
// unlocked) and Mia ("Prefabs/teammate/Mia") made by the registry, past her first frame. Helpers switch
// maps, put the player and Mia at points and read Mia's file in the slot folder.
#pragma once

#include <filesystem>

#include "actors/teammates/TeammateData.h"
#include "actors/teammates/TeammateLogic.h"
#include "actors/teammates/TeammateManager.h"
#include "data/GameLoader.h"
#include "support/PlayLayer.h"
#include "world/WorldTest.h"

namespace testing_support {

class TeammateFixture : public WorldTest {
protected:
    static constexpr const char* kMia = "Prefabs/teammate/Mia";
    TeammateLogic* mia = nullptr;
    TeammateData* data = nullptr;

    TeammateFixture() {
        kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
        kro::Common::GameLoader::ParserMsg(kro::Common::GameData::m_msg, "xmlData/msg", kro::res_Location_en);
        unlock({"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide",
                "Prefabs/map/CaveOut"});
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 200;
        control->InitGame();
        untilRunning();
        frames(2);
    }
    // Mia joins the running game as the registry makes her (not owned: the player save does not list her).
    void makeMia() {
        mia = TeammateManager::InstantiateTeammate(kMia);
        ASSERT_NE(mia, nullptr);
        data = mia->m_teamateData.get();
        frames(1);
    }
    void go(const char* path) {
        control->setNextMap(path, 0, false, false);
        control->toNextMap();
        for (int i = 0; i < 600 && control->isSwitchingMap(); ++i) eng.step(1.0f / 60.0f);
    }
    engine::GameObject& player() { return control->playerControl()->gameObject(); }
    static void put(engine::GameObject& o, engine::Vec2 p) { o.transform().setPosition({p.x, p.y, 0}); }
    static engine::Vec2 at(const engine::Component& c) { return c.transform().position().xy(); }
    static std::filesystem::path miaFile() { return std::filesystem::path(kro::Global::mCurSavePath) / "Mia.dat"; }
};

}  // namespace testing_support
