#include "state/CountTypeTask.h"

void CountTypeTask::saveToFile(engine::BinaryWriter& writer) const {
    writer.writeInt32(m_taskIdx);
    writer.writeInt32(static_cast<int32_t>(m_curCount.size()));
    for (int32_t count : m_curCount) writer.writeInt32(count);
}

void CountTypeTask::LoadFromFile(engine::BinaryReader& reader) {
    m_taskIdx = reader.readInt32();
    const int32_t n = reader.readInt32();
    m_curCount.clear();
    if (n <= 0) return;
    if (static_cast<size_t>(n) > reader.remaining() / 4)
        throw engine::ReadError("kill counts run past the end");
    m_curCount.resize(static_cast<size_t>(n));
    for (int32_t& count : m_curCount) count = reader.readInt32();
}
