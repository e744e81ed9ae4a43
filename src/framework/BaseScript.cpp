/*
 * Steps each object's countdowns and turns or moves the object towards points. A counter made by
 * addDelay reports its end to timeEnd, which only queues it; update() takes queued counters out
 * after the pass. While m_inPass is set, removals write null into the list instead of erasing,
 * because update() walks it by index. Turning and moving share signedAngle, measured from +x, and
 * subtract 90 degrees because an object faces along its +y.
 */
#include "framework/BaseScript.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace kro {

namespace {

constexpr float kTurnSeconds = 0.2f;  // the turn that goes with a move towards a point

// The first active component registered under the name, depth first from the first root.
engine::Component* findRegistered(const engine::GameObject& root, std::string_view typeName) {
    // An inactive object hides its whole subtree from the search.
    if (!root.activeInHierarchy()) return nullptr;
    for (auto& c : root.components())
        if (c->typeName() == typeName && !c->isDestroying()) return c.get();
    for (auto& child : root.children())
        if (auto* c = findRegistered(*child, typeName)) return c;
    return nullptr;
}

// Signed angle from +x in degrees, -180..180; positive above the x axis.
float signedAngle(engine::Vec2 d) {
    // With |y| the arc tangent gives 0..180, and the sign is put back below: (0, -1) gives 90,
    // then -90.
    float a = std::atan2(std::fabs(d.y), d.x) * engine::kRadToDeg;
    return d.y < 0 ? -a : a;
}

// The limit is on the squared length, so it means a distance of 0.000001.
bool isZero(engine::Vec2 d) { return d.sqrLength() < 1e-12f; }

}  // namespace

BaseScript::BaseScript() {
    onMessage("setMapScript", [this](const engine::Value& v) { setMapScript(v); });
}

void BaseScript::onEnable() {
    // A link that is still alive is kept; an empty one is searched for at each enabling.
    if (m_mapLogic) return;
    for (auto& root : engine().roots())
        if (auto* c = findRegistered(*root, "MapScript")) {
            m_mapLogic.reset(c);
            return;
        }
}

void BaseScript::setMapScript(const engine::Value& mapRoot) {
    auto root = engine::valueAs<engine::Ref<engine::GameObject>>(mapRoot);
    if (!root) return;
    // Only the sent object's own components are looked at, not its children's.
    for (auto& c : root->components())
        if (c->typeName() == "MapScript") {
            m_mapLogic.reset(c.get());
            return;
        }
}

void BaseScript::update() {
    if (mTimeCounter.empty()) return;
    float dt = engine::Time::deltaTime();
    m_inPass = true;
    // The length is read again before every counter: callbacks may append counters.
    for (size_t i = 0; i < mTimeCounter.size(); ++i) {
        std::shared_ptr<TimeCounter> c = mTimeCounter[i];  // held: a callback may take it out
        // Null marks a counter taken out earlier in this pass.
        if (c) c->updateTime(dt);
    }
    m_inPass = false;
    while (!mUnsedTimeCunter.empty()) {
        auto c = std::move(mUnsedTimeCunter.front());
        mUnsedTimeCunter.pop_front();
        // Erasing by value does nothing if a callback has already replaced the counter with null.
        std::erase(mTimeCounter, c);
    }
    compactCounters();
}

void BaseScript::compactCounters() { std::erase(mTimeCounter, nullptr); }

std::shared_ptr<TimeCounter> BaseScript::addDelay(float dt) {
    auto c = std::make_shared<TimeCounter>(dt, false);
    c->mEndCallBack += {this, &BaseScript::timeEnd};
    c->Start();
    mTimeCounter.push_back(c);
    return c;
}

std::shared_ptr<TimeCounter> BaseScript::CallBackDelay(float dt, Callback<> callback) {
    auto c = addDelay(dt);
    c->mFinishCallBack += std::move(callback);
    return c;
}

std::shared_ptr<TimeCounter> BaseScript::CallBackDelayWithParam(float dt, Callback<const std::any&> callback,
                                                                std::any param) {
    auto c = addDelay(dt);
    c->mParam = std::move(param);
    c->mFinishWitParam += std::move(callback);
    return c;
}

void BaseScript::timeEnd(TimeCounter& counter) {
    // The callback brings only a reference, so the owning pointer is found by address. A counter
    // already taken out is not found and needs no queueing.
    auto it = std::find_if(mTimeCounter.begin(), mTimeCounter.end(),
                           [&](const std::shared_ptr<TimeCounter>& c) { return c.get() == &counter; });
    if (it != mTimeCounter.end()) mUnsedTimeCunter.push_back(*it);
}

void BaseScript::removeTimeCounter(const std::shared_ptr<TimeCounter>& c) {
    if (!c) return;
    if (!m_inPass) {
        std::erase(mTimeCounter, c);
        return;
    }
    // Keep the places of the others during the pass, so none of them is skipped.
    std::replace(mTimeCounter.begin(), mTimeCounter.end(), c, std::shared_ptr<TimeCounter>());
}

void BaseScript::clearTimeCount() {
    if (!m_inPass) {
        mTimeCounter.clear();
        return;
    }
    // The length stays the same, so the running loop in update() remains valid; compactCounters()
    // drops the nulls afterwards.
    std::fill(mTimeCounter.begin(), mTimeCounter.end(), nullptr);
}

// Up (0, 1) gives 90 - 90 = 0, right (1, 0) gives -90, left (-1, 0) gives 90.
float BaseScript::facingAngle(engine::Vec2 dir) { return signedAngle(dir) - 90; }

void BaseScript::LookAt(engine::Vec2 posTarget, float time) {
    engine::Vec2 d = posTarget - transform().position().xy();
    if (isZero(d)) return;
    float a = facingAngle(d);
    // Written as a negation so that a negative or NaN time also turns at once.
    if (!(time > 0))
        transform().setRotation(a);
    else
        engine::tween::rotate(gameObject(), a, time);
}

void BaseScript::LookAtDir(engine::Vec2 dir, float time) {
    if (isZero(dir)) return;
    engine::tween::rotate(gameObject(), facingAngle(dir), time);
}

void BaseScript::setVelocity(engine::Vec2 v) {
    auto* body = gameObject().getComponent<engine::Rigidbody2D>();
    if (body && !body->isStatic()) body->setVelocity(v);
}

void BaseScript::MoveTo(float angle, float spd) {
    transform().setRotation(angle);
    // Undoes the 90 degrees of facingAngle: angle 0 becomes a heading of 90 degrees, a velocity of
    // (0, spd).
    float r = (angle + 90) * engine::kDegToRad;
    setVelocity({std::cos(r) * spd, std::sin(r) * spd});
}

void BaseScript::MoveTo(engine::Vec2 pos, float spd) {
    engine::Vec2 d = pos - transform().position().xy();
    if (isZero(d)) {
        setVelocity({});  // already there: stop rather than run off along +x
        return;
    }
    float e = signedAngle(d);
    float r = e * engine::kDegToRad;
    setVelocity({std::cos(r) * spd, std::sin(r) * spd});
    // Completes the tweens already on the object, so an earlier turn does not compete with the new
    // one.
    engine::tween::complete(gameObject(), false);
    engine::tween::rotate(gameObject(), e - 90, kTurnSeconds);
}

}  // namespace kro
