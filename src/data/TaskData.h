// The static definition of one task: what it asks, what it rewards, how it chains to other tasks, and
// its target record. GameData::m_taskData owns every one, read from the task table at start-up; the game
// only reads them. The shown texts come from the messages "key_<id + 1000>_<field name>"
// (GameData::getMsgByTaskStr); the authored texts here are the editor's.
//
// Texts and lists are optional because the task table keeps "none" apart from "empty": a new record has
// none of them, the editor fills the rewards of every saved task and the children once one is added.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/taskTarget_Type.h"
#include "data/taskTypeData.h"

namespace kro::Common {

class TaskData {
public:
    int32_t m_Id = 0;
    std::optional<std::string> m_name;
    std::optional<std::string> m_describ;
    std::optional<std::string> m_targetDescrib;
    int32_t m_finishedCinemaIdx = -1;  // cinema played on completion, -1 none
    taskTarget_Type m_type = taskTarget_Type_none;
    std::optional<std::string> m_tipForUIMap;
    // Comma-separated names of the objects marking the task on the mini map.
    std::optional<std::string> m_tipPosInMap;
    std::optional<std::string> m_mapName;  // the world and mini maps mark the map whose name contains it
    int32_t m_nextTask = 0;     // started when this one is completed, -1 none
    std::optional<std::vector<int32_t>> m_childTaskIdxs;  // none until a child is added
    std::optional<std::vector<int32_t>> m_rewardIdxs;  // reward item definition ids
    std::optional<std::vector<int32_t>> m_rewardNums;  // their counts, parallel to m_rewardIdxs
    std::shared_ptr<taskTypeData> m_data;  // null for kinds without a target record
    int32_t m_parentIdx = -1;  // -1 for a task that is nobody's child
    bool m_isMianTask = true;

    bool isMianTask() const { return m_isMianTask && m_parentIdx == -1; }
    bool isChildTask() const { return m_parentIdx != -1; }
    // Reward id to count, skipping ids below 0 and counts of 0 or less; an id listed twice keeps its
    // first count. No lists count as empty ones.
    std::map<int32_t, int32_t> getAllRewards() const;
};

}  // namespace kro::Common
