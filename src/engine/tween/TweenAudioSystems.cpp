#include "engine/app/Systems.h"

namespace engine {

void registerTweenAudioTypes() {}

void installTweenAudioSystems(Engine&, const Options&) {}

}  // namespace engine
