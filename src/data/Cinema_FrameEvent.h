// The event a cinema frame sends when it is entered; what each does is up to whoever opened the cinema
// (an NPC's trade dialog, a teammate's reward, a teammate's carry check).
#pragma once

#include <cstdint>

namespace kro {

enum Cinema_FrameEvent : int32_t {
    Cinema_FrameEvent_none = -1,
    Cinema_FrameEvent_showShop = 0,
    Cinema_FrameEvent_showTeammate = 1,
    Cinema_FrameEvent_takeTeamer = 2,
    Cinema_FrameEvent_max = 3,
};

}  // namespace kro
