#include "game/ProcessReset.h"

#include "engine/app/App.h"
#include "framework/CoreState.h"
#include "game/GameLinks.h"
#include "state/PlayerData.h"

namespace game {

void resetProcess() {
    PlayerData::resetState();  // first: it takes the drains off a clock that still runs
    kro::resetCoreState();
    engine::App::setLanguageOverride("");  // as without --lang
    installGameLinks();
}

}  // namespace game
