// The weather shown over the map: a skeletal animation of the weather art (appear, loop, disappear)
// and the pooled rain drops ("Prefabs/yudi", component yudi) that its sound events scatter around the
// player. One component in the scene at most (the last made is `Instance`); it lives with its scene.
//
// A change of weather plays the shown weather's "disappear", then "normal", then the new weather's
// "become" and its looping "standby"; each clip is its prefix ("ran_", "fog_") and the step's name.
// Clearing (a sunny or cloudy spell) plays the shown weather's "disappear" and "normal" and hides the
// art. Every third "playsound" event of the art spawns ten drops; every one plays the sound it names.
//
//   WeatherManager::Instance()->changeWeather("ran_");   // the HUD, when it starts raining
//   WeatherManager::Instance()->clearWeather();           // when it stops
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class WeatherManager : public engine::Component {
public:
    static constexpr const char* kDropPool = "yudi";
    static constexpr int32_t kDropPoolSize = 5;
    static constexpr int32_t kDropsPerBurst = 10;

    engine::Ref<engine::GameObject> m_weatherPre;  // the weather display, shown or hidden by the maps
    engine::Ref<engine::SkeletonAnimator> m_skele;
    std::string m_weatherName;                   // prefix of the weather shown; empty: none
    std::string m_nextWeatherName;               // prefix to show next
    bool isStart = false;                        // "normal" plays; the next weather's "become" follows
    bool isLoop = false;                         // "become" plays; its "standby" follows, looping
    bool isNormal = false;                       // "disappear" plays; "normal" follows
    engine::Ref<engine::GameObject> m_yudiPawn;  // holds the rain drops
    int32_t m_yudiTimer = 0;                     // "playsound" events seen

    static WeatherManager* Instance() { return s_instance.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows or hides the weather display.
    void isShowWeather(bool show);
    // Shows the weather of the prefix.
    void changeWeather(const std::string& prefix);
    // Takes the shown weather away; nothing when none shows.
    void clearWeather();
    // The art's animation ended (a pass of a looping one, or a one-shot one).
    void onAnimationComplete();
    // An event of the art; only "playsound" counts.
    void onAnimationEvent(const std::string& name, const std::string& sound);

private:
    void play(const std::string& animation, bool loop);
    void spawnDrops();

    static inline engine::Ref<WeatherManager> s_instance;
    static inline const kro::ProcessStatic<engine::Ref<WeatherManager>> s_instanceAtStart{s_instance};
};
