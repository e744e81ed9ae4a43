#include "engine/app/Systems.h"

namespace engine {

void registerRenderTypes() {}

void installRenderSystems(Engine&, const Options&) {}

}  // namespace engine
