// The tag a trigger carries in BaseEvent::m_eventType; nothing branches on it.
#pragma once

enum GameEvent_type {
    GameEvent_type_none = -1,
    GameEvent_type_RoleDistance = 0,
    GameEvent_type_Time = 1,
    GameEvent_type_Monster = 2,
    GameEvent_type_max = 3,
};
