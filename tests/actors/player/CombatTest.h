// A fixture for the player's combat on the game's real content: the world shell (WorldTest) with the
// real item table, the real "Prefabs/role" as the controller's player, the toasts and attack events
// of the bus recorded, and helpers that put weapons in the bag or in a slot.
#pragma once

#include <string>
#include <vector>

#include "actors/player/PlayerLogic.h"
#include "data/GameLoader.h"
#include "framework/BroadcastCenter.h"
#include "state/BagData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "world/UIMessageEvent.h"
#include "world/WorldTest.h"

namespace testing_support {

class CombatTest : public WorldTest {
protected:
    static constexpr int32_t kMachete = 33;     // melee, cutting, repairable, wears 1 a use
    static constexpr int32_t kRustyPipe = 205;  // melee, blunt, not repairable, wears 2 a use
    static constexpr int32_t kShortBow = 35;    // arrows, weight 0.6
    static constexpr int32_t kWoodenArrow = 40;

    PlayerLogic* player = nullptr;
    std::vector<std::string> toasts;
    int attackEvents = 0;
    playerMaterialManager& store = playerMaterialManager::Intance();
    BagData& bag = PlayerData::m_bagData;

    CombatTest() {
        using kro::Common::GameData;
        kro::Common::GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        kro::BroadcastCenter::addListener(GameData::BROADCAST_UIMessage, m_record);
        kro::BroadcastCenter::addListener(GameData::BROADCAST_AttackEvent, m_record);
        bag.Slots(20);
        player = eng.instantiate("Prefabs/role")->getComponent<PlayerLogic>();
        control->attachPlayer(player);
        control->setGameState(Game_State_runing);
        control->setCurMap("CaveOutSide");
        frames(1);
    }
    ~CombatTest() override { kro::BroadcastCenter::removeAllListenersByActions(m_record); }

    // A weapon of the definition in the store, armed in the slot and in use; its instance.
    Weapon* arm(int32_t id, int32_t slot = 0) {
        auto made = std::dynamic_pointer_cast<Weapon>(store.createMaterial(id));
        const int32_t idx = made->m_idx;
        made->m_num = 1;
        made->m_curAttr.m_isUsed = true;
        store.AddMaterial(*made);
        auto* weapon = dynamic_cast<Weapon*>(store.getMaterialById(idx).get());
        PlayerData::setUsedWeapon(slot, weapon->m_idx, false);
        PlayerData::setCurUsedWeaponPosIdx(slot);
        return weapon;
    }
    // A weapon of the definition added to the bag; its instance index.
    int32_t carry(int32_t id) { return bag.addMaterial(id, 1, nullptr)->m_idx; }
    float damageOfRelease() { return player->m_atkLogic->getAttackAttr()->m_BaseDamage; }
    void press() { player->AttackStickActive(); }
    void release() { player->AcctackStickDisActive(); }

private:
    kro::BroadcastListener m_record = [this](const std::string& name, kro::DataBundle* b) {
        if (name == kro::Common::GameData::BROADCAST_AttackEvent) {
            ++attackEvents;
            return;
        }
        const auto e = UIMessageEvent::read(b);
        if (e.type == UIMessageEvent::typeToast) toasts.push_back(e.content);
    };
};

}  // namespace testing_support
