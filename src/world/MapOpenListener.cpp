/*
 * Makes an object answer a map unlock through two entries that share act: start checks the maps
 * already unlocked, and OnMapOpened handles broadcasts while subscribed. awake subscribes before
 * start looks at the list, so an unlock that falls between the two is still noticed.
 */
#include "world/MapOpenListener.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/scene/Engine.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "state/PlayerData.h"
#include "world/MapOpenEvent.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<MapOpenListener>("MapOpenListener")
        .field("m_foucsMap", &MapOpenListener::m_foucsMap)
        .field("m_activedGameObject", &MapOpenListener::m_activedGameObject)
        .field("m_action", &MapOpenListener::m_action);
});

using kro::Common::GameData;

void MapOpenListener::awake() {
    isListener = true;
    kro::BroadcastCenter::addListener(GameData::BROADCAST_MapOpen, {this, &MapOpenListener::OnMapOpened});
}

void MapOpenListener::start() {
    const auto& maps = PlayerData::m_curUnlockMap;
    // A part of the path is enough: "Jungle_03" is found in "Prefabs/map/Jungle_03".
    if (std::any_of(maps.begin(), maps.end(),
                    [this](const std::string& m) { return m.find(m_foucsMap) != std::string::npos; }))
        act(false);
}

void MapOpenListener::OnMapOpened(const std::string& /*name*/, kro::DataBundle* bundle) {
    const std::string map = MapOpenEvent::read(bundle).mapname;
    // The empty path is dropped first, because an empty m_foucsMap would be found even in it.
    if (map.empty() || map.find(m_foucsMap) == std::string::npos) return;
    act(true);
}

// On the first frame the other object is shown and the listener's own object goes; on the event the
// listener stops listening instead.
void MapOpenListener::act(bool onEvent) {
    switch (m_action) {
        case MapOpenAction_activeOther:
            if (auto* other = m_activedGameObject.get()) other->setActive(true);
            // Only this action needs an explicit stop on the event; the other two disable or
            // destroy the object, which unsubscribes through onDisable or onDestroy.
            if (onEvent)
                stopListening();
            else
                engine().destroy(&gameObject());
            break;
        case MapOpenAction_disActiveSelf:
            gameObject().setActive(false);
            break;
        case MapOpenAction_destroySelf:
            engine().destroy(&gameObject());
            break;
        default:
            break;
    }
}

void MapOpenListener::stopListening() {
    // Several paths can end the subscription, so the flag lets only the first one remove it.
    if (!isListener) return;
    isListener = false;
    kro::BroadcastCenter::removeListener(GameData::BROADCAST_MapOpen, {this, &MapOpenListener::OnMapOpened});
}

void MapOpenListener::onDisable() { stopListening(); }

void MapOpenListener::onDestroy() { stopListening(); }
