// The game controller's bus listener: the HUD follows the player state and the tasks, and every
// "DistanceEvent" goes to the handler of its trigger's kind (the controller's own, or its concern's).
#include <algorithm>

#include "actors/player/PlayerLogic.h"
#include "actors/teammates/TeammateControl.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "data/TaskData.h"
#include "data/TextKey.h"
#include "data/taskTypeData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"
#include "story/StoryHooks.h"
#include "story/StoryTasks.h"
#include "world/CameraShakeEvent.h"
#include "world/DistanceTriggerEvent.h"
#include "world/FloatingTexts.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/Gathering.h"
#include "world/LightManager.h"
#include "world/LightPoint2D.h"
#include "world/MapSwitch.h"
#include "world/MianCamera.h"
#include "world/TalkOverHead.h"
#include "world/headOverMsgTrigger.h"

using kro::Common::GameData;

namespace {

// Turns bus messages into calls on the HUD, the player, the tasks and the helper objects. The
// listener picks a branch by message name and, for most messages, reads the bundle into a typed
// event; player data changes and distance triggers then go through a second switch on the event's
// type. The HUD is fetched and checked for null where it is used, so without one the drawing is
// skipped while tasks, map targets and lights are still handled. Unknown names and types are
// ignored without a log line.
constexpr float kLowShare = 0.3f;            // HP or power below this share of the maximum warns
constexpr float kWarningSeconds = 3;         // the HP and hunger warnings, bench and trigger messages
constexpr int32_t kChangeMapLessonTask = 3;  // the lesson opens from this main task on

}  // namespace

void GameControl::BroadcaseListener(const std::string& name, kro::DataBundle* bundle) {
    // A message that comes in these two states is dropped, not queued, so a change sent during
    // start-up is not replayed here later.
    if (m_gameState == Game_State_none || m_gameState == Game_State_init) {
        engine::log::info("游戏还未初始化完毕");
        return;
    }
    if (name == GameData::BROADCAST_DistanceEvent) {
        excuteRoleDistanceEvent(DistanceTriggerEvent::read(bundle));
    } else if (name == GameData::BROADCAST_CameraShake) {
        if (auto* camera = MianCamera::Instance())
            camera->gameObject().sendMessage("shake", CameraShakeEvent::read(bundle).type);
    } else if (name == GameData::BROADCAST_PlayerDataChanged) {
        playerDataChanged(PlayerDataChangedEvent::read(bundle));
    } else if (name == GameData::BROADCAST_taskChanged) {
        if (GameHud* view = m_gameView.get()) view->setTaskText();
    } else if (name == GameData::BROADCAST_AttackEvent) {
        // The bundle goes on unread, unlike in the other branches that carry data; the teammates'
        // side has to decode it.
        m_teammates->teammateAttackEvent(bundle);
    }
}

void GameControl::playerDataChanged(const PlayerDataChangedEvent& e) {
    using Changed = PlayerDataChangedEvent;
    GameHud* view = m_gameView.get();
    switch (e.type) {
        case Changed::typeSlots:
            if (view) view->updatePlayerAttribute();
            // With removeBullet set, the attributes are still redrawn but the player is not told
            // that his equipment changed.
            if (auto* player = m_playerControl.get(); player && !e.removeBullet) player->equipChanged();
            break;
        case Changed::typeCinema:
            showCinema(e.cinemaId);
            break;
        case Changed::typeBench:
            workBenchBuilt(e.bench);
            break;
        case Changed::typePower:
        // Either change checks both values, and the HP warning wins: with HP 20 of 100 (0.2, below
        // 0.3) and power 10 of 100 only the HP text shows; with HP 50 of 100 the hunger text does.
        case Changed::typeHp: {
            if (view) view->updatePlayerAttribute();
            if (PlayerData::getCurHp() / PlayerData::getMaxHp() < kLowShare)
                showPlayerOverHeadMsg(GameData::getMsgByKey(TextKey::key_hplow_tips), kWarningSeconds);
            else if (PlayerData::getCurPower() / PlayerData::getMaxPower() < kLowShare)
                showPlayerOverHeadMsg(GameData::getMsgByKey(TextKey::key_hungry_tips), kWarningSeconds);
            // False for an unknown task id, a task of another type or data of another class, so
            // any id can be passed in. The target itself counts as reached: a target of 80 is met
            // at power 80.
            auto powerReached = [](int32_t taskId) {
                auto it = GameData::m_taskData.find(taskId);
                if (it == GameData::m_taskData.end() || it->second.m_type != kro::taskTarget_Type_addpower)
                    return false;
                const auto* target = dynamic_cast<const kro::Common::taskPowerData*>(it->second.m_data.get());
                return target && PlayerData::getCurPower() >= static_cast<float>(target->m_targetPower);
            };
            if (const int32_t main = PlayerData::getCurMainTask(); main != -1 && powerReached(main)) completeTask(main);
            // Copied on purpose: completing a task may change the list of active ones, and looping
            // over the live list could then break the iteration.
            const std::vector<int32_t> side = PlayerData::m_curActivedNormalTaskIdx;
            for (int32_t task : side)
                if (powerReached(task)) completeTask(task);
            break;
        }
        case Changed::typeGoods:
            if (e.isFood && view) view->updateQuickUseView();
            completeTask(PlayerData::checkTaskComplete());
            break;
        case Changed::typeMonsterDied:
            completeTask(PlayerData::checkTaskComplete());
            break;
        case Changed::typeWeapons:
            if (view) view->updateWeaponUI();
            break;
        default:
            break;
    }
}

// The first build of a bench: a bubble over the player says what it is for.
void GameControl::workBenchBuilt(int32_t bench) {
    // Indexed by the raw bench value, so the order must follow ControlBench_type from mechanics as
    // 0 to cooking as 3. The range check below has to stay ahead of the lookup.
    static constexpr TextKey::TextKey_Idx texts[] = {TextKey::workbenck_build_mechanic, TextKey::workbenck_build_sewing,
                                                     TextKey::workbenck_build_chemistry, TextKey::workbenck_build_cook};
    if (bench < ControlBench_type_mechanics || bench > ControlBench_type_cooking) return;
    // Level 0 marks the first build; at any other level the bubble is skipped.
    if (PlayerData::getWorkBenchLevel(static_cast<ControlBench_type>(bench)) != 0) return;
    engine::GameObject* player = playerObject();
    if (!player) return;
    // The old talk bubble and the head tip go before the new bubble is made; done afterwards, this
    // search could find and destroy the new one.
    if (auto* old = player->getComponentInChildren<TalkOverHead>()) engine().destroy(&old->gameObject());
    desHeadTip();
    makeBubble(player, GameData::getMsgByKey(texts[bench]), kWarningSeconds);
}

// A new trigger kind needs its own case here, or its events end in the default branch with no
// effect.
void GameControl::excuteRoleDistanceEvent(const DistanceTriggerEvent& e) {
    switch (e.type) {
        case GameEvent_Trigger_workbench:
            workBenchEvent(e);
            break;
        case GameEvent_Trigger_mapEntrance:
            mapEntranceEvent(e);
            break;
        case GameEvent_Trigger_cinema:
            m_story->cinemaTriggerEvent(e);
            break;
        case GameEvent_Trigger_task:
            m_tasks->taskTriggerEvent(e);
            break;
        case GameEvent_Trigger_ActionCinema:
            m_story->actionCinemaEvent(e);
            break;
        case GameEvent_Trigger_Collect:
            m_gathering->collectAreaEvent(e);
            break;
        case GameEvent_Trigger_overHeadMsg:
            overHeadMsgEvent(e);
            break;
        case GameEvent_Trigger_teammate:
            m_teammates->teammateTriggerEvent(e);
            break;
        case GameEvent_Trigger_lihgt:
            lightEvent(e);
            break;
        case GameEvent_Trigger_UINodeEnable:
            uiNodeEvent(e);
            break;
        case GameEvent_Trigger_teammateTalk:
            m_teammates->teammateTalkEvent(e);
            break;
        case GameEvent_Trigger_TaskCheck:
            m_tasks->taskCheckEvent(e);
            break;
        default:
            break;
    }
}

void GameControl::workBenchEvent(const DistanceTriggerEvent& e) {
    if (GameHud* view = m_gameView.get())
        view->WorckBenchActiveChanged(static_cast<ControlBench_type>(e.benchidx), e.active, e.icon);
}

void GameControl::mapEntranceEvent(const DistanceTriggerEvent& e) {
    // Both calls come before the empty check, so an entrance without a map name still replaces the
    // earlier target, while the button and the lesson stay untouched.
    m_maps->setNextMapName(e.mapstrname);
    setNextMap(e.mapname, e.pos, e.showSwitch, true);
    if (e.mapname.empty()) return;
    GameHud* view = m_gameView.get();
    const auto& unlockedMaps = PlayerData::m_curUnlockMap;
    const bool locked = std::find(unlockedMaps.begin(), unlockedMaps.end(), e.mapname) == unlockedMaps.end();
    if (view) view->changeMapBtnVisiable(e.visiable, locked);
    // Main task 2 returns here and 3 goes on to the lesson; -1, which the power check above treats
    // as no main task, returns as well.
    if (PlayerData::isTeachComplete(kro::teachIdx_changemap) || PlayerData::getCurMainTask() < kChangeMapLessonTask)
        return;
    kro::Global::m_isInTeach = true;
    if (view) view->showChangemapTeach();
    if (auto* player = m_playerControl.get()) player->MoveStivkDisActive();
}

void GameControl::overHeadMsgEvent(const DistanceTriggerEvent& e) {
    headOverMsgTrigger* trigger = e.trigger;
    // Only entering shows a message; a leave event does not take the bubble away here.
    if (!e.active || !trigger) return;
    desHeadTip();
    // The bubble hangs on the trigger's own parent if it has one, otherwise on the player.
    engine::GameObject* parent = trigger->m_parent ? trigger->m_parent.get() : playerObject();
    makeBubble(parent, trigger->m_msg, kWarningSeconds);
}

void GameControl::lightEvent(const DistanceTriggerEvent& e) {
    LightPoint2D* light = e.lightPoint;
    if (!light) return;
    if (e.active)
        LightManager::addLightPoing(&light->gameObject(), static_cast<int>(light->m_lightRange * 100));
    else
        LightManager::removeLightPoing(&light->gameObject());
}

void GameControl::uiNodeEvent(const DistanceTriggerEvent& e) {
    // Told even when there is no HUD, so the map side does not depend on the view being there.
    m_maps->uiNodeEntered(e.name, e.activeEnable, e.active);
    // Leaving sets the opposite of entering: with activeEnable true the node goes on at entry and
    // off at exit, with false it goes off and then on again.
    if (GameHud* view = m_gameView.get()) view->setUINodeEnable(e.name, e.active ? e.activeEnable : !e.activeEnable);
}
