/*
 * Translates between the event struct and the bundle that travels on the bus. Both directions
 * switch on type, since the kinds of trigger carry different keys, and send and read have to stay
 * in step: a key spelled differently on one side leaves the field at its default. A new kind with
 * data of its own needs a case in both; one that only switches on and off is served by the default
 * branches.
 */
#include "world/DistanceTriggerEvent.h"

#include "actors/teammates/TeammateTrigger.h"
#include "data/GameData.h"
#include "framework/BroadcastCenter.h"
#include "story/ActionCinema.h"
#include "story/CinemaTrigger.h"
#include "story/TaskCheck.h"
#include "story/TaskTrigger.h"
#include "world/CollectArea.h"
#include "world/GameEvent_Trigger.h"
#include "world/LightPoint2D.h"
#include "world/headOverMsgTrigger.h"

void DistanceTriggerEvent::send() const {
    auto b = kro::DataBundle::getDefaultBundle();
    // Written for every kind, because read picks the keys to look up by it.
    b->setValue("type", type);
    switch (type) {
        case GameEvent_Trigger_mapEntrance:
            b->setValue("visiable", visiable)
                .setValue("mapname", mapname)
                .setValue("pos", pos)
                .setValue("switch", showSwitch)
                .setValue("mapstrname", mapstrname);
            break;
        case GameEvent_Trigger_workbench:
            b->setValue("active", active).setValue("benchidx", benchidx);
            // The icon goes along on entering only. A leaving bench sends type, active and
            // benchidx, and read then skips the icon as well.
            if (active) b->setValue("icon", icon);
            break;
        case GameEvent_Trigger_Collect:
            b->setValue("active", active).setValue("CollectArea", collectArea);
            break;
        case GameEvent_Trigger_overHeadMsg:
            b->setValue("active", active).setValue("Trigger", trigger);
            break;
        case GameEvent_Trigger_lihgt:
            b->setValue("active", active).setValue("LightPoint", lightPoint);
            break;
        case GameEvent_Trigger_UINodeEnable:
            b->setValue("active", active).setValue("active_enable", activeEnable).setValue("name", name);
            break;
        case GameEvent_Trigger_teammateTalk:
            b->setValue("active", active).setValue("gameobject", gameobject);
            break;
        case GameEvent_Trigger_task:
            b->setValue("active", active).setValue("TaskTrigger", taskTrigger);
            break;
        case GameEvent_Trigger_TaskCheck:
            b->setValue("active", active).setValue("TaskCheck", taskCheck);
            break;
        case GameEvent_Trigger_teammate:
            // No active here: read returns early for this kind and leaves the flag at its default.
            b->setValue("fun", fun).setValue("obj", teammateTrigger);
            break;
        case GameEvent_Trigger_cinema:
            b->setValue("active", active).setValue("cinema", cinema).setValue("CinemaTrigger", cinemaTrigger);
            break;
        case GameEvent_Trigger_ActionCinema:
            b->setValue("active", active).setValue("ActionCinema", actionCinema);
            break;
        default:
            b->setValue("active", active);
            break;
    }
    // The bundle is given away here, so every key has to be set before.
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_DistanceEvent, std::move(b));
}

DistanceTriggerEvent DistanceTriggerEvent::read(const kro::DataBundle* bundle) {
    DistanceTriggerEvent e;
    // The fresh struct supplies the fallbacks: each lookup passes the field's current value, so a
    // missing key changes nothing.
    if (!bundle) return e;
    e.type = bundle->getValue("type", e.type);
    switch (e.type) {
        case GameEvent_Trigger_mapEntrance:
            e.visiable = bundle->getValue("visiable", e.visiable);
            e.mapname = bundle->getValue("mapname", e.mapname);
            e.pos = bundle->getValue("pos", e.pos);
            e.showSwitch = bundle->getValue("switch", e.showSwitch);
            e.mapstrname = bundle->getValue("mapstrname", e.mapstrname);
            // A map entrance is sent with visiable in place of active, so it leaves before the
            // shared read at the end.
            return e;
        case GameEvent_Trigger_workbench:
            e.benchidx = bundle->getValue("benchidx", e.benchidx);
            e.active = bundle->getValue("active", e.active);
            // active has to be read before this test, which otherwise would see the default.
            if (e.active) e.icon = bundle->getValue("icon", e.icon);
            return e;
        case GameEvent_Trigger_Collect:
            e.collectArea = bundle->getValue("CollectArea", e.collectArea);
            break;
        case GameEvent_Trigger_overHeadMsg:
            e.trigger = bundle->getValue("Trigger", e.trigger);
            break;
        case GameEvent_Trigger_lihgt:
            e.lightPoint = bundle->getValue("LightPoint", e.lightPoint);
            break;
        case GameEvent_Trigger_UINodeEnable:
            e.activeEnable = bundle->getValue("active_enable", e.activeEnable);
            e.name = bundle->getValue("name", e.name);
            break;
        case GameEvent_Trigger_teammateTalk:
            e.gameobject = bundle->getValue("gameobject", e.gameobject);
            break;
        case GameEvent_Trigger_cinema:
            e.cinema = bundle->getValue("cinema", e.cinema);
            e.cinemaTrigger = bundle->getValue("CinemaTrigger", e.cinemaTrigger);
            break;
        case GameEvent_Trigger_task:
            e.taskTrigger = bundle->getValue("TaskTrigger", e.taskTrigger);
            break;
        case GameEvent_Trigger_ActionCinema:
            e.actionCinema = bundle->getValue("ActionCinema", e.actionCinema);
            break;
        case GameEvent_Trigger_TaskCheck:
            e.taskCheck = bundle->getValue("TaskCheck", e.taskCheck);
            break;
        case GameEvent_Trigger_teammate:
            e.fun = bundle->getValue("fun", e.fun);
            e.teammateTrigger = bundle->getValue("obj", e.teammateTrigger);
            return e;
        // Kinds without data of their own come here and still get their active flag below.
        default:
            break;
    }
    // Reached by the cases that break; those that return have read active already or do not carry
    // it.
    e.active = bundle->getValue("active", e.active);
    return e;
}
