#include "game/GameTypes.h"

#include "engine/app/Systems.h"
#include "framework/FrameworkTypes.h"

namespace game {

void registerGameTypes() {
    engine::registerEngineTypes();
    kro::registerFrameworkTypes();
}

}  // namespace game
