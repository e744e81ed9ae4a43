/*
 * Hides the weather on each contact step with the player and shows it again on exit unless the
 * player is at home. Repeating the call while the player stays also hides weather that was
 * switched on in the meantime.
 */
#include "world/hideweather.h"

#include "engine/scene/Contact.h"
#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"
#include "world/GameControl.h"
#include "world/WeatherManager.h"

namespace {

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { reg.add<hideweather>("hideweather"); });

// The player's object ("role(Clone)").
bool isRole(const engine::Contact& c) { return c.other && c.other->name().find("role") != std::string::npos; }

}  // namespace

void hideweather::onTriggerStay(const engine::Contact& c) {
    if (!isRole(c)) return;
    if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(false);
}

void hideweather::onTriggerExit(const engine::Contact& c) {
    if (!isRole(c)) return;
    const GameControl* control = GameControl::s_Instance();
    // Leaving a roof inside the home must not bring the weather back.
    if (control && control->isInHome()) return;
    if (auto* weather = WeatherManager::Instance()) weather->isShowWeather(true);
}
