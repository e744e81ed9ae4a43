// One talk cinema: a branching conversation of frames, addressed by position. GameData::m_cinemaData
// owns every cinema for the life of the process and the game only reads them; the cinema editor edits
// its own copies with the operations below.
//
// Frames are renumbered to their positions after every insertion and removal, and the jumps
// (m_startFrame and every message's m_toFrameIdx) move with the frames they name, so editing never
// silently sends a conversation to another frame. A jump to a removed frame goes to the frame that took
// its place (the last frame when it was the last).
#pragma once

#include <cstdint>
#include <vector>

#include "data/CinemaFrame.h"

namespace kro::Common {

class CinemaData {
public:
    int32_t m_Idx = 0;         // the cinema id, its key in GameData::m_cinemaData
    int32_t m_startFrame = 0;  // position of the first frame shown
    int32_t m_compeletTarkIdx = 0;  // task completed when the cinema ends, -1 none
    int32_t m_receiveTaskIdx = 0;   // task handed out when the cinema ends, -1 none
    int32_t m_talkPeopleNum = 0;    // speaker portraits kept on screen
    std::vector<CinemaFrame> m_frames;

    // Inserts a new frame holding one empty message at a position from 0 to the count. False, with an
    // error line, for a position outside that range.
    bool addFrames(int32_t idx);
    // Removes the frame at a position from 0 to count - 1.
    bool removeFrames(int32_t idx);
    // Removes that frame of this cinema; false when it is not one of its frames.
    bool removeFrames(const CinemaFrame& cf);

private:
    void renumber();
    // Moves every jump at or after `from` by `by` and keeps them inside the frame list.
    void shiftJumps(int32_t from, int32_t by);
};

}  // namespace kro::Common
