// The kinds of distance trigger: a trigger sends its kind as the int "type" of its "DistanceEvent", and
// the game controller handles the event by it. Area names and spot groups have none (they act by
// themselves), nor do object switches (10); nothing sends kind 9.
#pragma once

enum GameEvent_Trigger {
    GameEvent_Trigger_none = -1,
    GameEvent_Trigger_workbench = 0,
    GameEvent_Trigger_mapEntrance = 1,  // sends "visiable" in place of "active"
    GameEvent_Trigger_cinema = 2,
    GameEvent_Trigger_task = 3,
    GameEvent_Trigger_ActionCinema = 4,
    GameEvent_Trigger_Collect = 5,
    GameEvent_Trigger_overHeadMsg = 6,
    GameEvent_Trigger_teammate = 7,
    GameEvent_Trigger_lihgt = 8,
    GameEvent_Trigger_saveMapData = 9,
    GameEvent_Trigger_enableGameObject = 10,
    GameEvent_Trigger_UINodeEnable = 11,
    GameEvent_Trigger_teammateTalk = 12,
    GameEvent_Trigger_TaskCheck = 13,
    GameEvent_Trigger_max = 14,
};
