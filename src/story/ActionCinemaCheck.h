// The check of a scene's steps that its trigger runs on its first frame, so that a scene that could not
// be played through never starts: a scene that stalled would leave the input locked and the map paused.
// Each problem names its step: "step 3 (lookat): no first object to look at".
//
// Refused are: a kind outside the 22 kinds; a next step that is neither -1 nor in the list; steps whose
// next steps come round to them again with no talk cinema on the way (the scene would never end); a
// parallel list shorter than the objects or templates that read it (move: a place for every mover and a
// speed for every monster and teammate; attack: an animation and a rotation for every monster; head
// messages: a text for every object; addGameObject: a place for every template); a look-at without its
// first object; a waiting move with nothing to wait for (no objects and no player, or a last object that
// does not move); an open-map, to-map or sound step without its name.
#pragma once

#include <string>
#include <vector>

#include "story/ActionCinemaData.h"

namespace ActionCinemaCheck {

// How a move step moves an object: a monster and a teammate walk at the step's speed, anything else with
// a navigation agent at its own; anything else stays.
enum class Mover { none, monster, teammate, agent };
Mover moverOf(const engine::GameObject* o);

// Whether the step completes on a signal of its own (a countdown, an arrival, a caption's fade, a button)
// rather than as soon as its action is done.
bool waitsForSignal(const kro::Common::ActionCinemaData& step);

// The problems of the scene's steps, in step order; empty for a scene that can be played through.
std::vector<std::string> problems(const std::vector<kro::Common::ActionCinemaData>& steps);

}  // namespace ActionCinemaCheck
