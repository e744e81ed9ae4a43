// One level of one workbench: its texts, what it costs and its pictures. Part of ControlBenchData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/TextKey.h"

class WorkBenchUpgrade {
public:
    TextKey::TextKey_Idx m_NameKey = TextKey::TextKey_Idx_none;
    TextKey::TextKey_Idx m_DescribKey = TextKey::TextKey_Idx_none;
    std::vector<int32_t> m_materiaIdx;  // item definition ids of the costs
    std::vector<int32_t> m_materiaNum;  // the count of each, same order
    std::string m_Image;   // sprite path of the bench in the world at this level
    std::string m_uiIcon;  // sprite path of its icon in dialogs
    std::vector<int32_t> m_needCompleteTask;
};
