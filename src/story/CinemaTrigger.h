// A place or a trader that offers a talk cinema when the player walks up: at once (m_directDisplay) or on
// the HUD's talk button, every time (m_isRepeat) or once. A one-shot trigger is spent for the save: the
// map state keeps its identity and it removes itself now and on every later load. It tells the game
// controller through "DistanceEvent" (kind 2, with "cinema" and itself); on a trader it sits beside the
// trader's NpcScript on the same object. A component of a map object; it lives with its map.
#pragma once

#include <cstdint>

#include "world/RoleDiatnceEvent.h"

class CinemaTrigger : public RoleDiatnceEvent {
public:
    bool m_isRepeat = false;
    int32_t m_cinemaIdx = -1;  // the cinema offered
    int32_t m_uuid = -1;       // identity in the map
    bool m_directDisplay = true;

    void awake() override;
    void start() override;
    void OnAtived() override;
    void OnDisActive() override;

    // The controller opened the cinema: a one-shot trigger is spent.
    void CinemaIsTrigged();

private:
    void tell(bool active);
};
