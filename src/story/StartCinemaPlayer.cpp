/*
 * Destroys its own game object when the skeleton reports completion. The listener checks a Ref
 * instead of keeping a bare pointer, since the component may go first.
 */
#include "story/StartCinemaPlayer.h"

#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<StartCinemaPlayer>("StartCinemaPlayer").field("m_skele", &StartCinemaPlayer::m_skele);
});

void StartCinemaPlayer::start() {
    auto* skele = m_skele.get();
    if (!skele) return;
    engine::Ref<StartCinemaPlayer> owner(this);
    skele->state().addCompleteListener([owner](const engine::TrackEntry&) {
        if (auto* p = owner.get()) p->engine().destroy(&p->gameObject());
    });
}
