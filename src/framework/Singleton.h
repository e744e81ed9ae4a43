// Base of the scene components the game wants exactly one of (the game controller, the clock, the
// tutorial driver, the debug log). T is the concrete component type deriving from Singleton<T>.
//
// The first component of T to wake becomes the instance; a second one created while the first lives
// destroys its own scene object (the rest of its subclass's awake still runs). The instance reads null
// before the first one wakes and again once it is destroyed. There is no lazy creation.
//
//   class GameControl : public kro::Singleton<GameControl> {
//       void awake() override { Singleton::awake(); ... }
//   };
//   if (auto* gc = GameControl::s_Instance()) gc->refreshTask();
#pragma once

#include <mutex>
#include <utility>

#include "engine/scene/Engine.h"
#include "framework/Delegate.h"

namespace kro {

// Forgets the instance and the instance-set listeners of every Singleton type, as a fresh process has
// none (part of kro::resetCoreState).
void resetSingletons();

namespace detail {
void listSingletonReset(void (*reset)());
}

template <typename T>
class Singleton : public engine::Component {
public:
    static T* s_Instance() { return s_instance.get(); }
    static bool s_InstanceExists() { return s_instance.get() != nullptr; }

    // Told each time a new instance has been stored. Subscribing and unsubscribing are safe from any
    // thread; the event itself is raised on the main thread.
    static void addInstanceSet(Callback<> cb) {
        listReset();
        std::lock_guard lock(instanceSetMutex());
        instanceSet() += std::move(cb);
    }
    static void removeInstanceSet(const Callback<>& cb) {
        std::lock_guard lock(instanceSetMutex());
        instanceSet() -= cb;
    }

    void awake() override {
        if (s_instance) {
            engine().destroy(&gameObject());
            return;
        }
        listReset();
        s_instance.reset(static_cast<T*>(this));
        Delegate<> raised;
        {
            std::lock_guard lock(instanceSetMutex());
            raised = instanceSet();
        }
        raised();
    }

    void onDestroy() override {
        if (s_instance == static_cast<T*>(this)) s_instance.reset();
    }

private:
    // The type joins the list of resetSingletons the first time it holds anything process-wide.
    static void listReset() {
        static const bool listed = (detail::listSingletonReset(&reset), true);
        (void)listed;
    }
    static void reset() {
        s_instance.reset();
        std::lock_guard lock(instanceSetMutex());
        instanceSet() = {};
    }
    static Delegate<>& instanceSet() {
        static Delegate<> event;
        return event;
    }
    static std::mutex& instanceSetMutex() {
        static std::mutex m;
        return m;
    }

    static inline engine::Ref<T> s_instance;
};

}  // namespace kro
