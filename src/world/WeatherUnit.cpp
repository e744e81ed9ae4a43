/*
 * Keeps the weather going by itself: the finish of a countdown calls changeWeather, which draws
 * the next kind, tells the listeners and starts another countdown that ends the same way. Forcing
 * a weather enters the same cycle with a given kind and length. The kind is set before the
 * listeners are told, so getWeather already gives them the new one.
 */
#include "world/WeatherUnit.h"

#include "framework/Random.h"
#include "framework/TimeUnit.h"

void WeatherUnit::addweatherChangeResults(weatherChangeResult callback) {
    // Cleaned here too, so that owners that come and go between two changes don't pile up in the
    // list.
    m_weatherChangeResults.removeDead();
    m_weatherChangeResults += std::move(callback);
}

void WeatherUnit::removeweatherChangeResults(const weatherChangeResult& callback) {
    m_weatherChangeResults -= callback;
}

void WeatherUnit::WeatherInit() {
    m_curWeather = WeatherType_sunday;
    setWeatherTimeCount(kFirstSpell);
}

void WeatherUnit::setCurrenyWeather(WeatherType type, float duration) {
    m_curWeather = type;
    tellListeners();
    setWeatherTimeCount(static_cast<int32_t>(duration));
}

void WeatherUnit::changeWeather() {
    const int32_t length = changeWeather(transitions(m_curWeather));
    tellListeners();
    setWeatherTimeCount(length);
}

int32_t WeatherUnit::changeWeather(const std::vector<weatherChangeAttr>& rows, int32_t r) {
    for (const weatherChangeAttr& row : rows) {
        // The rows need rising percentages and a last one of 100, or some draws would find no row.
        // From cloudy, r = 55 fails 40 and passes 80, which gives rain.
        if (r < row.m_probability) {
            m_curWeather = row.m_toWeather;
            return row.m_lastTime;
        }
    }
    return 0;
}

int32_t WeatherUnit::changeWeather(const std::vector<weatherChangeAttr>& rows) {
    return changeWeather(rows, std::uniform_int_distribution<int32_t>(0, 99)(kro::Random::generator()));
}

std::vector<WeatherUnit::weatherChangeAttr> WeatherUnit::transitions(WeatherType from) {
    switch (from) {
        case WeatherType_sunday:
            return {{WeatherType_cloudy, 100, kSpell}};
        case WeatherType_cloudy:
            // As cumulative bounds these are chances of 40, 40 and 20 percent.
            return {{WeatherType_sunday, 40, kSpell}, {WeatherType_rain, 80, kSpell}, {WeatherType_fog, 100, kSpell}};
        case WeatherType_rain:
            return {{WeatherType_cloudy, 70, kSpell}, {WeatherType_fog, 100, kSpell}};
        case WeatherType_fog:
        case WeatherType_dusk:
            return {{WeatherType_rain, 60, kSpell}, {WeatherType_cloudy, 100, kSpell}};
        default:
            return {};
    }
}

void WeatherUnit::setWeatherTimeCount(int32_t length) {
    TimeUnit* clock = TimeUnit::s_Instance();
    // A countdown that is still running has to leave the clock, or its finish would draw another
    // weather on top of the new spell.
    if (m_currentTimeCounter && m_currentTimeCounter->getState() != kro::TimeCounter::Time_State_end && clock)
        clock->removeTimeCount(m_currentTimeCounter);
    m_currentTimeCounter = std::make_shared<kro::TimeCounter>(static_cast<float>(length), true);
    m_currentTimeCounter->Start();
    // Closes the cycle: the call without arguments draws the next weather and comes back here for
    // a new counter.
    m_currentTimeCounter->mFinishCallBack += [] { changeWeather(); };
    if (clock) clock->addTimeCount(m_currentTimeCounter);
}

void WeatherUnit::tellListeners() {
    m_weatherChangeResults.removeDead();
    m_weatherChangeResults();
}
