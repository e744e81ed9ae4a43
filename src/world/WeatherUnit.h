// The weather: the current kind, the countdown of the running spell and the listeners told of every
// change. Static state for the process.
//
// A spell lasts its countdown (a game-time counter on the game clock's list, so it ticks also while the
// game time is paused); when it ends the next weather is drawn from the current one's transition rows,
// every listener is told and the next spell starts. The rows' percentages are cumulative: from cloudy
// a draw r of 0..99 gives sunny below 40, rain below 80, else fog. Dusk is never drawn, only forced.
//
//   WeatherUnit::addweatherChangeResults({this, &GameView::flushWeatherUI});   // goes with its owner
//   WeatherUnit::WeatherInit();                                 // sunny for 25 s, no listener told
//   WeatherUnit::setCurrenyWeather(WeatherType_rain, 20);       // forced, listeners told, 10 s
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"
#include "framework/TimeCounter.h"
#include "world/WeatherType.h"

class WeatherUnit {
public:
    using weatherChangeResult = kro::Callback<>;

    // One row of a transition list.
    struct weatherChangeAttr {
        WeatherType m_toWeather = WeatherType_none;
        int32_t m_probability = 0;  // cumulative percentage
        int32_t m_lastTime = 0;     // length of the next spell's countdown
    };

    static constexpr int32_t kFirstSpell = 50;  // the countdown of the first sunny spell
    static constexpr int32_t kSpell = 60;       // every drawn spell's countdown

    static inline kro::Delegate<> m_weatherChangeResults;
    static inline const kro::ProcessStatic<kro::Delegate<>> s_resultsAtStart{m_weatherChangeResults};
    static inline WeatherType m_curWeather = WeatherType_none;
    static inline const kro::ProcessStatic<WeatherType> s_weatherAtStart{m_curWeather};
    static inline std::shared_ptr<kro::TimeCounter> m_currentTimeCounter;
    static inline const kro::ProcessStatic<std::shared_ptr<kro::TimeCounter>> s_counterAtStart{m_currentTimeCounter};

    // Listeners whose owner is destroyed are never called and leave the list at the next change.
    static void addweatherChangeResults(weatherChangeResult callback);
    static void removeweatherChangeResults(const weatherChangeResult& callback);
    static WeatherType getWeather() { return m_curWeather; }
    // Starts the weather of a game: sunny with the first spell's countdown; no listener is told.
    static void WeatherInit();
    // Forces a weather: set, every listener told, a countdown of the duration cut to whole seconds.
    static void setCurrenyWeather(WeatherType type, float duration);
    // The end of a spell: the next weather drawn, every listener told, the next countdown.
    static void changeWeather();
    // The draw of the next weather with r from 0 to 99: the first row with r below its percentage
    // becomes the weather and its countdown length is returned; no row taken changes nothing, 0.
    static int32_t changeWeather(const std::vector<weatherChangeAttr>& rows, int32_t r);
    // The same with a random r.
    static int32_t changeWeather(const std::vector<weatherChangeAttr>& rows);
    // The transition rows of a weather; none for none and unknown kinds.
    static std::vector<weatherChangeAttr> transitions(WeatherType from);
    // Replaces the running countdown (taken off the clock when it has not ended) by one of length n.
    static void setWeatherTimeCount(int32_t length);

private:
    static void tellListeners();
};
