// One step of a talk cinema: the reputation changes, the item moved and the event sent when it is
// entered, and its messages in order. Owned by its CinemaData; m_id of every message is its position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TalkMsg.h"

namespace kro::Common {

class CinemaFrame {
public:
    int32_t m_Id = 0;            // its position in the cinema's m_frames
    int32_t m_Goodreputation = 0;  // added on entry; also the frame's good-reputation gate
    int32_t m_Badreputation = 0;
    int32_t m_removeItemIdx = -1;  // item definition id moved on entry, -1 none
    int32_t m_removeItemNum = 0;   // positive: given to the bag; negative: taken from it
    int32_t m_getItemIdx = -1;
    int32_t m_getItemIdxNum = 0;
    int32_t m_eventId = -1;  // a Cinema_FrameEvent, -1 none
    std::string m_des;       // the author's note, editor only
    std::vector<TalkMsg> m_talks;

    // Inserts a new message at a position from 0 to the count (the count appends) and renumbers the
    // messages. False, with an error line, for a position outside that range.
    bool addMsg(int32_t idx);
    // Removes the message at a position from 0 to count - 1 and renumbers the rest.
    bool removeMsg(int32_t idx);
};

}  // namespace kro::Common
