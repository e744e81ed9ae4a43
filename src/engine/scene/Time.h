// Frame time of the running engine. Scaled time stops while the time scale is 0; unscaled time does not.
// Inside fixedUpdate, deltaTime is the fixed step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double fixedTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;  // scaled time one frame may advance the fixed steps
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime() { return TimeState::fixedDeltaTime; }
    static int64_t frameCount();
};

}  // namespace engine
