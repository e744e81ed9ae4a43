// A map entrance: while the player stands at it, the HUD's change-map button offers the switch to
// m_nextMap, arriving at spawn point m_posIdx (locked while the target is not unlocked). An entrance
// bound to a task (m_completeTaskIdx) exists only once that task is done; otherwise it hides itself and
// switches its "disable" objects. With isAddUnlockMap the entrance unlocks its target on its first frame.
// A component of a map object; it lives with its map.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/RoleDiatnceEvent.h"

enum entrance_type {
    entrance_type_none = -1,
    entrance_type_room = 0,
    entrance_type_cave = 1,
    entrance_type_bigmap = 2,
    entrance_type_max = 3,
};

class changeMap : public RoleDiatnceEvent {
public:
    std::string m_nextMap;        // "Prefabs/map/<Name>"
    std::string m_nextMapString;  // a text key, its text from creation on
    std::string m_nextMapName;    // the target's display name: a text key, its text from creation on
    int32_t m_posIdx = 0;         // the spawn point on the target
    entrance_type m_entranceType = entrance_type_bigmap;
    bool isAddUnlockMap = false;
    int32_t m_completeTaskIdx = -1;  // -1: always there
    engine::Ref<engine::GameObject> m_activedbyEnable;
    engine::Ref<engine::GameObject> m_disActiveByEnable;
    engine::Ref<engine::GameObject> m_activedbyDisable;
    engine::Ref<engine::GameObject> m_disActiveByDisable;
    bool m_showEntranceSwitch = false;  // the HUD offers the entrance choice panel

    void awake() override;
    void start() override;
    void OnAtived() override;
    void OnDisActive() override;

private:
    void tell(bool visiable);
};
