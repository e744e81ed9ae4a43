// The kinds of step of a scripted action scene (ActionCinemaData::m_type). A template names a step's kind
// by its number or by its name without the prefix ("move", "showblacktips"); logs name it the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kro {

enum ActionCinema_Type : int32_t {
    ActionCinema_Type_none = -1,
    ActionCinema_Type_move = 0,
    ActionCinema_Type_attack = 1,
    ActionCinema_Type_excuteAnimation = 2,
    ActionCinema_Type_standby = 3,
    ActionCinema_Type_movecamera = 4,
    ActionCinema_Type_addGameObject = 5,
    ActionCinema_Type_destroyGameObject = 6,
    ActionCinema_Type_releasecamera = 7,
    ActionCinema_Type_showHeadOverMessage = 8,
    ActionCinema_Type_ActiveGameObjects = 9,
    ActionCinema_Type_DisActiveGameObjects = 10,
    ActionCinema_Type_OpenMap = 11,
    ActionCinema_Type_SaveMapData = 12,
    ActionCinema_Type_changeRolePos = 13,
    ActionCinema_Type_toMap = 14,
    ActionCinema_Type_changeWeather = 15,
    ActionCinema_Type_showBookStyleMessage = 16,
    ActionCinema_Type_showblacktips = 17,
    ActionCinema_Type_lookat = 18,
    ActionCinema_Type_delayToNext = 19,
    ActionCinema_Type_lookatRole = 20,
    ActionCinema_Type_playAudio = 21,
    ActionCinema_Type_max = 22,
};

inline constexpr std::array<std::string_view, ActionCinema_Type_max> kActionCinemaTypeNames{
    "move",
    "attack",
    "excuteAnimation",
    "standby",
    "movecamera",
    "addGameObject",
    "destroyGameObject",
    "releasecamera",
    "showHeadOverMessage",
    "ActiveGameObjects",
    "DisActiveGameObjects",
    "OpenMap",
    "SaveMapData",
    "changeRolePos",
    "toMap",
    "changeWeather",
    "showBookStyleMessage",
    "showblacktips",
    "lookat",
    "delayToNext",
    "lookatRole",
    "playAudio",
};

// The kind's name; "none" for -1 and anything outside the kinds.
constexpr std::string_view actionCinemaTypeName(ActionCinema_Type t) {
    return t >= 0 && t < ActionCinema_Type_max ? kActionCinemaTypeNames[static_cast<size_t>(t)] : "none";
}

constexpr std::optional<ActionCinema_Type> actionCinemaTypeNamed(std::string_view name) {
    for (size_t i = 0; i < kActionCinemaTypeNames.size(); ++i)
        if (kActionCinemaTypeNames[i] == name) return static_cast<ActionCinema_Type>(i);
    return std::nullopt;
}

}  // namespace kro
