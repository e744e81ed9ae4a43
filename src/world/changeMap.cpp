/*
 * Decides on its first frame whether the entrance exists, then reports the player's coming and
 * going to the HUD as events. The task gate in start comes first: an entrance that fails it
 * deactivates itself and neither unlocks its target nor touches its "enable" objects. Past the
 * gate, the base class's distance callbacks both go through tell, which describes the target map.
 */
#include "world/changeMap.h"

#include "data/GameData.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<changeMap>(reg, "changeMap")
        .field("m_nextMap", &changeMap::m_nextMap)
        .field("m_nextMapString", &changeMap::m_nextMapString)
        .field("m_nextMapName", &changeMap::m_nextMapName)
        .field("m_posIdx", &changeMap::m_posIdx)
        .field("m_entranceType", &changeMap::m_entranceType)
        .field("isAddUnlockMap", &changeMap::isAddUnlockMap)
        .field("m_completeTaskIdx", &changeMap::m_completeTaskIdx)
        .field("m_activedbyEnable", &changeMap::m_activedbyEnable)
        .field("m_disActiveByEnable", &changeMap::m_disActiveByEnable)
        .field("m_activedbyDisable", &changeMap::m_activedbyDisable)
        .field("m_disActiveByDisable", &changeMap::m_disActiveByDisable)
        .field("m_showEntranceSwitch", &changeMap::m_showEntranceSwitch);
});

using kro::Common::GameData;

namespace {

// The linked objects are optional: an unset or destroyed one is skipped.
void setActive(engine::Ref<engine::GameObject>& o, bool active) {
    if (auto* obj = o.get()) obj->setActive(active);
}

}  // namespace

void changeMap::awake() {
    RoleDiatnceEvent::awake();
    // The key is overwritten by its text, so from here on the field no longer holds a key.
    // m_nextMap stays untouched, since it identifies the map for unlocking and switching.
    m_nextMapString = GameData::getMsgBykeyStr(m_nextMapString);
    m_nextMapName = GameData::getMsgBykeyStr(m_nextMapName);
    m_trigger = GameEvent_Trigger_mapEntrance;
}

void changeMap::start() {
    RoleDiatnceEvent::start();
    if (m_completeTaskIdx != -1 && !PlayerData::isTaskComplete(m_completeTaskIdx)) {
        gameObject().setActive(false);
        setActive(m_activedbyDisable, true);
        setActive(m_disActiveByDisable, false);
        return;
    }
    if (isAddUnlockMap) PlayerData::unlockMap(m_nextMap);
    setActive(m_activedbyEnable, true);
    setActive(m_disActiveByEnable, false);
}

void changeMap::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    tell(true);
}

void changeMap::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    tell(false);
}

void changeMap::tell(bool visiable) {
    // The base event is built with false on both arrival and leaving; visiable alone tells the two
    // apart.
    DistanceTriggerEvent e = event(false);
    e.visiable = visiable;
    e.mapname = m_nextMap;
    e.pos = m_posIdx;
    e.showSwitch = m_showEntranceSwitch;
    e.mapstrname = m_nextMapName;
    e.send();
}
