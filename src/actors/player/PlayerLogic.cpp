#include "actors/player/PlayerLogic.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "framework/LayerTypes.h"
#include "world/MianCamera.h"

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { reg.add<PlayerLogic>("PlayerLogic"); });

void PlayerLogic::start() {
    if (auto* camera = MianCamera::Instance()) camera->Folloer(gameObject().getComponent<engine::Rigidbody2D>());
}

// Walking, running and the charged attack come with the player's movement and combat.
void PlayerLogic::MoveStivkActive() {}

void PlayerLogic::MoveStivkDisActive() {}

void PlayerLogic::onStickDrag(engine::Vec2 /*direction*/) {}

void PlayerLogic::AttackStickActive() {}

void PlayerLogic::AttackCancel() {}

void PlayerLogic::AcctackStickDisActive() {}

void PlayerLogic::onAttackStickDrag(engine::Vec2 /*direction*/) {}

void PlayerLogic::setmoveASpeed() {}
