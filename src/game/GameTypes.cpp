#include "game/GameTypes.h"

#include "engine/app/Systems.h"
#include "framework/FrameworkTypes.h"
#include "world/PlayTypes.h"

namespace game {

void registerGameTypes() {
    engine::registerEngineTypes();
    kro::registerFrameworkTypes();
    play::registerPlayTypes();
}

}  // namespace game
