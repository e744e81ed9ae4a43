// The kill counter of one active kill task: one count per monster kind the task names. Held by value in
// PlayerData::m_curActiveTaskFinishDic while the task is active; the task rules count into it and the
// player save writes it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/BinaryIO.h"

class CountTypeTask {
public:
    int32_t m_taskIdx = 0;
    std::vector<int32_t> m_curCount;  // kills per monster kind of the task, in the task's order

    // int32 task id, int32 number of counts, then every count as int32.
    void saveToFile(engine::BinaryWriter& writer) const;
    // Reads that record; throws engine::ReadError when the counts run past the bytes left. A number
    // of 0 or less reads as no counts.
    void LoadFromFile(engine::BinaryReader& reader);

    bool operator==(const CountTypeTask&) const = default;
};
