// Base of everything attached to a scene object: engine parts (renderers, colliders) and the game's own
// behaviours. A component is owned by its object and lives until it or its object is destroyed.
//
// Lifecycle, in order: awake (when the object first becomes active; for an instantiated hierarchy inside
// the instantiate call), onEnable, start (before the first update, never inside instantiate), update,
// fixedUpdate (every 0.02 s of scaled time), lateUpdate, onGui, onDisable, onDestroy. Only overridden
// per-frame steps cost anything per frame.
//
// What a frame reads of a component (its vptr and the flag that says it runs) sits in its first bytes, and
// the component's own fields follow close behind: the name, the cast table, the message handlers and the
// routines are each one pointer away, and components are placed on cache lines of their own in the order
// they were made (ComponentPool).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/CastTable.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/ComponentPool.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Value.h"

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;
class Transform;

namespace detail {
// What a component type overrides: its per-frame steps, and kContacts for any of the contact handlers.
enum Phase : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kGui = 8, kContacts = 16 };
// Kept beside the phases, so that a small component stays within one cache line: the component rests.
constexpr unsigned kResting = 128;
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    static void* operator new(std::size_t size) { return detail::ComponentPool::allocate(size); }
    static void operator delete(void* place, std::size_t size) noexcept { detail::ComponentPool::release(place, size); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && objectActive_; }

    // A resting component skips its per-frame steps (update, fixedUpdate, lateUpdate, onGui) until it is
    // woken; it stays enabled, and its hooks, messages, delayed calls and routines run as before. For
    // components that know when a frame has nothing for them: whoever rests one wakes it.
    void setResting(bool resting) {
        phases_ = static_cast<uint8_t>(resting ? phases_ | detail::kResting : phases_ & ~detail::kResting);
        refreshRuns();
    }
    bool resting() const { return (phases_ & detail::kResting) != 0; }

    // This component as T (its own type, a base of it or an interface it implements), or null: what
    // dynamic_cast gives, at the cost of a table look-up once the component is on an object.
    template <typename T>
    T* as() {
        if constexpr (std::is_base_of_v<T, Component>)
            return this;
        else
            return kind_ ? kind_->casts().cast<T>(this) : dynamic_cast<T*>(this);
    }

    // --- messages by method name -------------------------------------------------------------
    // Declares a method the component answers when a message of that name is sent to its object,
    // and which `invoke` can call later.
    void onMessage(std::string name, std::function<void(const Value&)> handler);
    void onMessage(std::string name, std::function<void()> handler);
    bool answers(std::string_view name) const;
    // Calls the method now; false when the component does not answer the name.
    bool receive(std::string_view name, const Value& arg = {});

    // --- delayed calls (scaled time) ---------------------------------------------------------
    void invoke(std::string_view name, float delaySeconds);
    void invokeRepeating(std::string_view name, float delaySeconds, float rateSeconds);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // --- routines ----------------------------------------------------------------------------
    // Declares a routine that can be started by name.
    void onRoutine(std::string name, std::function<Routine()> factory);
    // Runs the routine to its first wait at once, then once a frame as its waits allow.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string_view name);
    void stopRoutine(RoutineId id);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // --- lifecycle hooks ---------------------------------------------------------------------
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The per-frame steps are defined out of line, so a call through the frame lists is a plain virtual
    // call, not one guarded by a compare with the empty step.
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onGui();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}

    // Whether the type overrides one of the contact handlers above; contacts are not told to the others.
    bool handlesContacts() const { return (phases_ & detail::kContacts) != 0; }

    // The name the component type was registered under, empty for unregistered types.
    const std::string& typeName() const;

private:
    friend class ComponentRegistry;
    friend class Engine;
    friend class GameObject;

    struct Method {
        std::string name;
        std::function<void(const Value&)> call;
    };
    struct NamedRoutine {
        std::string name;
        std::function<Routine()> factory;
    };
    // Made by the first onMessage or onRoutine: most components declare neither.
    struct Declared {
        std::vector<Method> methods;
        std::vector<NamedRoutine> routines;
    };
    Declared& declared();

    // After any of the flags below (or the object's destroying_) changed: what the per-frame steps check.
    void refreshRuns() { runs_ = started_ && !destroying_ && enabled_ && objectActive_ && !resting(); }

    // What every frame reads comes first, beside the vptr and the object's own flags.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool objectActive_ = false;   // on an object that is active in the hierarchy (the object keeps it)
    bool runs_ = false;           // started, not on its way out, enabled, on an active object, awake
    uint8_t phases_ = 0;          // which per-frame steps (and contact handlers) the type overrides; kResting
    GameObject* owner_ = nullptr;
    const detail::ComponentKind* kind_ = nullptr;  // of the component's own type, once it is on an object
    std::unique_ptr<Declared> declared_;
};

}  // namespace engine
