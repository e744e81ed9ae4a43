// The kind of target a task asks for.
#pragma once

#include <cstdint>

namespace kro {

enum taskTarget_Type : int32_t {
    taskTarget_Type_none = -1,
    taskTarget_Type_kill = 0,
    taskTarget_Type_collectOrProduct = 1,
    taskTarget_Type_sendGoodsToSomeOne = 2,
    taskTarget_Type_goTargetPos = 3,
    taskTarget_Type_talkTosameOne = 4,
    taskTarget_Type_killMonsterToSomeOne = 5,
    taskTarget_Type_addpower = 6,
    taskTarget_Type_max = 7,
};

}  // namespace kro
