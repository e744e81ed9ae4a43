/*
 * Gives a component its link to the engine: enabling, messages by name, delayed calls and
 * routines. Handlers and routine factories are kept in the component itself, while timers and
 * running routines are handed to the engine with the component as their key. A component may exist
 * without an owner, as the probes of template validation do; scheduling calls then have no effect,
 * but transform and engine need an owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::typeName() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string unnamed;
    return kind_ ? kind_->name() : unnamed;
}

// Made on first registration, so a component that declares nothing carries just a null pointer;
// the lookups below test for that.
Component::Declared& Component::declared() {
    if (!declared_) declared_ = std::make_unique<Declared>();
    return *declared_;
}

void Component::update() {}
void Component::fixedUpdate() {}
void Component::lateUpdate() {}
void Component::onGui() {}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    refreshRuns();
    // The flag is already stored at this point. The engine's steps run only for an attached
    // component on an active object that is neither being destroyed nor still being built.
    if (!owner_ || isDestroying() || !owner_->activeInHierarchy() || owner_->building_) return;
    if (enabled)
        engine().awakeAndEnable(*this);
    else
        engine().disableComponent(*this);
}

void Component::onMessage(std::string name, std::function<void(const Value&)> handler) {
    auto& methods = declared().methods;
    for (auto& m : methods)
        if (m.name == name) {
            // Registering a name again replaces its handler, so each name has one entry.
            m.call = std::move(handler);
            return;
        }
    methods.push_back({std::move(name), std::move(handler)});
}

void Component::onMessage(std::string name, std::function<void()> handler) {
    onMessage(std::move(name), [h = std::move(handler)](const Value&) { h(); });
}

bool Component::answers(std::string_view name) const {
    if (!declared_) return false;
    for (auto& m : declared_->methods)
        if (m.name == name) return true;
    return false;
}

bool Component::receive(std::string_view name, const Value& arg) {
    if (!declared_) return false;
    for (auto& m : declared_->methods)
        if (m.name == name) {
            auto call = m.call;  // the handler may replace its own entry
            call(arg);
            // Returns without going on with the loop, since the handler may have registered more
            // messages and invalidated the iterators.
            return true;
        }
    return false;
}

void Component::invoke(std::string_view name, float delaySeconds) {
    // The rate of -1 marks a single call; invokeRepeating never passes a negative rate.
    if (owner_) engine().addInvoke(*this, name, delaySeconds, -1);
}

void Component::invokeRepeating(std::string_view name, float delaySeconds, float rateSeconds) {
    // A rate of 0 or less becomes 0.001 seconds, while 0.5 is passed on as it is.
    if (owner_) engine().addInvoke(*this, name, delaySeconds, rateSeconds > 0 ? rateSeconds : 0.001f);
}

void Component::cancelInvoke(std::string_view name) {
    if (owner_) engine().cancelInvokes(*this, name, false);
}

void Component::cancelInvoke() {
    if (owner_) engine().cancelInvokes(*this, {}, true);
}

bool Component::isInvoking(std::string_view name) const { return owner_ && engine().hasInvoke(*this, name); }

void Component::onRoutine(std::string name, std::function<Routine()> factory) {
    // Unlike onMessage, this does not replace: if a name is declared twice, startRoutine takes the
    // first entry.
    declared().routines.push_back({std::move(name), std::move(factory)});
}

// Returns 0 when nothing was started.
RoutineId Component::startRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        log::warn("a routine cannot start on the inactive object '{}'", owner_ ? owner_->path() : "?");
        return 0;
    }
    return engine().startRoutine(*this, std::move(routine), {});
}

RoutineId Component::startRoutine(std::string_view name) {
    if (declared_)
        for (auto& r : declared_->routines)
            if (r.name == name) {
                if (!owner_ || !owner_->activeInHierarchy()) {
                    log::warn("routine '{}' cannot start on an inactive object", name);
                    return 0;
                }
                // The factory runs only after the activity check and once per start, so each start
                // gets its own routine.
                return engine().startRoutine(*this, r.factory(), r.name);
            }
    log::warn("no routine named '{}' on '{}'", name, owner_ ? owner_->path() : "?");
    return 0;
}

void Component::stopRoutine(RoutineId id) {
    // The three ways of stopping share one engine call: by id with an empty name, by name with id
    // 0, or everything with the last argument true.
    if (owner_) engine().stopRoutines(*this, {}, id, false);
}
void Component::stopRoutine(std::string_view name) {
    if (owner_) engine().stopRoutines(*this, name, 0, false);
}
void Component::stopAllRoutines() {
    if (owner_) engine().stopRoutines(*this, {}, 0, true);
}

}  // namespace engine
