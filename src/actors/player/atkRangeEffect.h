// The aim cone drawn under the player while charging: a red sector that fades in and either grows to
// its reach (a melee cone, which also widens by 14 degrees) or narrows from its widest to its
// narrowest angle (a ranged cone: the spread of the shot at the current charge), one of four range
// marks chosen by the reach, and two edge lines of as many pieces as the mark asks. A component on the
// cone's object below the player (which it turns with); the player shows and hides that object. It
// lives with the player.
//
// The red sector and the marks are SectorRenderers about the object's +y; an unscaled red sector
// reaches m_defalutDistance (its radius), so the reach sets its scale. Edge lines point along their
// +x and are turned to the cone's two sides.
#pragma once

#include "engine/render/SectorRenderer.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class atkRangeEffect : public kro::BaseScript {
public:
    enum Animate_type {
        Animate_type_none = -1,
        Animate_type_dis = 0,    // the sector grows to its reach
        Animate_type_angle = 1,  // the angle narrows
        Animate_type_max = 2,
    };

    engine::Ref<engine::GameObject> m_rangRed;
    engine::Ref<engine::GameObject> m_maxRangFlag;  // children 0..3: the range marks
    engine::Ref<engine::GameObject> m_lineL;        // children: line pieces
    engine::Ref<engine::GameObject> m_lineR;
    float m_RangAngle = 0;  // degrees at the start of the animation
    float m_rang = 0;       // world units
    Animate_type m_animateType = Animate_type_none;
    float m_animateTime = 1;  // seconds
    float m_minAngle = 10;    // degrees at the end of the animation
    float m_defalutDistance = 1;
    float m_scale = 0;
    engine::Ref<engine::SectorRenderer> m_rendeRangeRed;
    engine::Ref<engine::SectorRenderer> m_rendeRangFlag;
    float m_animateTimeCount = 0;
    int32_t m_curRangeIdx = -1;

    void awake() override;
    void update() override;

    // A cone of the angle whose sector grows to the reach over delta seconds.
    void setDistanceEft(float dis, float angle, float delta);
    // A cone of the reach whose angle goes from maxAngle to minAngle over delta seconds.
    void setAngleEft(float dis, float maxAngle, float minAngle, float delta);
    // The angle the cone shows now, degrees.
    float currentAngle() const;

private:
    void startAnimation();
    void applyAngle(float angle);
    engine::Color red_{};  // the sector's colour at full fade
};
