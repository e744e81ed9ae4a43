// An owned stack of ammunition (definition class AmmoData): arrows, cartridges, bait.
#pragma once

#include "state/CompositeMaterial.h"

class Danyao : public CompositeMaterial {};
