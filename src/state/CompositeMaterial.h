// Base of every concrete kind of item instance (weapons, equipment, food, medicine, ammunition,
// blueprints). It adds nothing to MaterialBase; plain materials and task goods are MaterialBase itself.
#pragma once

#include "state/MaterialBase.h"

class CompositeMaterial : public MaterialBase {};
