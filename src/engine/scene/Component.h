// Base of everything attached to a scene object: engine parts (renderers, colliders) and the game's own
// behaviours. A component is owned by its object and lives until it or its object is destroyed.
//
// Lifecycle, in order: awake (when the object first becomes active; for an instantiated hierarchy inside
// the instantiate call), onEnable, start (before the first update, never inside instantiate), update,
// fixedUpdate (every 0.02 s of scaled time), lateUpdate, onGui, onDisable, onDestroy. Only overridden
// per-frame steps cost anything per frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Contact.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Value.h"

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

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
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionStay(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}

    // The name the component type was registered under, empty for unregistered types.
    const std::string& typeName() const { return typeName_; }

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

    GameObject* owner_ = nullptr;
    std::string typeName_;
    std::vector<Method> methods_;
    std::vector<NamedRoutine> routines_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    unsigned phases_ = 0;          // which per-frame steps the type overrides
    int slot_ = -1;                // index in the engine's list of live components
};

}  // namespace engine
