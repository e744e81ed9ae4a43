// One message of a cinema frame: a spoken line (one line) or a set of choices (two or more lines), each
// leading to a frame of the same cinema by position. Owned by its CinemaFrame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/IntList.h"

namespace kro::Common {

class TalkMsg {
public:
    int32_t m_id = 0;    // its position in the frame's m_talks
    std::string m_name;  // the speaker; "zhujue" is the player character
    std::string m_icon;  // resource path of the speaker's portrait
    std::vector<std::string> m_content;
    IntList m_toFrameIdx{0};          // per line, the position of the next frame
    IntList m_requestGoodReputation;  // per choice: non-zero gates it on the good reputation
    IntList m_requestBadReputation;   // per choice: the same for the bad reputation
    int32_t m_compeletTaskIdx = -1;   // task completed when a one-line message is shown, -1 none
    int32_t receiveTaskIdx = -1;      // side task handed out when a one-line message is shown, -1 none
};

}  // namespace kro::Common
