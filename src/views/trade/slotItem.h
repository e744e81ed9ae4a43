// One cell of a slot grid (the bag dialog, the expedition page, the pick-up and trade dialogs): which
// item it shows, how many of it and, for a weapon or piece of equipment, its current durability. A plain
// record, rebuilt with its grid whenever the goods change.
#pragma once

#include <cstdint>

class slotItem {
public:
    int32_t m_Dataidx = -1;     // item definition id; -1 for an empty cell
    int32_t m_Durability = -1;  // current durability shown; -1 for none
    int32_t m_num = 0;          // the count in this cell
    int32_t m_mbIdx = 0;        // instance index of the goods the cell belongs to
};
