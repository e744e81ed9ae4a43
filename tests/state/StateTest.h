// A fixture for the player state: a stepped engine, the bus names registered, the item table read from
// tests/data/xmlData/state_items.xml, a fresh player state, and a record of every "PlayerDataChanged"
// and "TaskChanged" sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "framework/BroadcastCenter.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "support/EngineTest.h"

namespace testing_support {

class StateTest : public EngineTest {
protected:
    // Ids of tests/data/xmlData/state_items.xml.
    static constexpr int32_t wood = 1, stone = 2, plank = 80, knife = 10, bow = 11, club = 12, spear = 13;
    static constexpr int32_t cap = 20, boots = 21, soup = 30, bread = 31, jerky = 32, bandage = 40,
                             salve = 41;
    static constexpr int32_t arrow = 50, cartridge = 51, spearPlan = 60, letter = 70;

    struct Event {
        std::string name;
        int32_t type;
        bool isFood;
        int32_t bench;
    };
    std::vector<Event> events;
    playerMaterialManager& store = playerMaterialManager::Intance();
    BagData& bag = PlayerData::m_bagData;

    StateTest() {
        using kro::Common::GameData;
        for (const auto* name : GameData::eventNames()) kro::BroadcastCenter::registerBroadcast(*name);
        kro::BroadcastCenter::addListener(GameData::BROADCAST_PlayerDataChanged, m_record);
        kro::BroadcastCenter::addListener(GameData::BROADCAST_taskChanged, m_record);
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/state_items");
    }
    // The recorder captures this fixture: it must not outlive it.
    ~StateTest() override { kro::BroadcastCenter::removeAllListenersByActions(m_record); }

    int32_t count(const std::string& name, int32_t type = -1) const {
        int32_t n = 0;
        for (const auto& e : events) n += e.name == name && (type == -1 || e.type == type);
        return n;
    }
    kro::Common::MaterialData& definition(int32_t id) {
        return *kro::Common::GameData::m_materialData.at(id);
    }

private:
    kro::BroadcastListener m_record = [this](const std::string& name, kro::DataBundle* b) {
        events.push_back({name, b && b->haskey("type") ? b->getValue("type", -1) : -1,
                          b && b->haskey("isFood") && b->getValue("isFood", false),
                          b && b->haskey("bench") ? b->getValue("bench", -1) : -1});
    };
};

}  // namespace testing_support
