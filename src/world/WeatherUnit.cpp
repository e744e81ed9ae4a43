#include "world/WeatherUnit.h"

void WeatherUnit::addweatherChangeResults(weatherChangeResult callback) {
    m_weatherChangeResults += std::move(callback);
}

void WeatherUnit::WeatherInit() {
    m_curWeather = WeatherType_sunday;
    m_weatherChangeResults();
}
