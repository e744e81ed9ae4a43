/*
 * Inserts and removes messages in a frame's list and then rewrites each m_id from its position, so
 * removing message 1 of 0, 1, 2 leaves 0, 1.
 */
#include "data/CinemaFrame.h"

#include "engine/core/Log.h"

namespace kro::Common {

namespace {
void renumber(std::vector<TalkMsg>& talks) {
    for (size_t i = 0; i < talks.size(); ++i) talks[i].m_id = static_cast<int32_t>(i);
}
}  // namespace

bool CinemaFrame::addMsg(int32_t idx) {
    // The count itself is allowed here, as inserting at the end appends; removeMsg refuses it.
    if (idx < 0 || idx > static_cast<int32_t>(m_talks.size())) {
        engine::log::error("frame {}: no message position {} to insert at ({} messages)", m_Id, idx, m_talks.size());
        return false;
    }
    m_talks.insert(m_talks.begin() + idx, TalkMsg{});
    renumber(m_talks);
    return true;
}

bool CinemaFrame::removeMsg(int32_t idx) {
    if (idx < 0 || idx >= static_cast<int32_t>(m_talks.size())) {
        engine::log::error("frame {}: no message at position {} ({} messages)", m_Id, idx, m_talks.size());
        return false;
    }
    m_talks.erase(m_talks.begin() + idx);
    renumber(m_talks);
    return true;
}

}  // namespace kro::Common
