// The bar with its labels that floats above a monster or a teammate: the bar's x scale is the share of
// HP left, one label shows the HP, another the attack. It keeps its place above its actor in world
// axes and stays upright however the actor turns. A component on a child of the actor's template; it
// lives with the actor.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

class HPLogic : public engine::Component {
public:
    engine::Ref<engine::TextMesh> m_HpText;  // optional
    engine::Ref<engine::TextMesh> m_atkText;
    engine::Ref<engine::GameObject> m_hpBar;  // its x scale is the fill
    engine::Vec3 m_localpos{};                // the offset from the actor, taken on the first frame

    void showMaxHp(int32_t hp);
    void showDamage(int32_t d);
    // The bar shows curHp of maxHp (nothing of no maximum); the HP label the whole HP left.
    void updateHpPecent(float curHp, float maxHp);

    void start() override;
    void lateUpdate() override;
};
