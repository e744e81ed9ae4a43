// A plant the player can walk into: while the player stands in its 2D trigger area it turns translucent
// so the player stays visible, and it turns solid again after the player leaves. A sprite fades to
// alpha 0.6 and back to 1 over 0.5 s; a skeleton's alpha sinks by the frame time to just below 0.5 and
// rises back to about 0.9. A component with a trigger collider on a plant in a map template; it lives
// with its map.
#pragma once

#include "engine/anim/SkeletonAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class plantEvent : public kro::BaseScript {
public:
    static constexpr float kInsideAlpha = 0.6f;  // a sprite's, with the player inside
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSkeletonLow = 0.5f;   // a skeleton sinks until just below it
    static constexpr float kSkeletonHigh = 0.9f;  // and rises back until it reaches it

    engine::Ref<engine::SkeletonAnimator> m_skele;
    engine::Ref<engine::SpriteRenderer> m_sprite;
    bool isStay = false;  // the player is inside

    void start() override;
    void update() override;
    void onTriggerStay(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;

private:
    void fadeSprite(float alpha);
    float fadingTo_ = 1;  // the alpha the sprite's fade heads for
};
