#include "engine/app/Systems.h"

namespace engine {

void registerPhysicsTypes() {}

void installPhysicsSystems(Engine&, const Options&) {}

}  // namespace engine
