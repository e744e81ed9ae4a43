// A fixture for gathering and fishing: the HUD fixture's running game with a small map of its own (a map
// root whose state is fresh, the player on it) and helpers that place gathering spots, move the player
// and read the goods. Two goods of its own: wood (900, 20 to a stack) and fish (901).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/PlayLayer.h"
#include "views/hud/HudTest.h"
#include "world/CollectArea.h"

namespace testing_support {

class GatherTest : public HudTest {
protected:
    static constexpr int32_t wood = 900, fish = 901, bigFish = 902, bait = 903;

    engine::GameObject* mapObject = nullptr;
    MapScript* map = nullptr;
    PlayerLogic* player = nullptr;

    GatherTest() {
        for (int32_t id : {wood, fish, bigFish}) plain(id);
        plain(bait).m_type = kro::material_type::material_type_danyao;
        mapObject = eng.createObject("map");
        const auto* type = engine::ComponentRegistry::global().find("MapScript");
        map = static_cast<MapScript*>(mapObject->addComponent(type->make(), type->phases, type->name));
        map->m_savedFileName = "CaveOutSide.dat";
        player = eng.createObject("player")->addComponent<PlayerLogic>();
        map->m_PlayerRole.reset(&player->gameObject());
        control->attachMap(map);
        control->attachPlayer(player);
        control->setCurMap("CaveOutSide");
        PlayerData::completeTeach(1);  // the collect lesson
        frames(1);
    }

    // A spot under the map at x (the player stands at the origin), with a body and a marker.
    CollectArea* spot(const std::string& name, float x, std::vector<int32_t> ids, std::vector<int32_t> nums,
                      engine::GameObject* parent = nullptr) {
        auto* o = eng.createObject(name, parent ? parent : mapObject);
        o->transform().setPosition({x, 0, 0});
        auto* body = eng.createObject("body", o);
        auto* marker = eng.createObject("marker", o);
        marker->setActive(false);
        auto* s = o->addComponent<CollectArea>();
        s->m_mapLogic.reset(map);
        s->m_Render.reset(body);
        s->PointIcon(marker);
        s->m_activedDistance = 1;
        s->m_collectMaterialIdx = std::move(ids);
        s->m_collectMaterialNum = std::move(nums);
        s->m_errorMsg = "need an axe";
        return s;
    }
    void walkTo(float x) {
        player->gameObject().transform().setPosition({x, 0, 0});
        frames(2);
    }
    static int32_t inBag(int32_t id) { return PlayerData::m_bagData.numOfMaterial(id); }
    static int32_t inStore(int32_t id) { return playerMaterialManager::Intance().getMaterialNumByMaterialDataIdx(id); }
    bool barShown() const { return view->widgets().m_tipLoading && view->widgets().m_tipLoading->activeSelf(); }
    bool buttonShown() const { return view->widgets().m_btnCollectHnad->gameObject().activeSelf(); }

private:
    static kro::Common::MaterialData& plain(int32_t id) {
        auto d = std::make_shared<kro::Common::MaterialData>();
        d->m_Id = id;
        d->m_type = kro::material_type::material_type_base;
        d->m_Name = "goods " + std::to_string(id);
        d->m_Capacity = 20;
        auto& ref = *d;
        kro::Common::GameData::m_materialData[id] = std::move(d);
        return ref;
    }
};

}  // namespace testing_support
