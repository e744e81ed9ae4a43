// The one-time lessons of the tutorial and of the first visits to each system. A lesson done is a flag of
// the player state (PlayerData::completeTeach / isTeachComplete), kept in the save.
#pragma once

#include <cstdint>

namespace kro {

enum teachIdx : int32_t {
    teachIdx_none = -1,
    teachIdx_move = 0,          // the left stick
    teachIdx_collect = 1,       // gathering at a spot
    teachIdx_equipWp = 2,       // equipping a weapon from the bag
    teachIdx_eat = 3,           // eating
    teachIdx_atk = 4,           // the right stick
    teachIdx_hecheng = 5,       // crafting
    teachIdx_teammate = 6,      // teammates
    teachIdx_wuqinaijiudu = 7,  // weapon durability
    teachIdx_changemap = 8,     // leaving a map
    teachIdx_cangku = 9,        // the storehouse and picking goods for the road
    teachIdx_minmap = 10,       // the mini map
    teachIdx_goodOrBad = 11,    // reputation
    teachIdx_yaoji = 12,        // medicine
    teachIdx_Repair = 13,       // repairing
    teachIdx_bag = 14,          // the start on the boat
    teachIdx_max = 15,
};

}  // namespace kro
