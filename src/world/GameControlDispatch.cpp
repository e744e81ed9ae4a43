// The game controller's bus listener: the HUD follows the player state and the tasks, and every
// "DistanceEvent" goes to the handler of its trigger's kind; with it the talk bubbles over the player,
// the floating damage numbers and the HUD's input switch.
#include <fmt/format.h>

#include <algorithm>

#include "data/GameData.h"
#include "data/Global.h"
#include "data/TaskData.h"
#include "data/TextKey.h"
#include "data/taskTypeData.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "state/PlayerData.h"
#include "views/hud/TalkOverHead.h"
#include "world/CameraShakeEvent.h"
#include "world/GameControl.h"
#include "world/LightManager.h"
#include "world/LightPoint2D.h"
#include "world/MianCamera.h"
#include "world/headOverMsgTrigger.h"

using kro::Common::GameData;

namespace {

constexpr float kLowShare = 0.3f;     // HP or power below this share of the maximum warns
constexpr float kWarningSeconds = 3;  // the HP and hunger warnings, bench and trigger messages
constexpr float kDamageRetry = 0.2f;  // seconds a number waits behind another
constexpr float kDamageRise = 0.5f;   // units a number rises in 1 s
constexpr int32_t kChangeMapLesson = 8;
constexpr int32_t kChangeMapLessonTask = 3;  // the lesson opens from this main task on

}  // namespace

void GameControl::BroadcaseListener(const std::string& name, kro::DataBundle* bundle) {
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
        if (GameView* view = m_gameView.get()) view->setTaskText();
    } else if (name == GameData::BROADCAST_AttackEvent) {
        teammateAttackEvent(bundle);
    }
}

void GameControl::playerDataChanged(const PlayerDataChangedEvent& e) {
    using Changed = PlayerDataChangedEvent;
    GameView* view = m_gameView.get();
    switch (e.type) {
        case Changed::typeSlots:
            if (view) view->updatePlayerAttribute();
            if (auto* player = m_playerControl.get(); player && !e.removeBullet) player->equipChanged();
            break;
        case Changed::typeCinema:
            showCinema(e.cinemaId);
            break;
        case Changed::typeBench:
            workBenchBuilt(e.bench);
            break;
        case Changed::typePower:
        case Changed::typeHp: {
            if (view) view->updatePlayerAttribute();
            if (PlayerData::getCurHp() / PlayerData::getMaxHp() < kLowShare)
                showPlayerOverHeadMsg(GameData::getMsgByKey(TextKey::key_hplow_tips), kWarningSeconds);
            else if (PlayerData::getCurPower() / PlayerData::getMaxPower() < kLowShare)
                showPlayerOverHeadMsg(GameData::getMsgByKey(TextKey::key_hungry_tips), kWarningSeconds);
            auto powerReached = [](int32_t taskId) {
                auto it = GameData::m_taskData.find(taskId);
                if (it == GameData::m_taskData.end() || it->second.m_type != kro::taskTarget_Type_addpower)
                    return false;
                const auto* target = dynamic_cast<const kro::Common::taskPowerData*>(it->second.m_data.get());
                return target && PlayerData::getCurPower() >= static_cast<float>(target->m_targetPower);
            };
            if (const int32_t main = PlayerData::getCurMainTask(); main != -1 && powerReached(main)) completeTask(main);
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
    static constexpr TextKey::TextKey_Idx texts[] = {TextKey::workbenck_build_mechanic, TextKey::workbenck_build_sewing,
                                                     TextKey::workbenck_build_chemistry, TextKey::workbenck_build_cook};
    if (bench < ControlBench_type_mechanics || bench > ControlBench_type_cooking) return;
    if (PlayerData::getWorkBenchLevel(static_cast<ControlBench_type>(bench)) != 0) return;
    engine::GameObject* player = playerObject();
    if (!player) return;
    if (auto* old = player->getComponentInChildren<TalkOverHead>()) engine().destroy(&old->gameObject());
    desHeadTip();
    makeBubble(player, GameData::getMsgByKey(texts[bench]), kWarningSeconds);
}

void GameControl::excuteRoleDistanceEvent(const DistanceTriggerEvent& e) {
    switch (e.type) {
        case GameEvent_Trigger_workbench:
            workBenchEvent(e);
            break;
        case GameEvent_Trigger_mapEntrance:
            mapEntranceEvent(e);
            break;
        case GameEvent_Trigger_cinema:
            cinemaTriggerEvent(e);
            break;
        case GameEvent_Trigger_task:
            taskTriggerEvent(e);
            break;
        case GameEvent_Trigger_ActionCinema:
            actionCinemaEvent(e);
            break;
        case GameEvent_Trigger_Collect:
            collectAreaEvent(e);
            break;
        case GameEvent_Trigger_overHeadMsg:
            overHeadMsgEvent(e);
            break;
        case GameEvent_Trigger_teammate:
            teammateTriggerEvent(e);
            break;
        case GameEvent_Trigger_lihgt:
            lightEvent(e);
            break;
        case GameEvent_Trigger_UINodeEnable:
            uiNodeEvent(e);
            break;
        case GameEvent_Trigger_teammateTalk:
            teammateTalkEvent(e);
            break;
        case GameEvent_Trigger_TaskCheck:
            taskCheckEvent(e);
            break;
        default:
            break;
    }
}

void GameControl::workBenchEvent(const DistanceTriggerEvent& e) {
    if (GameView* view = m_gameView.get())
        view->WorckBenchActiveChanged(static_cast<ControlBench_type>(e.benchidx), e.active, e.icon);
}

void GameControl::mapEntranceEvent(const DistanceTriggerEvent& e) {
    m_nextMapName = e.mapstrname;
    setNextMap(e.mapname, e.pos, e.showSwitch, true);
    if (e.mapname.empty()) return;
    GameView* view = m_gameView.get();
    const auto& unlockedMaps = PlayerData::m_curUnlockMap;
    const bool locked = std::find(unlockedMaps.begin(), unlockedMaps.end(), e.mapname) == unlockedMaps.end();
    if (view) view->changeMapBtnVisiable(e.visiable, locked);
    if (PlayerData::isTeachComplete(kChangeMapLesson) || PlayerData::getCurMainTask() < kChangeMapLessonTask) return;
    kro::Global::m_isInTeach = true;
    if (view) view->showChangemapTeach();
    if (auto* player = m_playerControl.get()) player->MoveStivkDisActive();
}

void GameControl::overHeadMsgEvent(const DistanceTriggerEvent& e) {
    headOverMsgTrigger* trigger = e.trigger;
    if (!e.active || !trigger) return;
    desHeadTip();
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
    std::erase(m_uiNodesEntered, std::pair{e.name, e.activeEnable});
    if (e.active) m_uiNodesEntered.emplace_back(e.name, e.activeEnable);
    if (GameView* view = m_gameView.get()) view->setUINodeEnable(e.name, e.active ? e.activeEnable : !e.activeEnable);
}

void GameControl::teammateTalkEvent(const DistanceTriggerEvent& e) {
    m_CurrChatTeamer = e.gameobject;
    GameView* view = m_gameView.get();
    if (auto* button = view ? view->m_btnTeamHouse.get() : nullptr)
        button->gameObject().setActive(e.active && isInHome());
}

engine::GameObject* GameControl::makeBubble(engine::GameObject* parent, const std::string& text, float seconds) {
    if (!parent) return nullptr;
    engine::GameObject* bubble = engine().instantiate("Prefabs/talkOverHead", parent);
    if (auto* talk = bubble ? bubble->getComponent<TalkOverHead>() : nullptr) talk->showText(text, seconds, true);
    return bubble;
}

void GameControl::showPlayerOverHeadMsg(const std::string& text, float seconds) {
    if (!m_isShowHeadTip || m_headTip) return;
    m_headTip.reset(makeBubble(playerObject(), text, seconds));
    if (!m_headTip) return;
    m_isShowHeadTip = false;
    invoke("canShowHeadTip", seconds);
}

void GameControl::desHeadTip() {
    engine::GameObject* bubble = m_headTip.get();
    if (!bubble) return;
    engine().destroy(bubble);
    m_headTip.reset();
    m_isShowHeadTip = true;
}

void GameControl::showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx) {
    if (damage <= 0) return;
    if (!isTx && m_showDamageDelayTimer < m_showDamageDelay) {
        m_tempDamage = damage;
        m_tempPos = pos;
        invoke("showDamage", kDamageRetry);
        return;
    }
    m_showDamageDelayTimer = 0;
    engine::GameObject* number = engine().instantiate(path);
    if (!number) return;
    number->transform().setPosition(pos);
    if (auto* text = number->find("damageText"))
        if (auto* mesh = text->getComponent<engine::TextMesh>()) {
            mesh->setText(fmt::format("-{}", damage));
            mesh->setSortingLayerName("top");
        }
    engine::Ref<engine::GameObject> shown(number);
    engine::tween::localMoveY(*number, number->transform().localPosition().y + kDamageRise, 1).onComplete([shown] {
        if (auto* n = shown.get()) n->engine().destroy(n);
    });
}

// The deferred number shows once: a second delayed call finds nothing waiting.
void GameControl::showDamage() {
    const int32_t damage = m_tempDamage;
    m_tempDamage = 0;
    if (damage > 0) showDamage(damage, m_tempPos, "Prefabs/normalDamage", false);
}

void GameControl::disableInput(float seconds) {
    ++m_inputBlocks;
    if (GameView* view = m_gameView.get()) view->setInputEnable(false);
    if (seconds > 0) invoke("enableInput", seconds);
}

void GameControl::enableInput() {
    if (m_inputBlocks > 0) --m_inputBlocks;
    if (m_inputBlocks > 0) return;
    if (GameView* view = m_gameView.get()) view->setInputEnable(true);
}
