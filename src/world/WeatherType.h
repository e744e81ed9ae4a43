// The weather kinds. There is no member with the value 1.
#pragma once

#include <cstdint>

enum WeatherType : int32_t {
    WeatherType_none = -1,
    WeatherType_sunday = 0,
    WeatherType_cloudy = 2,
    WeatherType_rain = 3,
    WeatherType_fog = 4,
    WeatherType_dusk = 5,
    WeatherType_max = 6,
};
