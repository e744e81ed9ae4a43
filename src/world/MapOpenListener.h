// Reacts to the unlocking of a map: shows another object, hides or removes its own, once the unlocked
// maps hold its map, on its first frame or when "BROADCAST_MapOpen" names the map. A component placed
// anywhere in a map template; it listens from its creation until it has shown its object, or until its
// object is disabled or destroyed.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/DataBundle.h"

class MapOpenListener : public engine::Component {
public:
    enum MapOpenAction {
        MapOpenAction_none = -1,
        MapOpenAction_activeOther = 0,
        MapOpenAction_disActiveSelf = 1,
        MapOpenAction_destroySelf = 2,
        MapOpenAction_max = 3,
    };

    std::string m_foucsMap;  // a part of a map's resource path, such as its name
    engine::Ref<engine::GameObject> m_activedGameObject;
    MapOpenAction m_action = MapOpenAction_destroySelf;
    bool isListener = false;

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    void OnMapOpened(const std::string& name, kro::DataBundle* bundle);

private:
    void act(bool onEvent);
    void stopListening();
};
