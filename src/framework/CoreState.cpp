#include "framework/CoreState.h"

#include "data/GameData.h"
#include "data/Global.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/CustomButtonTwo.h"
#include "framework/GameobjectPool.h"
#include "framework/LogScript.h"
#include "framework/Singleton.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"

namespace kro {

void resetCoreState() {
    Global::reset();
    Common::GameData::clearTables();
    BroadcastCenter::clearAllBroadCasts();
    Common::GameobjectPool::getIntance().clearCall();
    AudioManager::reset();
    UI::UIManager::instance.reset();
    UI::UIManager::m_maxCanvasSortLayer = {};
    UI::UIManager::onTeachStep = {};
    UI::CustomButtonTwo::s_findHud = {};
    LogScript::m_enable = LogScript::kDrawnAtStart;
    TimeUnit::GameTime = {};
    talkingDataSdk::instance.reset();
    resetSingletons();
}

}  // namespace kro
