/*
 * Draws the aiming cone while an attack charges: a red sector, a distance mark and two edge lines.
 * setDistanceEft makes the cone grow outwards and setAngleEft changes its angle at full size; both
 * store their values and pass through startAnimation, which sets the first frame. From then on
 * update moves a timer from 0 to the given seconds and derives alpha, size and angle from it.
 * awake must have run before, as sizes and colours are relative to what it reads from the red
 * sector.
 */
#include "actors/player/atkRangeEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<atkRangeEffect>("atkRangeEffect")
        .field("m_rangRed", &atkRangeEffect::m_rangRed)
        .field("m_maxRangFlag", &atkRangeEffect::m_maxRangFlag)
        .field("m_lineL", &atkRangeEffect::m_lineL)
        .field("m_lineR", &atkRangeEffect::m_lineR);
});

namespace {
// Taken off the given angle at the start and regained by the end: 80 degrees opens at 66.
constexpr float kGrowWidening = 14;  // degrees a growing cone widens by

// Shows the first count pieces of an edge line and hides the rest; 0 hides the whole line.
void showPieces(engine::GameObject* line, size_t count) {
    if (!line) return;
    for (size_t i = 0; i < line->childCount(); ++i) line->child(i)->setActive(i < count);
}
}  // namespace

void atkRangeEffect::awake() {
    if (auto* red = m_rangRed.get()) m_rendeRangeRed.reset(red->getComponent<engine::SectorRenderer>());
    if (auto* flag = m_maxRangFlag.get(); flag && flag->childCount() > 0)
        m_rendeRangFlag.reset(flag->child(0)->getComponent<engine::SectorRenderer>());
    if (auto* r = m_rendeRangeRed.get()) {
        m_defalutDistance = r->m_radius;
        red_ = r->color();
    }
}

void atkRangeEffect::setDistanceEft(float dis, float angle, float delta) {
    m_RangAngle = angle;
    m_rang = dis;
    m_animateType = Animate_type_dis;
    m_animateTime = delta;
    startAnimation();
}

void atkRangeEffect::setAngleEft(float dis, float maxAngle, float minAngle, float delta) {
    m_minAngle = minAngle;
    m_RangAngle = maxAngle;
    m_rang = dis;
    m_animateType = Animate_type_angle;
    m_animateTime = delta;
    startAnimation();
}

// Restarts the timer, so a call during a running animation replaces it.
void atkRangeEffect::startAnimation() {
    m_animateTimeCount = 0;
    m_scale = m_defalutDistance > 0 ? m_rang / m_defalutDistance : 0;
    // The mark and the edge lines' pieces by the reach.
    const int32_t mark = m_scale <= 1 ? 0 : m_scale <= 2 ? 1 : m_scale <= 3 ? 2 : 3;
    // With a base radius of 1, a reach of 4 gives scale 4, mark 3 and three pieces; a reach of 1
    // gives mark 0 and one piece.
    const size_t pieces = mark <= 1 ? 1 : static_cast<size_t>(mark);
    if (auto* flags = m_maxRangFlag.get()) {
        for (size_t i = 0; i < flags->childCount(); ++i) flags->child(i)->setActive(false);
        if (auto* shown = flags->child(static_cast<size_t>(mark))) {
            shown->setActive(true);
            // applyAngle turns the sector held here, so it must follow the mark now shown.
            m_rendeRangFlag.reset(shown->getComponent<engine::SectorRenderer>());
        }
    }
    m_curRangeIdx = mark;
    showPieces(m_lineL.get(), 0);
    showPieces(m_lineR.get(), 0);
    showPieces(m_lineL.get(), pieces);
    showPieces(m_lineR.get(), pieces);
    if (auto* red = m_rangRed.get())
        red->transform().setLocalScale(m_animateType == Animate_type_dis ? engine::Vec3{0, 0, 1}
                                                                         : engine::Vec3{m_scale, m_scale, 1});
    if (m_animateType == Animate_type_dis) {
        m_minAngle = m_RangAngle;
        m_RangAngle -= kGrowWidening;
    }
    applyAngle(m_RangAngle);
    if (auto* r = m_rendeRangeRed.get()) r->setColor({red_.r, red_.g, red_.b, 0});
}

// Moves linearly from m_RangAngle to m_minAngle, whichever is larger. A time of 0 counts as
// finished and avoids the division.
float atkRangeEffect::currentAngle() const {
    const float t = m_animateTime > 0 ? m_animateTimeCount / m_animateTime : 1;
    return m_RangAngle - (m_RangAngle - m_minAngle) * t;
}

// Centres the cone on +y: at 80 degrees the edge lines stand at 50 and 130.
void atkRangeEffect::applyAngle(float angle) {
    if (auto* r = m_lineR.get()) r->transform().setLocalRotation(90 - angle / 2);
    if (auto* l = m_lineL.get()) l->transform().setLocalRotation(90 + angle / 2);
    for (auto* o : {m_rangRed.get(), m_maxRangFlag.get()})
        if (o) o->transform().setLocalRotation(-angle / 2);
    // The sectors are drawn from +y - angle / 2 once turned: 90 degrees from +x, over the angle.
    for (auto* s : {m_rendeRangeRed.get(), m_rendeRangFlag.get()})
        if (s) {
            s->m_startAngle = 90;
            s->setSweep(angle);
        }
}

void atkRangeEffect::update() {
    kro::BaseScript::update();
    if (m_animateType == Animate_type_none) return;
    // Remembered before the type is cleared below, so the last frame still brings a growing cone
    // to its full size.
    const bool growing = m_animateType == Animate_type_dis;
    m_animateTimeCount += engine::Time::deltaTime();
    if (m_animateTimeCount >= m_animateTime) {
        // Held at the end value, so t is exactly 1 on the last frame and the cone doesn't
        // overshoot after a long frame.
        m_animateTimeCount = m_animateTime;
        m_animateType = Animate_type_none;
    }
    const float t = m_animateTime > 0 ? m_animateTimeCount / m_animateTime : 1;
    if (auto* r = m_rendeRangeRed.get()) r->setColor({red_.r, red_.g, red_.b, red_.a * t});
    if (auto* red = m_rangRed.get(); red && growing) red->transform().setLocalScale({m_scale * t, m_scale * t, 1});
    applyAngle(currentAngle());
}
