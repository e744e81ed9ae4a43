// The weather shown over the map. One component in the scene at most; `Instance` reads null without one.
//
// So far it only shows or hides its object; the weather's animations and rain drops join it with the
// weather's own code.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"

class WeatherManager : public engine::Component {
public:
    static WeatherManager* Instance() { return s_instance.get(); }

    void awake() override;
    void onDestroy() override;

    // Shows or hides the weather's object.
    void isShowWeather(bool show);

private:
    static inline engine::Ref<WeatherManager> s_instance;
    static inline const kro::ProcessStatic<engine::Ref<WeatherManager>> s_instanceAtStart{s_instance};
};
