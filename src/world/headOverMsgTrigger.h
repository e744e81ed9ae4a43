// A message over a character or object: when the player comes within reach, the text shows for 3 s in
// a speech bubble over m_parent (over the player when unset; the game controller makes it). One that
// does not repeat is spent for the save: the map state keeps its identity, and it removes itself now and
// on every later load. m_msg is a text key or the text itself. A component of a map object; it lives
// with its map.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/RoleDiatnceEvent.h"

class headOverMsgTrigger : public RoleDiatnceEvent {
public:
    bool m_isRepeat = true;
    int32_t m_uuid = -1;  // identity in the map
    std::string m_msg;    // its text from creation on
    engine::Ref<engine::GameObject> m_parent;

    void awake() override;
    void start() override;
    void OnAtived() override;
    void OnDisActive() override;

private:
    void tell(bool active);
};
