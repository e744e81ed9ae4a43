// The trigger of a scripted action scene: a distance trigger (kind 4) on a map that holds the scene's
// steps. When the player walks into it, it ends the player's ailments and tells the game controller
// ("DistanceEvent" with "ActionCinema"), which locks the input, pauses the map and has the scene player
// (ActionCinemaManager) play the steps from index 0. A scene is spent when it ends, unless m_willRemain:
// the map state keeps the trigger's identity and the trigger removes itself now and on every later load.
//
// On its first frame the trigger checks its steps (ActionCinemaCheck); a scene that could not be played
// through is refused with a line naming the map, the object and the step, and never starts. When the
// trigger goes while its scene plays (a map change, a step that destroys it), the scene ends with it.
// A component of a map object; it lives with its map.
#pragma once

#include <cstdint>
#include <vector>

#include "story/ActionCinemaData.h"
#include "world/RoleDiatnceEvent.h"

class ActionCinema : public RoleDiatnceEvent {
public:
    int32_t m_uuid = -1;  // identity in the map
    std::vector<kro::Common::ActionCinemaData> m_actionDatas;
    bool m_needHideUI = true;   // the HUD's controls are hidden while it plays
    bool m_willRemain = false;  // it stays after its scene and can play it again

    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnAtived() override;
    void OnDisActive() override;

    // The scene ended: a trigger that does not remain is spent.
    void Complete();
    // The steps failed their check on the first frame; the scene never starts.
    bool refused() const { return m_refused; }
    // "<map>/<object>", for the log lines about the scene.
    std::string where() const;

private:
    void tell(bool active);
    bool m_refused = false;
};

// Registered for the game's design, which names it: a scene component whose hooks do nothing.
class ActionEventManager : public engine::Component {};
