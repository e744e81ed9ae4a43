/*
 * Inserts and removes frames while keeping two things in step with the list: each frame's m_Id
 * equals its position, and the start frame and talk jumps still point at the frames they meant.
 */
#include "data/CinemaData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace kro::Common {

bool CinemaData::addFrames(int32_t idx) {
    if (idx < 0 || idx > static_cast<int32_t>(m_frames.size())) {
        engine::log::error("cinema {}: no frame position {} to insert at ({} frames)", m_Idx, idx, m_frames.size());
        return false;
    }
    // Must run before the insertion, because shiftJumps adds the coming frame to the size itself.
    // Inserting at 2 among 4 frames turns jump 2 into 3 and 3 into 4, and leaves 1 alone.
    shiftJumps(idx, 1);
    m_frames.insert(m_frames.begin() + idx, CinemaFrame{});
    renumber();
    m_frames[static_cast<size_t>(idx)].addMsg(0);
    return true;
}

bool CinemaData::removeFrames(int32_t idx) {
    if (idx < 0 || idx >= static_cast<int32_t>(m_frames.size())) {
        engine::log::error("cinema {}: no frame at position {} ({} frames)", m_Idx, idx, m_frames.size());
        return false;
    }
    m_frames.erase(m_frames.begin() + idx);
    renumber();
    // Runs after the erase, so the limit comes from the shortened list. Removing 1 of 4 frames
    // turns jump 3 into 2; a jump to 1 stays and now reaches the following frame.
    shiftJumps(idx + 1, -1);
    return true;
}

bool CinemaData::removeFrames(const CinemaFrame& cf) {
    // Compares addresses, so an equal copy from outside the list is not found.
    auto it = std::find_if(m_frames.begin(), m_frames.end(), [&](const CinemaFrame& f) { return &f == &cf; });
    if (it == m_frames.end()) return false;
    return removeFrames(static_cast<int32_t>(it - m_frames.begin()));
}

void CinemaData::renumber() {
    for (size_t i = 0; i < m_frames.size(); ++i) m_frames[i].m_Id = static_cast<int32_t>(i);
}

void CinemaData::shiftJumps(int32_t from, int32_t by) {
    const int32_t last = std::max<int32_t>(0, static_cast<int32_t>(m_frames.size()) - 1 + (by > 0 ? by : 0));
    auto move = [&](int32_t& jump) {
        if (jump >= from) jump += by;
        // Pulls a jump to a removed last frame back to the new last one; with no frames left,
        // jumps become 0.
        jump = std::clamp(jump, 0, last);
    };
    move(m_startFrame);
    for (auto& frame : m_frames)
        for (auto& talk : frame.m_talks)
            for (auto& target : talk.m_toFrameIdx) move(target);
}

}  // namespace kro::Common
