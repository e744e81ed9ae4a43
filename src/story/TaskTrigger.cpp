/*
 * A task giver on the map: it reads its offers from the map data, decides whether an offer may be
 * handed out, and reports the player's arrival and departure. The reports go out as distance
 * events, which StoryTasks answers with the hand-in, the offer and the talk button. A change of
 * the player's data can make a far-reaching giver drop its reach to 0 and widen it after a delay,
 * so that it can report an arrival again.
 */
#include "story/TaskTrigger.h"

#include <nlohmann/json.hpp>

#include "actors/player/PlayerLogic.h"
#include "data/GameData.h"
#include "engine/scene/Engine.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "world/DistanceTriggerGrid.h"
#include "world/GameControl.h"
#include "world/MapScript.h"

void readField(const nlohmann::json& v, TaskTriggerData& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object with \"m_taskId\"");
    // Fields the object leaves out keep the defaults of TaskTriggerData; out is replaced as a
    // whole at the end.
    TaskTriggerData d;
    for (const auto& [key, value] : v.items()) {
        if (key == "m_taskId")
            engine::readField(value, d.m_taskId, ctx);
        else if (key == "m_completeTaskId")
            engine::readField(value, d.m_completeTaskId, ctx);
        else if (key == "m_goodReputation")
            engine::readField(value, d.m_goodReputation, ctx);
        else if (key == "m_badReputation")
            engine::readField(value, d.m_badReputation, ctx);
        else if (key == "m_needMaterials")
            engine::readField(value, d.m_needMaterials, ctx);
        else if (key == "m_needMaterialNum")
            engine::readField(value, d.m_needMaterialNum, ctx);
        else if (key == "m_teammareFriendly")
            engine::readField(value, d.m_teammareFriendly, ctx);
        else if (key == "m_cinemaId")
            engine::readField(value, d.m_cinemaId, ctx);
        else
            ctx.fail("unknown field \"" + key + "\" of a task giver's task");
    }
    // Counts pair with items by position: items {103, 33} need two counts, and a surplus count is
    // ignored by cantrigger().
    if (d.m_needMaterialNum.size() < d.m_needMaterials.size())
        ctx.fail("a task giver's task needs a count for every item it asks for");
    out = std::move(d);
}

bool TaskTriggerData::cantrigger() const {
    if (PlayerData::isTaskComplete(m_taskId)) return false;
    // A task already received passes before the conditions below, so spending the required items
    // afterwards does not close the offer.
    if (PlayerData::isTaskActive(m_taskId)) return true;
    for (int32_t id : m_completeTaskId)
        if (!PlayerData::isTaskComplete(id)) return false;
    // Both thresholds are inclusive: a required reputation of 10 is met by exactly 10.
    if (PlayerData::getReputation() < m_goodReputation || PlayerData::getBadReputation() < m_badReputation)
        return false;
    for (size_t i = 0; i < m_needMaterials.size() && i < m_needMaterialNum.size(); ++i)
        if (PlayerData::m_bagData.numOfMaterial(m_needMaterials[i]) < m_needMaterialNum[i]) return false;
    return true;
}

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<TaskTrigger>(reg, "TaskTrigger")
        .field("m_defaultCinemaId", &TaskTrigger::m_defaultCinemaId)
        .field("m_receivedTaskId", &TaskTrigger::m_receivedTaskId)
        .field("m_influenceObj", &TaskTrigger::m_influenceObj)
        .field("isrepeat", &TaskTrigger::isrepeat)
        .field("m_uuid", &TaskTrigger::m_uuid)
        .field("m_taskDatas", &TaskTrigger::m_taskDatas)
        .field("m_curTriggerIdx", &TaskTrigger::m_curTriggerIdx);
});

}  // namespace

TaskTrigger::TaskTrigger() {
    // The name must match the one BroadcaseListener passes to invoke(), which reaches
    // reflushDistance through it.
    onMessage("reflushDistance", [this] { reflushDistance(); });
}

void TaskTrigger::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_task;
}

void TaskTrigger::start() {
    RoleDiatnceEvent::start();
    kro::BroadcastCenter::addListener(kro::Common::GameData::BROADCAST_PlayerDataChanged,
                                      {this, &TaskTrigger::BroadcaseListener});
    m_trigger = GameEvent_Trigger_task;
    // The listener is registered by now; onDestroy() removes it when the map refuses this giver.
    if (MapScript* map = mapRoot(); map && !map->cheackTaskTriggerEnable(m_uuid)) engine().destroy(&gameObject());
}

void TaskTrigger::onDestroy() {
    kro::BroadcastCenter::removeListener(kro::Common::GameData::BROADCAST_PlayerDataChanged,
                                         {this, &TaskTrigger::BroadcaseListener});
    RoleDiatnceEvent::onDestroy();
}

void TaskTrigger::OnAtived() {
    if (auto* gc = GameControl::s_Instance())
        if (PlayerLogic* player = gc->playerControl()) player->clearBuf();
    RoleDiatnceEvent::OnAtived();
    tell(true);
}

void TaskTrigger::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void TaskTrigger::BroadcaseListener(const std::string& /*name*/, kro::DataBundle* /*bundle*/) {
    int32_t id = -1;
    // Only the first active task in list order is tested: with 5 and 6 both active, 6 being
    // deliverable does nothing until 5 is.
    for (int32_t received : m_receivedTaskId)
        if (PlayerData::isTaskActive(received)) {
            id = received;
            break;
        }
    if (!PlayerData::checkTaskCanDeliver(id) || m_activedDistance < kFarDistance) return;
    // A reach of 0 lets the player count as gone, so the later widening can be a fresh arrival,
    // which leads to the hand-in.
    m_activedDistance = 0;
    invoke("reflushDistance", kRefireDelay);
}

// The giver left at distance 0 may rest far from the player; it tests again at once with its new reach.
void TaskTrigger::reflushDistance() {
    // The reach becomes kEverywhere, not the value it had before the drop.
    m_activedDistance = kEverywhere;
    DistanceTriggerGrid::wake(*this);
}

void TaskTrigger::tell(bool active) {
    // With active false, StoryTasks only takes the talk button away; the giver is read on arrival.
    DistanceTriggerEvent e = event(active);
    e.taskTrigger = this;
    e.send();
}
