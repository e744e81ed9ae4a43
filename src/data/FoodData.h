// The definition of a food: the HP and power it restores (RestoreData).
#pragma once

#include "data/RestoreData.h"

namespace kro::Common {

class FoodData : public RestoreData {};

}  // namespace kro::Common
