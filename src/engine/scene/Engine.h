// The running engine: the scene's root objects, the lifecycle of every component, time, delayed calls,
// routines, asynchronous loads, scene loading and the systems (input, physics, tweens, rendering).
// One engine exists at a time; the program (or a test) owns it and steps it frame by frame.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/resources/AsyncOp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/System.h"
#include "engine/scene/Time.h"

namespace engine {

class Resources;
class Template;
class AsyncOp;

class Engine {
public:
    // assetRoot: the content folder ("assets/"), where resources are looked up by path.
    explicit Engine(std::filesystem::path assetRoot = ASHVALE_ASSET_DIR);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // --- objects -------------------------------------------------------------------------------
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Builds the template's whole hierarchy under the parent (null: a root), named "<template>(Clone)".
    // Every creation step of the new objects has run when it returns. Null when the template is.
    GameObject* instantiate(const Template& tmpl, GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    // Destruction happens at the end of the frame (or after the delay, in scaled seconds).
    void destroy(GameObject* object, float delaySeconds = 0);
    void destroy(Component* component);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Changes whenever an object moves to another parent, changes layer or gets another transform, or an
    // object or a component is marked for destruction: what engine parts that cache where things sit in
    // the tree compare against.
    uint64_t sceneVersion() const { return sceneVersion_; }
    // An active object by name, or by slash path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            for (T* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // --- scenes --------------------------------------------------------------------------------
    // Replaces every root not kept on load with the scene's objects, at the end of the frame.
    void loadScene(std::string_view scenePath);
    // The same, at once (start-up).
    bool loadSceneNow(std::string_view scenePath);
    // The same with a scene already parsed (named `name`).
    void loadSceneNow(const Template& scene, std::string_view name);
    const std::string& sceneName() const { return sceneName_; }

    // --- time and stepping ---------------------------------------------------------------------
    // Runs one frame that lasted dt real seconds.
    void step(float dt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // --- resources, systems, asynchronous work -----------------------------------------------
    Resources& resources() { return *resources_; }
    template <typename T>
    T* addSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        systemByType_.clear();
        return raw;
    }
    // The first system of the type (or derived from it), or null. Looked up once per type.
    template <typename T>
    T* system() const {
        const auto slot = static_cast<size_t>(detail::CastTable::slotOf<T>());
        if (slot < systemByType_.size() && systemByType_[slot].known)
            return static_cast<T*>(systemByType_[slot].system);
        T* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (slot >= systemByType_.size()) systemByType_.resize(slot + 1);
        systemByType_[slot] = {true, found};
        return found;
    }
    // An operation that completes at the start of a later frame (asynchronous loads).
    void queue(std::shared_ptr<AsyncOp> op);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class Component;
    friend class GameObject;

    struct Invoke {
        Ref<Component> owner;
        std::string name;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
    };
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        std::string name;
        Routine::Handle handle;
        double due = 0;           // for timed waits: scaled or unscaled time to resume at
        int64_t resumeFrame = 0;  // for frame waits
        bool stopped = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };

    // lifecycle plumbing used by GameObject and Component
    void adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> releaseRoot(GameObject* root);
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void awakeAndEnable(Component& c);
    void disableComponent(Component& c);
    void registerLive(Component& c);
    RoutineId startRoutine(Component& owner, Routine routine, std::string name);
    void stopRoutines(const Component& owner, std::string_view name, RoutineId id, bool all);
    void resumeRoutine(size_t index);
    void addInvoke(Component& owner, std::string_view name, float delay, float rate);
    void cancelInvokes(const Component& owner, std::string_view name, bool all);
    bool hasInvoke(const Component& owner, std::string_view name) const;

    void runStarts();
    template <typename Fn>
    static void runList(const std::vector<Component*>& list, Fn fn);
    void runInvokes();
    void runRoutines();
    void runDelayedDestroys();
    void processDestroys();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void tearDown(GameObject& object);
    void unloadSceneObjects();
    void markDestroying(GameObject& object);

    struct KnownSystem {
        bool known = false;
        void* system = nullptr;  // the system as the type asked for, or null
    };

    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<System>> systems_;
    mutable std::vector<KnownSystem> systemByType_;  // by CastTable::slotOf the type asked for
    std::vector<std::unique_ptr<GameObject>> roots_;
    TimeState time_;
    double fixedAccumulator_ = 0;
    uint64_t sceneVersion_ = 0;

    std::vector<Component*> updateList_, fixedList_, lateList_, guiList_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Invoke> invokes_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<Routine::Handle> running_;  // the routines being resumed now, innermost last
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::unordered_set<const Component*> deadComponents_;
    std::vector<std::shared_ptr<AsyncOp>> asyncQueue_;
    std::string pendingScene_;
    std::string sceneName_;
    bool quitRequested_ = false;
};

// Starts a routine that waits for an asynchronous operation: `co_await engine::wait(op);`
detail::WaitAwaiter wait(std::shared_ptr<AsyncOp> op);

}  // namespace engine
