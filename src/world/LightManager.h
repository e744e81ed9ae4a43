// The front of the night's darkness: whether it is closed (places without darkness, such as the home
// base) and the light holes around light sources near the player. Static state for the process.
//
// A hole follows its object through a handle and goes when the object does; a map switch clears them
// all. Holes are asked for only while the darkness is open; taking one away always works.
//
// So far it holds the closed state and the holes; drawing the darkness and its colour by the hour join
// it with the day and night code.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class LightManager {
public:
    struct LightHole {
        engine::Ref<engine::GameObject> target;
        int radius = 0;  // pixels
    };

    static inline bool isCloseEft = false;  // the darkness is closed
    static inline const kro::ProcessStatic<bool> s_closedAtStart{isCloseEft};

    // Gets the darkness ready for the map just loaded.
    static void init();
    static void closeDarekEft();
    // Opens the darkness again.
    static void resumeDarkEft();

    static void addLightPoing(engine::GameObject* target, int radius);
    static void removeLightPoing(engine::GameObject* target);
    // The holes of objects with that name.
    static void removeLighPoingById(std::string_view name);
    static void clearLightItem();
    // The holes whose objects still exist.
    static std::vector<LightHole> lightHoles();

private:
    static inline std::vector<LightHole> s_holes;
    static inline const kro::ProcessStatic<std::vector<LightHole>> s_holesAtStart{s_holes};
};
