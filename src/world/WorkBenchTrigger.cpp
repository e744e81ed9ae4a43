/*
 * Keeps a workbench's sprite in step with its level in the player data and reports the player's
 * coming and going as distance events. The level arrives by two routes: a data-changed broadcast
 * runs flushSpriteRender, and update compares the level with curIndex every frame. Both end in
 * showLevel, which looks up the image for the bench and level.
 */
#include "world/WorkBenchTrigger.h"

#include "data/GameData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "state/PlayerDataChangedEvent.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addFlagTrigger<WorkBenchTrigger>(reg, "WorkBenchTrigger").field("m_workBench", &WorkBenchTrigger::m_workBench);
});

using kro::Common::GameData;

void WorkBenchTrigger::awake() {
    RoleDiatnceWithFlagEvent::awake();
    m_trigger = GameEvent_Trigger_workbench;
    // Shows the present level at once, without waiting for a broadcast.
    flushSpriteRender();
    kro::BroadcastCenter::addListener(GameData::BROADCAST_PlayerDataChanged,
                                      {this, &WorkBenchTrigger::BroadcaseListener});
}

void WorkBenchTrigger::onDestroy() {
    // Has to name the same object and method as the registration in awake, so that no broadcast
    // reaches a destroyed bench.
    kro::BroadcastCenter::removeAllListenersByActions({this, &WorkBenchTrigger::BroadcaseListener});
}

bool WorkBenchTrigger::showLevel(int32_t level) {
    auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
    const WorkBenchUpgrade* entry = GameData::m_controlBnechData.entry(m_workBench, level);
    // With no entry for the level the current sprite stays, and false tells flushSpriteRender to
    // stop.
    if (!renderer || !entry) return false;
    renderer->setSprite(engine::Sprite::load(entry->m_Image));
    return true;
}

void WorkBenchTrigger::flushSpriteRender() {
    if (!gameObject().getComponent<engine::SpriteRenderer>()) return;
    const int32_t level = PlayerData::getWorkBenchLevel(m_workBench);
    // A negative level has no sprite to show. The cooking bench's fire is lit only after its
    // sprite was really set.
    if (level < 0 || !showLevel(level)) return;
    if (m_workBench == ControlBench_type_cooking)
        if (auto* fire = gameObject().find("Fire")) fire->setActive(true);
}

void WorkBenchTrigger::update() {
    RoleDiatnceWithFlagEvent::update();
    const int32_t level = PlayerData::getWorkBenchLevel(m_workBench);
    if (level == curIndex) return;
    // Noted even when the level is negative or has no entry, so the lookup runs once per change
    // and not every frame.
    curIndex = level;
    if (level >= 0) showLevel(level);
}

void WorkBenchTrigger::BroadcaseListener(const std::string& /*name*/, kro::DataBundle* bundle) {
    const auto e = PlayerDataChangedEvent::read(bundle);
    // The broadcast covers all player data; only a bench change for this very bench matters here.
    if (e.type == PlayerDataChangedEvent::typeBench && e.bench == static_cast<int32_t>(m_workBench))
        flushSpriteRender();
}

void WorkBenchTrigger::OnAtived() {
    RoleDiatnceWithFlagEvent::OnAtived();
    // Stays null when there is no marker or it has no renderer; the event is sent all the same.
    engine::SpritePtr icon;
    if (auto* marker = PointIcon())
        if (auto* r = marker->getComponent<engine::SpriteRenderer>()) icon = r->sprite();
    DistanceTriggerEvent e = event(true);
    e.benchidx = m_workBench;
    e.icon = std::move(icon);
    e.send();
}

void WorkBenchTrigger::OnDisActive() {
    RoleDiatnceWithFlagEvent::OnDisActive();
    // Carries the same bench as the event sent on activation, but sets no icon.
    DistanceTriggerEvent e = event(false);
    e.benchidx = m_workBench;
    e.send();
}
