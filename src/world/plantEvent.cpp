/*
 * Fades a plant by one of two routes, depending on which renderer its object has. Contacts set a
 * flag that update follows frame by frame for a skeleton, while a sprite gets a tween started
 * straight from the contact.
 */
#include "world/plantEvent.h"

#include "engine/scene/Contact.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/LayerTypes.h"

namespace {

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { reg.add<plantEvent>("plantEvent"); });

}  // namespace

void plantEvent::start() {
    m_skele.reset(gameObject().getComponent<engine::SkeletonAnimator>());
    m_sprite.reset(gameObject().getComponent<engine::SpriteRenderer>());
}

void plantEvent::update() {
    BaseScript::update();
    auto* skele = m_skele.get();
    if (!skele) return;
    engine::Color c = skele->color();
    const float dt = engine::Time::deltaTime();
    // The step may pass the limit: at alpha 0.5 with a frame of 0.02 s it ends at 0.48 and rests
    // there. A skeleton that starts at alpha 1 keeps it until the first visit.
    if (isStay && c.a >= kSkeletonLow)
        c.a -= dt;
    else if (!isStay && c.a < kSkeletonHigh)
        c.a += dt;
    else
        return;
    skele->setColor(c);
}

void plantEvent::fadeSprite(float alpha) {
    auto* sprite = m_sprite.get();
    // A stay comes every physics step: a fade already heading there runs on.
    if (!sprite || alpha == fadingTo_) return;
    fadingTo_ = alpha;
    // Ends the opposite fade first, so that two tweens do not write the colour at once.
    engine::tween::kill(*sprite);
    engine::tween::fade(
        *sprite, [sprite] { return sprite->color(); }, [sprite](engine::Color c) { sprite->setColor(c); }, alpha,
        kFadeSeconds);
}

void plantEvent::onTriggerStay(const engine::Contact& c) {
    if (!c.other || !c.other->compareTag("Player")) return;
    if (m_skele) isStay = true;
    fadeSprite(kInsideAlpha);
}

void plantEvent::onTriggerExit(const engine::Contact&) {
    if (m_skele) isStay = false;
    fadeSprite(1);
}
