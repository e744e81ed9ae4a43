/*
 * Closes the darkness while the player stays inside and reopens it on exit only if this zone was
 * the one to close it, which a flag remembers between the two callbacks.
 */
#include "world/hideLight.h"

#include "engine/scene/Contact.h"
#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"
#include "world/LightManager.h"

namespace {

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) { reg.add<hideLight>("hideLight"); });

bool isPlayer(const engine::Contact& c) { return c.other && c.other->compareTag("Player"); }

}  // namespace

void hideLight::onTriggerStay(const engine::Contact& c) {
    if (!isPlayer(c)) return;
    // Must be tested before the call below closes the darkness, or the zone could not tell its own
    // closing from an earlier one.
    if (!closedHere_ && !LightManager::isCloseEft) closedHere_ = true;
    LightManager::closeDarekEft();
}

void hideLight::onTriggerExit(const engine::Contact& c) {
    if (!isPlayer(c) || !closedHere_) return;
    closedHere_ = false;
    LightManager::resumeDarkEft();
}
