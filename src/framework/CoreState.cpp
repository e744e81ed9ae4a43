/*
 * Resets the core layer in a fixed sequence: first the stores that have a reset of their own, then
 * the general sweeps over singletons and process statics.
 */
#include "framework/CoreState.h"

#include "data/GameData.h"
#include "data/Global.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/GameobjectPool.h"
#include "framework/ProcessStatic.h"
#include "framework/Singleton.h"

namespace kro {

void resetCoreState() {
    Global::reset();
    Common::GameData::clearTables();
    BroadcastCenter::clearAllBroadCasts();
    Common::GameobjectPool::getIntance().clearCall();
    AudioManager::reset();
    resetSingletons();
    resetProcessStatics();
}

}  // namespace kro
