// Day and night: fades the darkness in from m_inNightTime o'clock and out from m_inDayTime o'clock over
// m_changeTime seconds of frame time, up to NightAlpha / 255 at full night. A component of the first
// scene; it lives with it. Every change goes through LightManager::setDarkColor, so nothing changes
// while the darkness is closed. Loading a daytime clock clears the darkness at once; a night-time one
// leaves it to the next fade or to the darkness being opened again.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

class DayNightControl : public engine::Component {
public:
    int32_t m_inNightTime = 18;  // hour
    int32_t m_inDayTime = 6;     // hour
    float m_changeTime = 100;    // seconds of a fade
    int32_t NightAlpha = 190;    // 0..255
    bool nightStart = false;     // the night fade runs
    bool dayStart = false;       // the day fade runs
    float m_timecount = 0;       // seconds of the running fade

    void start() override;
    void update() override;
    void onDestroy() override;

    void startNight();
    void startDay();
    // The clock was set (a new game, a load): a daytime hour clears the darkness.
    void onTimeStart();
    // The darkness of a fade at time t (0..m_changeTime), 0..1.
    float nightAlpha(float t) const;
    float dayAlpha(float t) const;

private:
    bool daytimeHour() const;
};
