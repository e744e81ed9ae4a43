// The definition of a medicine: the HP and power it restores (RestoreData).
#pragma once

#include "data/RestoreData.h"

namespace kro::Common {

class HerbData : public RestoreData {};

}  // namespace kro::Common
