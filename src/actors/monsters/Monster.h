// A monster placed in a map: its saved record in the map state and the hours of the day in which it
// shows. A behaviour on the monster's object, authored in its template; it lives with its map.
//
// So far it holds what the map root asks of it: on its first frame it hands itself to the map root,
// which restores its record (dead monsters stay away or revive) and shows or hides it by the hour. Its
// fighting, moving and dying join it with the monsters' own code.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/BaseScript.h"
#include "world/MonsterData.h"

class Monster : public kro::BaseScript {
public:
    std::shared_ptr<MonsterData> m_md = std::make_shared<MonsterData>();  // shared with the map state
    // First and last hour of the game day in which it shows, both inclusive; either below 0: always.
    int32_t m_showTimeLimiteUp = -1;
    int32_t m_showTimeLimiteDown = -1;

    void start() override;

    // The map shows it again at the start of its hours, and lets it hide itself at their end.
    void showIn();
    void showOut();
};
