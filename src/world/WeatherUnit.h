// The weather: the current kind and the listeners told of every change. Static state for the process.
//
// So far it holds what a starting game asks of it: the first weather and the listeners. The drawing of
// the next weather from the transition table joins it with the weather's own code.
//
//   WeatherUnit::addweatherChangeResults({this, &GameView::flushWeatherUI});   // dead owners are skipped
//   WeatherUnit::WeatherInit();                                                  // sunny, listeners told
#pragma once

#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"
#include "world/WeatherType.h"

class WeatherUnit {
public:
    using weatherChangeResult = kro::Callback<>;

    static inline kro::Delegate<> m_weatherChangeResults;
    static inline const kro::ProcessStatic<kro::Delegate<>> s_resultsAtStart{m_weatherChangeResults};
    static inline WeatherType m_curWeather = WeatherType_none;
    static inline const kro::ProcessStatic<WeatherType> s_weatherAtStart{m_curWeather};

    static void addweatherChangeResults(weatherChangeResult callback);
    static WeatherType getWeather() { return m_curWeather; }
    // Starts the weather of a game: sunny, and every listener is told.
    static void WeatherInit();
};
