// The five pages of the storehouse's goods, also used by the expedition page's store list.
#pragma once

#include <cstdint>

enum Page_idx : int32_t {
    Page_idx_none = -1,
    Page_idx_wq = 0,  // weapons not worn, and ammunition other than fishing bait
    Page_idx_zb = 1,  // equipment not worn
    Page_idx_sw = 2,  // food
    Page_idx_yc = 3,  // medicine
    Page_idx_qt = 4,  // other goods, and fishing bait
    Page_idx_max = 5,
};
