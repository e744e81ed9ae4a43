/*
 * Turns clock events into darkness fades. start registers the two fade hours and the clock-set
 * handler with TimeUnit; at its hour startNight or startDay raises a flag, and update then drives
 * the colour every frame until the fade is done and both flags drop. Between fades update writes
 * nothing.
 */
#include "world/DayNightControl.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "world/LightManager.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<DayNightControl>("DayNightControl")
        .field("m_inNightTime", &DayNightControl::m_inNightTime)
        .field("m_inDayTime", &DayNightControl::m_inDayTime)
        .field("m_changeTime", &DayNightControl::m_changeTime)
        .field("NightAlpha", &DayNightControl::NightAlpha);
});

void DayNightControl::start() {
    LightManager::mDarkAlpha = static_cast<float>(NightAlpha);
    if (daytimeHour()) LightManager::setDarkColor({0, 0, 0, 0});
    if (TimeUnit* clock = TimeUnit::s_Instance()) {
        // Registered by second of the day: 18 o'clock is 18 * 3600 = 64800. Keep the hour
        // unchanged afterwards, as onDestroy works it out again to remove the entry.
        clock->addPerDayEvents(m_inNightTime * 3600, {this, &DayNightControl::startNight});
        clock->addPerDayEvents(m_inDayTime * 3600, {this, &DayNightControl::startDay});
        clock->addTimeStartListener({this, &DayNightControl::onTimeStart});
    }
}

void DayNightControl::onDestroy() {
    if (TimeUnit* clock = TimeUnit::s_Instance()) {
        clock->removePerDayEvents(m_inNightTime * 3600, {this, &DayNightControl::startNight});
        clock->removePerDayEvents(m_inDayTime * 3600, {this, &DayNightControl::startDay});
    }
}

void DayNightControl::startNight() {
    nightStart = true;
    m_timecount = 0;
}

void DayNightControl::startDay() {
    dayStart = true;
    m_timecount = 0;
}

void DayNightControl::onTimeStart() {
    if (daytimeHour()) LightManager::setDarkColor({0, 0, 0, 0});
}

void DayNightControl::update() {
    if (!nightStart && !dayStart) return;
    m_timecount += engine::Time::deltaTime();
    // Copied before the reset below, so the last frame still draws the fade's end value instead of
    // its start.
    const float t = m_timecount;
    const bool night = nightStart;
    if (t >= m_changeTime) {
        nightStart = dayStart = false;
        m_timecount = 0;
    }
    LightManager::setDarkColor({0, 0, 0, night ? nightAlpha(t) : dayAlpha(t)});
}

float DayNightControl::nightAlpha(float t) const {
    // A zero m_changeTime would divide by zero, so it counts as finished. With the defaults, t =
    // 50 gives 0.5 * 190 / 255, about 0.37.
    const float p = m_changeTime > 0 ? std::min(t / m_changeTime, 1.f) : 1.f;
    return p * static_cast<float>(NightAlpha) / 255.f;
}

// In floating point, so the darkness lifts as smoothly as it fell.
float DayNightControl::dayAlpha(float t) const {
    const float p = m_changeTime > 0 ? std::min(t / m_changeTime, 1.f) : 1.f;
    return (1.f - p) * static_cast<float>(NightAlpha) / 255.f;
}

bool DayNightControl::daytimeHour() const {
    const int32_t hour = TimeUnit::getHour();
    return hour >= 6 && hour <= 17;
}
