// Task definitions made by a test in the game's task table: a task with its rewards, and the target
// records of the kinds that have one.
//
//   auto& t = testing_support::addTask(5, kro::taskTarget_Type_kill, true, 6, {{wood, 2}});
//   t.m_data = testing_support::killTarget(5, {{"Wolf", 3}});
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/taskTypeData.h"

namespace testing_support {

// A task of the kind, main or normal, with its next task and rewards (item id, count); no target record.
inline kro::Common::TaskData& addTask(int32_t id, kro::taskTarget_Type type, bool main, int32_t next,
                                      const std::vector<std::pair<int32_t, int32_t>>& rewards = {}) {
    kro::Common::TaskData t;
    t.m_Id = id;
    t.m_name = "task" + std::to_string(id);
    t.m_type = type;
    t.m_isMianTask = main;
    t.m_nextTask = next;
    t.m_rewardIdxs.emplace();
    t.m_rewardNums.emplace();
    for (auto [item, n] : rewards) {
        t.m_rewardIdxs->push_back(item);
        t.m_rewardNums->push_back(n);
    }
    return kro::Common::GameData::m_taskData[id] = std::move(t);
}

// The goods (item id, count) a collect or delivery task asks for.
inline std::shared_ptr<kro::Common::taskCollectData> collectTarget(
    int32_t taskId, const std::vector<std::pair<int32_t, int32_t>>& goods) {
    auto c = std::make_shared<kro::Common::taskCollectData>();
    c->m_taskId = taskId;
    c->m_materialIdx.emplace();
    c->m_materialNum.emplace();
    for (auto [id, n] : goods) {
        c->m_materialIdx->push_back(id);
        c->m_materialNum->push_back(n);
    }
    return c;
}

// The monsters (name key, count) a kill task asks for.
inline std::shared_ptr<kro::Common::taskKillData> killTarget(
    int32_t taskId, const std::vector<std::pair<std::string, int32_t>>& monsters) {
    auto k = std::make_shared<kro::Common::taskKillData>();
    k->m_taskId = taskId;
    k->m_killMonster.emplace();
    k->m_killNum.emplace();
    for (const auto& [name, n] : monsters) {
        k->m_killMonster->push_back(name);
        k->m_killNum->push_back(n);
    }
    return k;
}

}  // namespace testing_support
