// The kill counter of one active kill task: one count per monster the task names, in the order of the
// task's kill target (taskKillData::m_killMonster and m_killNum). Held by value in
// PlayerData::m_curActiveTaskFinishDic while the task is active; the task rules count into it and the
// player save writes it. Counts are not capped at their targets.
//
//   CountTypeTask wolves(5);        // one 0 per monster of task 5
//   wolves.addValue(0, 1);
//   if (wolves.isTaskCompleted()) ...
#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/BinaryIO.h"

class CountTypeTask {
public:
    // The most counts a record of the save may hold; a longer one is damage.
    static constexpr int32_t kMaxCounts = 64;

    int32_t m_taskIdx = 0;
    std::vector<int32_t> m_curCount;  // kills per monster of the task, in the task's order

    // An empty record, for the save reader.
    CountTypeTask() = default;
    // A record for the kill task with one 0 per monster it names (none for a task without a kill target).
    explicit CountTypeTask(int32_t taskIdx);
    CountTypeTask(int32_t taskIdx, std::vector<int32_t> counts) : m_taskIdx(taskIdx), m_curCount(std::move(counts)) {}

    // Every count at least its target; a task with no targets (or none in the task table) is complete.
    // A target without a count counts 0.
    bool isTaskCompleted() const;
    // Adds num to count idx; nothing for an index outside the counts.
    void addValue(int32_t idx, int32_t num);
    // Count idx; 0 for an index outside the counts.
    int32_t getValue(int32_t idx) const;

    // int32 task id, int32 number of counts, then every count as int32.
    void saveToFile(engine::BinaryWriter& writer) const;
    // Reads that record and fits it to the task's kill target: as many counts as the task names
    // monsters, those read first, a missing one 0 (a record of a task the table does not know stays as
    // read). Throws engine::ReadError for a number of counts below 0, above kMaxCounts or past the
    // bytes left.
    void LoadFromFile(engine::BinaryReader& reader);

    bool operator==(const CountTypeTask&) const = default;
};
