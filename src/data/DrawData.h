// The definition of a blueprint; it adds nothing to the base record, but its class tells blueprints
// apart. Made by the materials parser, held by the item table for the whole process.
#pragma once

#include "data/MaterialData.h"

namespace kro::Common {

class DrawData : public MaterialData {};

}  // namespace kro::Common
