/*
 * Carries out one action when the monster on the same object enters a given state, falls to a
 * given share of its health, or meets both conditions. start records the current values and
 * subscribes to the reports the trigger needs; the two callbacks keep those values fresh and test
 * them. When the test passes, OnAtived runs the base event, then act, and removes the component.
 * fired_ makes this happen at most once and also blocks an event refused in awake.
 */
#include "world/MonsterEvent.h"

#include <nlohmann/json.hpp>

#include "actors/monsters/BossLogic.h"
#include "actors/monsters/monsterAI.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "world/GameControl.h"
#include "world/MapOpenEvent.h"
#include "world/MapScript.h"

namespace {

// An object of the map ({"ref": "path"}), or a template by its path ("Prefabs/...").
void readParamObject(MonsterEvent& e, const nlohmann::json& v, engine::FieldContext& ctx) {
    // One content key fills one of two fields: a string sets the template that the add action
    // instantiates, anything else the object that the other actions use.
    if (v.is_string())
        engine::readField(v, e.m_paramTemplate, ctx);
    else
        engine::readField(v, e.m_ParamObject, ctx);
}

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<MonsterEvent>("MonsterEvent")
        .field("m_Eventaction", &MonsterEvent::m_Eventaction)
        .custom("m_ParamObject", &readParamObject)
        .field("m_strData", &MonsterEvent::m_strData)
        .field("m_cheackedState", &MonsterEvent::m_cheackedState)
        .field("m_cheackedHpPecent", &MonsterEvent::m_cheackedHpPecent)
        .field("m_paramPos", &MonsterEvent::m_paramPos)
        .field("m_trigger", &MonsterEvent::m_trigger)
        .field("m_intValue", &MonsterEvent::m_intValue);
});

}  // namespace

void MonsterEvent::awake() {
    m_eventType = GameEvent_type_Monster;
    if (m_Eventaction == MonsterEvent_Action_ChangeBossAtkGroup && m_intValue < 0) {
        engine::log::error("{}: a monster event cannot switch to attack group {}; the event is refused",
                           gameObject().path(), m_intValue);
        // The component goes only at the frame's end, so the flag keeps start from subscribing in
        // the meantime.
        fired_ = true;
        engine().destroy(this);
    }
}

void MonsterEvent::start() {
    if (fired_) return;
    m_monster.reset(gameObject().getComponent<Monster>());
    Monster* m = m_monster.get();
    // Without a monster nothing is subscribed, so the event never fires.
    if (!m) return;
    // Guards the division; with no maximum health the share keeps its initial value until the
    // first report.
    if (m->m_hp > 0) m_curHpPecent = m->CurHP() / m->m_hp;
    const bool state = m_trigger == MonsterEvent_Trigger_state || m_trigger == MonsterEvent_Trigger_mix;
    const bool hp = m_trigger == MonsterEvent_Trigger_hp || m_trigger == MonsterEvent_Trigger_mix;
    if (state)
        if (auto* ai = m->m_ai.get()) {
            // Listeners hear only of changes, so a mixed trigger needs the present state from
            // here. A monster already in the checked state does not fire a state trigger by that
            // alone.
            m_curMonsterState = ai->CurState();
            ai->addStateChangedListener({this, &MonsterEvent::OnMonsterStateChanged});
        }
    if (hp) m->addHpChanged({this, &MonsterEvent::onMonsetrHpChanged});
}

void MonsterEvent::OnMonsterStateChanged(MonsterAI_State state) {
    // Stored before the test, because the health callback of a mixed trigger reads it even when
    // the state is not the awaited one.
    m_curMonsterState = state;
    if (state != m_cheackedState) return;
    // For a mixed trigger the condition met last fires. With a threshold of 0.5, a drop to 0.4 in
    // another state does nothing, and the later change into the checked state fires.
    if (m_trigger == MonsterEvent_Trigger_state ||
        (m_trigger == MonsterEvent_Trigger_mix && m_curHpPecent <= m_cheackedHpPecent))
        OnAtived();
}

void MonsterEvent::onMonsetrHpChanged(float curpecent) {
    m_curHpPecent = curpecent;
    // Reaching the threshold exactly counts: at 0.3 a report of 0.3 goes on and one of 0.31 stops
    // here.
    if (curpecent > m_cheackedHpPecent) return;
    if (m_trigger == MonsterEvent_Trigger_hp ||
        (m_trigger == MonsterEvent_Trigger_mix && m_curMonsterState == m_cheackedState))
        OnAtived();
}

void MonsterEvent::OnAtived() {
    // A second report in the frame of firing (the component goes at the frame's end) acts no more.
    if (fired_) return;
    // Set before the action, so a report caused by the action itself cannot start it again.
    fired_ = true;
    BaseEvent::OnAtived();
    act();
    engine().destroy(this);
}

void MonsterEvent::act() {
    // Null when the event's map logic is no MapScript; a new object then gets no parent, and a
    // message has no player to fall back on.
    auto* map = dynamic_cast<MapScript*>(m_mapLogic.get());
    switch (m_Eventaction) {
        case MonsterEvent_Action_addGameObject: {
            const auto tmpl = m_paramTemplate.get();
            engine::GameObject* made = tmpl ? engine().instantiate(*tmpl) : nullptr;
            if (!made) break;
            made->transform().setPosition({m_paramPos.x, m_paramPos.y, 0});
            // Placed under the map's object, the one that a map switch destroys.
            if (map) made->setParent(&map->gameObject(), true);
            break;
        }
        case MonsterEvent_Action_destroyGameObject:
            if (auto* o = m_ParamObject.get()) engine().destroy(o);
            break;
        case MonsterEvent_Action_ActiveGameObjects:
        case MonsterEvent_Action_DisActiveGameObjects:
            if (auto* o = m_ParamObject.get()) o->setActive(m_Eventaction == MonsterEvent_Action_ActiveGameObjects);
            break;
        case MonsterEvent_Action_showHeadOverMessage: {
            GameControl* control = GameControl::s_Instance();
            // The bubble belongs to the named object if there is one, else to the player of this
            // map.
            engine::GameObject* parent =
                m_ParamObject ? m_ParamObject.get() : (map ? map->m_PlayerRole.get() : nullptr);
            if (!control) break;
            control->desHeadTip();
            control->makeBubble(parent, kro::Common::GameData::getMsgBykeyStr(m_strData), kMessageSeconds);
            break;
        }
        case MonsterEvent_Action_OpenMap:
            // The event goes out only when unlockMap reports success, and an empty path is not
            // tried.
            if (!m_strData.empty() && PlayerData::unlockMap(m_strData)) MapOpenEvent{m_strData}.send();
            break;
        case MonsterEvent_Action_ChangeBossAtkGroup:
            // On a monster that is no boss this does nothing; negative groups were already refused
            // in awake.
            if (auto* boss = dynamic_cast<BossLogic*>(m_monster.get())) boss->setAttackGroupIdx(m_intValue);
            break;
        // An action without a case does nothing, but the event still counts as fired and is
        // removed.
        default:
            break;
    }
}
