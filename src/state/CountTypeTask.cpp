/*
 * Counts kills towards a task's targets and carries those counts through the save. The targets are
 * looked up in the task table at each use, not copied, so completion follows the table while the
 * object holds only the task id and its counts. Loading checks the stored size before it
 * allocates, then fits the counts to the table.
 */
#include "state/CountTypeTask.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/taskTypeData.h"

namespace {

// The kill counts of the task; null for a task the table does not know or that has no kill target.
const std::vector<int32_t>* targetsOf(int32_t taskIdx) {
    const auto& tasks = kro::Common::GameData::m_taskData;
    auto task = tasks.find(taskIdx);
    if (task == tasks.end()) return nullptr;
    // The cast gives null for an empty record as well as for a task of another kind, so one test
    // covers both.
    const auto* kill = dynamic_cast<const kro::Common::taskKillData*>(task->second.m_data.get());
    return kill && kill->m_killNum ? &*kill->m_killNum : nullptr;
}

}  // namespace

CountTypeTask::CountTypeTask(int32_t taskIdx) : m_taskIdx(taskIdx) {
    if (const auto* targets = targetsOf(taskIdx)) m_curCount.assign(targets->size(), 0);
}

bool CountTypeTask::isTaskCompleted() const {
    const auto* targets = targetsOf(m_taskIdx);
    if (!targets) return true;
    for (size_t i = 0; i < targets->size(); ++i)
        if (getValue(static_cast<int32_t>(i)) < (*targets)[i]) return false;
    return true;
}

void CountTypeTask::addValue(int32_t idx, int32_t num) {
    if (idx >= 0 && static_cast<size_t>(idx) < m_curCount.size()) m_curCount[static_cast<size_t>(idx)] += num;
}

int32_t CountTypeTask::getValue(int32_t idx) const {
    return idx >= 0 && static_cast<size_t>(idx) < m_curCount.size() ? m_curCount[static_cast<size_t>(idx)] : 0;
}

void CountTypeTask::saveToFile(engine::BinaryWriter& writer) const {
    writer.writeInt32(m_taskIdx);
    writer.writeInt32(static_cast<int32_t>(m_curCount.size()));
    for (int32_t count : m_curCount) writer.writeInt32(count);
}

void CountTypeTask::LoadFromFile(engine::BinaryReader& reader) {
    m_taskIdx = reader.readInt32();
    const int32_t n = reader.readInt32();
    // Dividing the bytes left avoids the overflow that n * 4 could cause; with 10 bytes left, n =
    // 3 is refused because 10 / 4 is 2.
    if (n >= 0 && static_cast<size_t>(n) > reader.remaining() / 4)
        throw engine::ReadError(fmt::format("kill counts run past the end (task {})", m_taskIdx));
    if (n < 0 || n > kMaxCounts)
        throw engine::ReadError(fmt::format("the kill counter of task {} holds {} counts", m_taskIdx, n));
    m_curCount.assign(static_cast<size_t>(n), 0);
    for (int32_t& count : m_curCount) count = reader.readInt32();
    // A stored {3, 1} becomes {3, 1, 0} when the table names three monsters and {3} when it names
    // one.
    if (const auto* targets = targetsOf(m_taskIdx)) m_curCount.resize(targets->size(), 0);
}
