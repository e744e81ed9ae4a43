#include "world/WeatherManager.h"

#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { reg.add<WeatherManager>("WeatherManager"); });

void WeatherManager::awake() {
    if (!s_instance) s_instance.reset(this);
}

void WeatherManager::onDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void WeatherManager::isShowWeather(bool show) { gameObject().setActive(show); }
