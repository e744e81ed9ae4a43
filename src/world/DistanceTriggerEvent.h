// The bus event "DistanceEvent" (GameData::BROADCAST_DistanceEvent): a distance trigger was entered or
// left, "type" its kind (GameEvent_Trigger), with the keys of that kind. Its name and keys are written
// here only; the triggers send it, the game controller reads it. A plain value; the trigger objects it
// names are valid while a listener runs.
//
//   DistanceTriggerEvent e{.type = GameEvent_Trigger_lihgt, .active = true};
//   e.lightPoint = this;
//   e.send();
//   auto e = DistanceTriggerEvent::read(bundle);   // in a listener
//
// A key that only some kinds carry is sent and read only for those. Recruiting places (7) send "fun" and
// "obj" in place of "active"; the kinds whose triggers come with later parts of the game so far carry
// "active" alone.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace kro {
class DataBundle;
}
class ActionCinema;
class CinemaTrigger;
class CollectArea;
class LightPoint2D;
class TaskCheck;
class TaskTrigger;
class TeammateTrigger;
class headOverMsgTrigger;

struct DistanceTriggerEvent {
    int32_t type = 0;     // "type": the trigger's kind
    bool active = false;  // "active": entered (true) or left; every kind but map entrances
    // Map entrances (1).
    bool visiable = false;            // "visiable", in place of "active"
    std::string mapname = "CaveOut";  // "mapname": the target's resource path
    int32_t pos = 0;                  // "pos": its spawn point
    bool showSwitch = false;          // "switch": the HUD offers the entrance choice
    std::string mapstrname;           // "mapstrname": the target's display name
    // Workbenches (0).
    int32_t benchidx = -1;   // "benchidx": the bench kind
    engine::SpritePtr icon;  // "icon": the marker's sprite, on entering only
    // Talk cinemas (2).
    int32_t cinema = -1;                     // "cinema": the cinema offered
    CinemaTrigger* cinemaTrigger = nullptr;  // "CinemaTrigger"
    // Scripted scenes (4).
    ActionCinema* actionCinema = nullptr;  // "ActionCinema"
    // Gathering spots (5).
    CollectArea* collectArea = nullptr;  // "CollectArea"
    // Head messages (6).
    headOverMsgTrigger* trigger = nullptr;  // "Trigger"
    // Light points (8).
    LightPoint2D* lightPoint = nullptr;  // "LightPoint"
    // UI nodes (11).
    bool activeEnable = true;  // "active_enable": the node's state on entering
    std::string name;          // "name": the HUD node
    // Task givers (3).
    TaskTrigger* taskTrigger = nullptr;  // "TaskTrigger"
    // Task checks (13).
    TaskCheck* taskCheck = nullptr;  // "TaskCheck"
    // Recruiting (7): "fun" and "obj" in place of "active".
    std::string fun;                             // "fun": "start" at its first frame, "OnAtived" on entering
    TeammateTrigger* teammateTrigger = nullptr;  // "obj"
    // Teammate talk (12).
    engine::Ref<engine::GameObject> gameobject;  // "gameobject": the teammate

    void send() const;
    // The event in a listener's bundle; what the bundle lacks reads as the defaults above (a null bundle
    // reads as all defaults).
    static DistanceTriggerEvent read(const kro::DataBundle* bundle);
};
