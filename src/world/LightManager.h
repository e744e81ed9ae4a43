// The game's front to the night's darkness (DarkEffect on the main camera): its colour by the hour, the
// light holes around light sources near the player, and the closed state of places without darkness
// (the home base, a hide-light zone). Static state for the process.
//
// While the darkness is closed, colour changes and new holes are ignored; taking a hole away always
// works. Opening it again applies the darkness of the hour: none from 06:00 to 17:59, mDarkAlpha / 255
// (190 at start) for the other hours. The tutorial's variants work also while it is closed.
//
//   LightManager::addLightPoing(&torch->gameObject(), 150);   // a hole of 150 pixels at 540 high
//   LightManager::closeDarekEft();                            // no darkness here
//   LightManager::resumeDarkEft();                            // the hour's darkness again
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "framework/ProcessStatic.h"
#include "world/DarkEffect.h"

class LightManager {
public:
    static constexpr float kNightAlpha = 190;

    static inline bool isCloseEft = false;  // the darkness is closed
    static inline const kro::ProcessStatic<bool> s_closedAtStart{isCloseEft};
    static inline float mDarkAlpha = kNightAlpha;  // the night's alpha, 0..255
    static inline const kro::ProcessStatic<float> s_alphaAtStart{mDarkAlpha};

    static void setDarkColor(engine::Color color);
    // Black with the hour's alpha.
    static void setDarkEftByTime();
    // No darkness, and closed.
    static void closeDarekEft();
    // Open again, with the hour's darkness.
    static void resumeDarkEft();

    static void addLightPoing(engine::GameObject* target, int radius);
    static void removeLightPoing(engine::GameObject* target);
    // The holes of objects with that name.
    static void removeLighPoingById(std::string_view name);
    static bool haseContain(const engine::GameObject* target);
    // Every hole goes; the darkness stays (a map switch).
    static void clearLightItem();
    // The tutorial's: every hole and the darkness go; a hole goes; the colour is set.
    static void clearByteach();
    static void removeLightPoingByteach(engine::GameObject* target);
    // A hole the tutorial's lamps ask for, even while the darkness is closed (the tutorial sets its own
    // colour); refused as addLightItem refuses.
    static void addLightPoingByteach(engine::GameObject* target, int radius);
    static void setDarkColorByteach(engine::Color color);
    // The holes whose objects still exist; none without a DarkEffect.
    static std::vector<DarkEffect::Item> lightHoles();
    // The darkness colour now; clear without a DarkEffect.
    static engine::Color darkColor();

private:
    static DarkEffect* effect() { return DarkEffect::Instance(); }
};
