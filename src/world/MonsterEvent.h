// A scripted change staged by a monster: it watches the monster on its own object (its AI's state, its
// HP share, or both) and, the first time the condition holds, spawns, removes, shows or hides an object,
// shows a message over an object or the player, unlocks a map or switches a boss to another attack
// group; then it removes itself (not its object), so each event acts once. A component beside the
// monster in a map template; it lives until it fires or its map goes.
//
//   { "type": "MonsterEvent", "m_trigger": 1, "m_cheackedHpPecent": 0.5,
//     "m_Eventaction": 6, "m_intValue": 1 }                    // the boss's second group at half HP
//
// m_ParamObject names an object of the map ({"ref": "path"}), or for MonsterEvent_Action_addGameObject a
// template by its path ("Prefabs/..."). m_strData is a message key, or a map path for
// MonsterEvent_Action_OpenMap. An event that switches to a negative attack group is refused at creation.
#pragma once

#include <cstdint>
#include <string>

#include "actors/monsters/Monster.h"
#include "actors/monsters/MonsterAI_State.h"
#include "engine/core/Math.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/BaseEvent.h"

enum MonsterEvent_Action {
    MonsterEvent_Action_none = -1,
    MonsterEvent_Action_addGameObject = 0,
    MonsterEvent_Action_destroyGameObject = 1,
    MonsterEvent_Action_ActiveGameObjects = 2,
    MonsterEvent_Action_DisActiveGameObjects = 3,
    MonsterEvent_Action_showHeadOverMessage = 4,
    MonsterEvent_Action_OpenMap = 5,
    MonsterEvent_Action_ChangeBossAtkGroup = 6,
    MonsterEvent_Action_SaveMap = 7,
    MonsterEvent_Action_max = 8,
};

enum MonsterEvent_Trigger {
    MonsterEvent_Trigger_none = -1,
    MonsterEvent_Trigger_state = 0,
    MonsterEvent_Trigger_hp = 1,
    MonsterEvent_Trigger_mix = 2,
    MonsterEvent_type_max = 3,
};

class MonsterEvent : public BaseEvent {
public:
    static constexpr float kMessageSeconds = 3;

    MonsterEvent_Action m_Eventaction = MonsterEvent_Action_none;
    engine::Ref<engine::GameObject> m_ParamObject;
    engine::TemplateRef m_paramTemplate;  // the template m_ParamObject names for addGameObject
    std::string m_strData;
    MonsterAI_State m_cheackedState = MonsterAI_State_none;
    float m_cheackedHpPecent = 0;
    engine::Vec2 m_paramPos{};
    MonsterEvent_Trigger m_trigger = MonsterEvent_Trigger_none;
    int32_t m_intValue = 0;
    // A monster starts at full HP, so a mix event waits for a real report before it counts the share.
    float m_curHpPecent = 1;
    MonsterAI_State m_curMonsterState = MonsterAI_State_none;
    engine::Ref<Monster> m_monster;

    void awake() override;
    void start() override;
    // Fires: acts by m_Eventaction, then the event is gone.
    void OnAtived() override;

    void onMonsetrHpChanged(float curpecent);
    void OnMonsterStateChanged(MonsterAI_State state);

private:
    void act();
    bool fired_ = false;
};
