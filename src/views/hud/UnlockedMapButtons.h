// The map buttons of a world picture that the player may use: a button is a child of the picture's
// content named after its map ("CaveOut", "Jungle_03"), and those of the unlocked maps are shown and made
// tappable. Used by the world map dialog and the mini map's world overview; it keeps nothing.
#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"

class UnlockedMapButtons {
public:
    // "Prefabs/map/Jungle_03" -> "Jungle_03".
    static std::string_view shortName(std::string_view path);
    // Shows every child of content named after an unlocked map (PlayerData::m_curUnlockMap) and makes its
    // button interactable; the others keep their state. Names match whole, so "CaveOut" leaves
    // "CaveOutSide" alone.
    static void show(engine::GameObject& content);
};
