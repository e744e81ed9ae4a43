// An engine service that runs at fixed points of every frame (input, physics, tweens, rendering).
// Systems are owned by the engine and live as long as it does.
#pragma once

namespace engine {

class GameObject;
class Component;

class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}            // before any component runs (input, finished loads)
    virtual void fixedStep(float /*dt*/) {}  // after the components' fixedUpdate (physics)
    virtual void afterUpdate() {}            // after update, delayed calls and routines (tweens)
    virtual void render() {}                 // after lateUpdate
    virtual void gui() {}                    // the immediate-mode GUI pass, after the components' onGui
    virtual void endFrame() {}               // before deferred destruction
    virtual void objectDestroyed(GameObject&) {}
    virtual void componentDestroyed(Component&) {}
};

}  // namespace engine
