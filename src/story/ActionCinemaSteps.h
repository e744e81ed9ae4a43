// The 22 kinds of scene step: what each does to the player, the map's objects, the camera, the views and
// the game, and when it completes. The scene player (ActionCinemaManager) runs one step at a time.
#pragma once

#include <cstdint>

#include "story/ActionCinemaData.h"

class ActionCinemaManager;

class ActionCinemaSteps {
public:
    // Runs the step's action; a step that does not wait for a signal of its own completes before it returns.
    static void run(ActionCinemaManager& m, const kro::Common::ActionCinemaData& step, uint64_t token);

    static constexpr float kCaptionTypeSeconds = 0.6f;  // a caption types itself out
    static constexpr float kTurnSeconds = 0.1f;         // a look-at's turn
    static constexpr float kRoleTurnSeconds = 0.3f;     // the player's turn before an animation
    // A waiting move gives up after twice the time its walk should take, and this long more.
    static constexpr float kArrivalGrace = 3;
};
