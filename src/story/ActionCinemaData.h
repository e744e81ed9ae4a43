// One step of a scripted action scene and its parameters, as a scene trigger (ActionCinema) holds them in
// its list. Which parameters a kind reads is told by ActionCinemaManager, which plays the steps.
//
// In a map template a step is an object of these fields, the parameters under "m_param"; objects are
// references into the map ({"ref": "hank_beach"}), templates are resource paths, points are [x, y]:
//
//   {"m_curActDes": "Hank walks up", "m_type": "move", "m_nextIdx": 4,
//    "m_param": {"m_needWaite": true, "m_gameobjects": [{"ref": "hank_beach"}],
//                "m_posistion": [[-8, -2.6]], "m_spd": [1.6]}}
//
// A step's kind is its number or its name (ActionCinema_Type.h); a field the record does not have, or a
// value of the wrong shape, refuses the template with the field's place.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "story/ActionCinema_Type.h"

namespace kro::Common {

struct ActionCinemaParam {
    bool m_needWaite = false;      // the step completes when its action has finished
    bool m_withRole = false;       // the player takes part
    float m_damage = 0;            // handed to the monsters' scripted attacks
    float m_rotate = -1;           // z degrees for the player (and standing monsters); below 0 keeps it, by kind
    std::vector<float> m_rotates;  // per object, parallel to m_gameobjects
    std::string m_AnimationName;
    std::string m_str;                           // a text key or text, a map's resource path or a sound, by kind
    std::vector<std::string> m_strArr;           // per object; for toMap the caption first
    engine::Vec2 m_targetPosistion{};            // for the player or the camera
    float m_time = 0;                            // seconds, by kind
    std::vector<engine::TemplateRef> m_prefabs;  // objects to create
    std::vector<engine::Vec2> m_posistion;       // per object (move) or per template (addGameObject)
    std::vector<engine::Ref<engine::GameObject>> m_gameobjects;  // the map's objects the step acts on
    std::vector<float> m_spd;                                    // per object, parallel to m_gameobjects
    int32_t m_intValue = 0;                                      // a weather kind or a map entrance
};

struct ActionCinemaData {
    int32_t m_nextIdx = -1;                  // the step that follows; outside the list: the scene ends
    std::string m_curActDes;                 // for the scene's authors
    int32_t m_showCinemaAtEnd = -1;          // a talk cinema shown when the step completes
    int32_t m_triggerInCinemaIdx = -1;       // the talk cinema this step listens for
    int32_t m_triggerInCinemaFrameIdx = -1;  // its frame; -1 with message -1: the cinema's end
    int32_t m_triggerInCinemaTalkIdx = -1;   // the message position; -1: the frame's start
    ActionCinema_Type m_type = ActionCinema_Type_move;
    std::shared_ptr<ActionCinemaParam> m_param = std::make_shared<ActionCinemaParam>();

    // A copy of the step that shares its parameter record.
    ActionCinemaData clone() const { return *this; }
};

void readField(const nlohmann::json& v, ActionCinemaParam& out, engine::FieldContext& ctx);
void readField(const nlohmann::json& v, ActionCinemaData& out, engine::FieldContext& ctx);

}  // namespace kro::Common
