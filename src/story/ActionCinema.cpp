/*
 * Ties a scene's trigger to the map, the step check and the scene player. The first frame either
 * removes a trigger the map no longer enables or checks its steps, and the refusal set there
 * silences both range hooks afterwards. Entering and leaving range go out as one event carrying
 * this trigger, and the end of the scene comes back through Complete.
 */
#include "story/ActionCinema.h"

#include "actors/player/PlayerLogic.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"
#include "story/ActionCinemaCheck.h"
#include "story/ActionCinemaManager.h"
#include "world/GameControl.h"
#include "world/MapScript.h"

// m_refused is not a registered field, because start() works it out anew from the steps.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addDistanceTrigger<ActionCinema>(reg, "ActionCinema")
        .field("m_uuid", &ActionCinema::m_uuid)
        .field("m_actionDatas", &ActionCinema::m_actionDatas)
        .field("m_needHideUI", &ActionCinema::m_needHideUI)
        .field("m_willRemain", &ActionCinema::m_willRemain);
    reg.add<ActionEventManager>("ActionEventManager");
});

void ActionCinema::awake() {
    RoleDiatnceEvent::awake();
    m_trigger = GameEvent_Trigger_ActionCinema;
}

void ActionCinema::start() {
    RoleDiatnceEvent::start();
    // A trigger the map has disabled goes before its steps are checked, so a spent scene logs no
    // problems.
    if (MapScript* map = mapRoot(); map && !map->cheackCinemaTriggerEnable(m_uuid)) {
        engine().destroy(&gameObject());
        return;
    }
    const std::vector<std::string> problems = ActionCinemaCheck::problems(m_actionDatas);
    m_refused = !problems.empty();
    for (const std::string& why : problems) engine::log::error("the scene {} is refused: {}", where(), why);
}

// A scene whose trigger goes (with its map, or by one of its own steps) ends with it.
void ActionCinema::onDestroy() {
    ActionCinemaManager::triggerGone(*this);
    RoleDiatnceEvent::onDestroy();
}

void ActionCinema::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    if (m_refused) return;
    if (auto* gc = GameControl::s_Instance())
        if (PlayerLogic* player = gc->playerControl()) player->clearBuf();
    tell(true);
}

void ActionCinema::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    if (!m_refused) tell(false);
}

void ActionCinema::Complete() {
    if (m_willRemain) return;
    if (MapScript* map = mapRoot()) map->rmoveCinemaTrigger(m_uuid);
    // Destruction may already be under way when the scene ends; the map has dropped the identity
    // by then, and the object is not destroyed twice.
    if (!gameObject().isDestroying()) engine().destroy(&gameObject());
}

std::string ActionCinema::where() const {
    const MapScript* map = mapRoot();
    return (map ? GameControl::shortMapName(*map) + "/" : std::string()) + gameObject().name();
}

void ActionCinema::tell(bool active) {
    DistanceTriggerEvent e = event(active);
    e.actionCinema = this;
    e.send();
}
