// An owned blueprint (definition class DrawData). Recipes that list it need it in the store but never
// use it up.
#pragma once

#include "state/CompositeMaterial.h"

class Draw : public CompositeMaterial {};
