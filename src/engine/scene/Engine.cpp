/*
 * Owns the tree of scene objects and drives it frame by frame. Awakening a component enters it in
 * the lists of the per-frame steps it overrides and in the queue for its start; `step` then walks
 * starts, fixed steps, updates, delayed calls, routines, late updates and gui in that order.
 * Destruction has two halves: `destroy` flags the target at once, and `processDestroys` runs the
 * hooks and frees the memory at the end of the step. The frame lists hold plain pointers, so freed
 * components are noted in `deadComponents_` and swept out of the lists before new objects are
 * built for a scene.
 */
#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/AsyncOp.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::filesystem::path assetRoot) : resources_(std::make_unique<Resources>(std::move(assetRoot))) {
    // Only logged: the newer engine still becomes the current one.
    if (g_current) log::error("a second engine was created while one runs");
    g_current = this;
}

Engine::~Engine() {
    // Everything still alive gets its disable and destroy steps, roots last to first.
    while (!roots_.empty()) {
        // Looked up afresh each turn, since the destroy hooks may add or remove roots.
        GameObject& last = *roots_.back();
        markDestroying(last);
        destroyNow(last);
    }
    // Coroutine frames are held by bare handles, so they must be destroyed by hand.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Systems go after the objects, because `tearDown` still reports each object to them.
    systemByType_.clear();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

// Needs a living engine; callers that may run without one use `currentOrNull`.
Engine& Engine::current() { return *g_current; }
Engine* Engine::currentOrNull() { return g_current; }

// ---------------------------------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        raw->refreshActiveInHierarchy();
    } else {
        adopt(std::move(obj));
    }
    return raw;
}

GameObject* Engine::instantiate(std::string_view templatePath, GameObject* parent) {
    auto tmpl = resources_->loadTemplate(templatePath);
    return tmpl ? instantiate(*tmpl, parent) : nullptr;
}

// The whole hierarchy is built before the first awake runs, so a component's awake can already
// reach its siblings and children.
GameObject* Engine::instantiate(const Template& tmpl, GameObject* parent) {
    GameObject* root = tmpl.build(*this, parent);
    if (root && root->activeInHierarchy()) activateTree(*root);
    return root;
}

void Engine::adopt(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

// Hands ownership to the caller, or gives null when the object is not a root. Dropping the result
// frees the object.
std::unique_ptr<GameObject> Engine::releaseRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Runs once per component, guarded by `awoken_`, so a component stands at most once in each list,
// in the order of awakening.
void Engine::registerLive(Component& c) {
    if (c.phases_ & detail::kUpdate) updateList_.push_back(&c);
    if (c.phases_ & detail::kFixedUpdate) fixedList_.push_back(&c);
    if (c.phases_ & detail::kLateUpdate) lateList_.push_back(&c);
    if (c.phases_ & detail::kGui) guiList_.push_back(&c);
    pendingStart_.emplace_back(&c);
}

// Both flags are set before their hook is called: a nested activation does not awake the component
// twice, and a disable from inside onEnable still finds `enabledCalled_` set and runs the matching
// onDisable. A disabled component is awoken too, but gets no onEnable yet.
void Engine::awakeAndEnable(Component& c) {
    Ref<Component> alive(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        registerLive(c);
        c.awake();
        // awake is free to do anything, including getting this component destroyed, so its fields
        // are read again only if it is still there.
        if (!alive) return;
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.isDestroying() && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

// Components come before children, so a parent is awake before what lies below it. Hooks may add
// components or children or switch the object off, hence the loops by index and the activity check
// before each one.
void Engine::activateTree(GameObject& object) {
    Ref<GameObject> alive(&object);
    for (size_t i = 0; i < object.components_.size() && alive; ++i) {
        Component& c = *object.components_[i];
        if (!c.isDestroying() && object.activeInHierarchy()) awakeAndEnable(c);
    }
    for (size_t i = 0; alive && i < object.children_.size(); ++i) {
        GameObject& child = *object.children_[i];
        // A child switched off itself is left asleep with its whole subtree.
        if (child.active_ && !child.isDestroying() && child.activeInHierarchy()) activateTree(child);
    }
}

void Engine::deactivateTree(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        disableComponent(c);
        // With `all` set, the empty name and zero id are ignored. Delayed calls are not cancelled
        // here: they outlive a deactivation, routines do not.
        stopRoutines(c, {}, 0, true);
    }
    // Children that were already off are passed over, with all that lies below them.
    for (size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->active_) deactivateTree(*object.children_[i]);
}

// Flags the whole tree before any hook runs, so searches skip it and its per-frame steps cease at
// once. `runs_` is a cached result and has to be refreshed after the flag changes.
void Engine::markDestroying(GameObject& object) {
    ++sceneVersion_;
    object.destroying_ = true;
    for (auto& c : object.components_) {
        c->destroying_ = true;
        c->refreshRuns();
    }
    for (auto& ch : object.children_) markDestroying(*ch);
}

void Engine::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->isDestroying()) return;
    // Until it is due the object stays fully alive and unflagged. At time 10 a delay of 2.5 gives
    // a due time of 12.5; zero or less flags it now.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
        return;
    }
    markDestroying(*object);
    pendingObjects_.emplace_back(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    component->destroying_ = true;
    component->refreshRuns();
    ++sceneVersion_;
    pendingComponents_.emplace_back(component);
}

// Runs the disable and destroy steps of the tree, children after their parent, then drops it.
void Engine::tearDown(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (object.activeInHierarchy() || c.enabledCalled_) disableComponent(c);
        // A component that was never awoken gets no onDestroy.
        if (c.awoken_) c.onDestroy();
    }
    for (size_t i = 0; i < object.children_.size(); ++i) tearDown(*object.children_[i]);
    // Systems hear of the object after the hooks of its whole subtree, while its components still
    // exist.
    for (auto& s : systems_) s->objectDestroyed(object);
    for (auto& c : object.components_) {
        stopRoutines(*c, {}, 0, true);
        cancelInvokes(*c, {}, true);
        // Only the address is noted; one sweep in `processDestroys` then clears the frame lists
        // for all the dead together.
        deadComponents_.insert(c.get());
        c->expire();
    }
    object.expire();
}

void Engine::destroyNow(GameObject& object) {
    tearDown(object);
    // The owner list is searched only now, as the hooks may have changed it. The pointer is moved
    // out and its slot erased first, so the destructor runs when the list is whole again.
    if (GameObject* p = object.parent_) {
        auto& list = p->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &object; });
        if (it != list.end()) {
            auto doomed = std::move(*it);
            list.erase(it);
        }
    } else {
        auto doomed = releaseRoot(&object);
    }
}

void Engine::destroyComponentNow(Component& c) {
    disableComponent(c);
    if (c.awoken_) c.onDestroy();
    for (auto& s : systems_) s->componentDestroyed(c);
    stopRoutines(c, {}, 0, true);
    cancelInvokes(c, {}, true);
    deadComponents_.insert(&c);
    c.expire();
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Keeps the object's count of contact listeners in step with its remaining components.
        if (c.handlesContacts()) --c.owner_->contactListeners_;
        auto doomed = std::move(*it);
        list.erase(it);
    }
}

void Engine::processDestroys() {
    // Destroy steps may ask for more destruction; that is done in the same pass.
    for (int round = 0; round < 16 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++round) {
        // Taken out first, so requests made by the hooks land in the emptied list and are served
        // in the next round. After 16 rounds the rest waits for the next call.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components)
            if (c) destroyComponentNow(*c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        // An entry may be gone already: when a parent and its child are both queued, the parent's
        // teardown takes the child along.
        for (auto& o : objects)
            if (o) destroyNow(*o);
    }
    if (deadComponents_.empty()) return;
    auto dead = [&](Component* c) { return deadComponents_.count(c) > 0; };
    std::erase_if(updateList_, dead);
    std::erase_if(fixedList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(guiList_, dead);
    deadComponents_.clear();
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Engine::runDelayedDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        auto& d = delayedDestroys_[i];
        if (d.object && time_.time >= d.due) {
            GameObject* o = d.object.get();
            // Clearing the reference marks the entry for the erase below, which also drops entries
            // whose object died in some other way.
            d.object.reset();
            destroy(o);
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

// ------------------------------------------------------------------------------------------ finds

GameObject* Engine::find(std::string_view nameOrPath) const {
    // "Map/Gate/Lock" takes a root named "Map" and asks it for "Gate/Lock". If several roots share
    // the name, the next is tried when one yields no active object.
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto& r : roots_)
            if (r->name() == rootName && !r->isDestroying())
                if (GameObject* g = r->find(nameOrPath.substr(slash + 1)); g && g->activeInHierarchy()) return g;
        return nullptr;
    }
    std::vector<GameObject*> stack;
    // Pushed in reverse so that they pop in scene order, giving a depth-first walk with parents
    // before children. An inactive object hides its whole subtree.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->isDestroying()) continue;
        if (o->name() == nameOrPath) return o;
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->isDestroying()) continue;
        if (o->tag() == tag) out.push_back(o);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

// The first match in hierarchy order; all matches are collected to get it.
GameObject* Engine::findWithTag(std::string_view tag) const {
    auto all = findObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// ----------------------------------------------------------------------------------------- scenes

void Engine::loadScene(std::string_view scenePath) { pendingScene_ = scenePath; }

void Engine::unloadSceneObjects() {
    for (size_t i = roots_.size(); i-- > 0;) {
        // Hooks of one root may remove others: if only 3 roots are left when `i` is 4, there is
        // nothing at that index.
        if (i >= roots_.size()) continue;
        GameObject& r = *roots_[i];
        if (r.keptOnLoad()) continue;
        markDestroying(r);
        destroyNow(r);
    }
}

bool Engine::loadSceneNow(std::string_view scenePath) {
    // Loaded before anything is torn down, so a failed load leaves the current scene as it is.
    auto scene = resources_->loadScene(scenePath);
    if (!scene) return false;
    loadSceneNow(*scene, scenePath);
    return true;
}

void Engine::loadSceneNow(const Template& scene, std::string_view name) {
    unloadSceneObjects();
    // Must come before the build: the component pool reuses freed places, so a new component could
    // sit at an address still noted as dead and be swept from the frame lists.
    processDestroys();
    sceneName_ = std::string(name);
    std::vector<GameObject*> built = scene.buildScene(*this);
    // Activation waits until all roots are built, so an awake can find objects of any root in the
    // scene.
    for (GameObject* root : built)
        if (root->activeSelf()) activateTree(*root);
}

// ---------------------------------------------------------------------------------------- invokes

void Engine::addInvoke(Component& owner, std::string_view name, float delay, float rate) {
    // The call is queued even after the warning; the name is looked up again when it falls due.
    if (!owner.answers(name)) log::warn("'{}' has no method '{}' to invoke", owner.gameObject().path(), name);
    invokes_.push_back({Ref<Component>(&owner), std::string(name), time_.time + std::max(0.0f, delay), rate});
}

// Marks instead of erasing, because a method called by `runInvokes` may cancel while that loop is
// going through the list.
void Engine::cancelInvokes(const Component& owner, std::string_view name, bool all) {
    for (auto& i : invokes_)
        if (i.owner == &owner && (all || i.name == name)) i.cancelled = true;
}

bool Engine::hasInvoke(const Component& owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return !i.cancelled && i.owner == &owner && (name.empty() || i.name == name);
    });
}

void Engine::runInvokes() {
    // Calls added by the methods run here lie past `n` and wait for the next frame, even with no
    // delay.
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (time_.time < invokes_[i].due) continue;
        // Owner and name are copied out, since the method may add delayed calls and so move the
        // entries in memory.
        Component* owner = invokes_[i].owner.get();
        std::string name = invokes_[i].name;
        // A negative rate means a single call. The entry is settled before the method runs, so the
        // method can cancel its own repetition. Stepping from the old due time avoids drift: due
        // 1.0 with rate 0.5, run at 1.7, becomes 1.5, so the next frame calls again and moves it
        // to 2.0.
        if (invokes_[i].rate < 0)
            invokes_[i].cancelled = true;
        else
            invokes_[i].due += invokes_[i].rate;
        owner->receive(name);
    }
    std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
}

// --------------------------------------------------------------------------------------- routines

RoutineId Engine::startRoutine(Component& owner, Routine routine, std::string name) {
    // Id 0 stands for no routine, and `stopRoutines` ignores it as an id.
    if (!routine.valid()) return 0;
    RoutineId id = nextRoutineId_++;
    routines_.push_back({id, Ref<Component>(&owner), std::move(name), routine.release()});
    // Runs up to the first wait before returning, so the id may belong to a routine that has
    // already ended.
    resumeRoutine(routines_.size() - 1);
    return id;
}

void Engine::resumeRoutine(size_t index) {
    Routine::Handle h = routines_[index].handle;
    // A stack, as a routine may start another while it runs. `stopRoutines` looks here because a
    // coroutine must not be destroyed while it is executing.
    running_.push_back(h);
    h.resume();
    running_.pop_back();
    RoutineEntry& r = routines_[index];  // the routine may have started others: look again
    if (r.stopped || h.done()) {
        h.destroy();
        r.handle = {};
        r.stopped = true;
        return;
    }
    // The due time is fixed once, at suspension: a scaled wait of 2 s at time 5 ends at 7. A
    // zero-second wait begun in update can end in the same frame's `runRoutines`, whereas the
    // default wait holds until the next frame.
    const RoutineWait& w = h.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::scaled: r.due = time_.time + w.seconds; break;
        case RoutineWait::Kind::unscaled: r.due = time_.unscaledTime + w.seconds; break;
        default: r.resumeFrame = time_.frameCount + 1; break;
    }
}

void Engine::stopRoutines(const Component& owner, std::string_view name, RoutineId id, bool all) {
    for (auto& r : routines_) {
        if (r.stopped || r.owner != &owner) continue;
        if (!(all || (id != 0 && r.id == id) || (!name.empty() && r.name == name))) continue;
        r.stopped = true;
        // A routine that stops itself is ended once it has suspended; any other ends now.
        if (r.handle && std::find(running_.begin(), running_.end(), r.handle) == running_.end()) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Engine::runRoutines() {
    // Routines started during this pass have already run to their first wait, so they are not
    // looked at until the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& r = routines_[i];
        if (!r.handle) continue;
        if (r.stopped || !r.owner) {
            r.stopped = true;
            continue;
        }
        const RoutineWait& w = r.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::scaled: ready = time_.time >= r.due; break;
            case RoutineWait::Kind::unscaled: ready = time_.unscaledTime >= r.due; break;
            case RoutineWait::Kind::predicate: ready = !w.predicate || w.predicate(); break;
            default: ready = time_.frameCount >= r.resumeFrame; break;
        }
        if (ready) resumeRoutine(i);
    }
    for (auto& r : routines_)
        if (r.stopped && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

void Engine::queue(std::shared_ptr<AsyncOp> op) {
    if (op) asyncQueue_.push_back(std::move(op));
}

// The lambda shares ownership, keeping the operation alive while the routine waits. A null
// operation counts as done.
detail::WaitAwaiter wait(std::shared_ptr<AsyncOp> op) {
    return until([op = std::move(op)] { return !op || op->done(); });
}

// ------------------------------------------------------------------------------------------ frame

void Engine::runStarts() {
    // The size is read each turn, so components awoken by a start are started in this same pass.
    // Those disabled or on inactive objects stay queued until they can start.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled() || c->isDestroying()) continue;
        c->started_ = true;
        c->refreshRuns();
        c->start();
    }
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r || r->started_; });
}

// `runs_` is tested right before each call, so a component disabled or destroyed by an earlier one
// is skipped in the same walk. Entries appended meanwhile wait for the next walk.
template <typename Fn>
void Engine::runList(const std::vector<Component*>& list, Fn fn) {
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->runs_) fn(*c);
    }
}

void Engine::step(float dt) {
    dt = std::max(0.0f, dt);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    // Operations queued by a completion go into the emptied queue and complete in the next step.
    auto ops = std::move(asyncQueue_);
    asyncQueue_.clear();
    for (auto& op : ops) op->complete();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();

    runStarts();

    // The cap keeps one long frame from demanding a long run of fixed steps. With steps of 0.02 s,
    // an uncapped 0.05 s runs two and carries 0.01 over, so the next 0.05 s runs three. The small
    // tolerance lets a sum that rounding left just short still count as a full step.
    fixedAccumulator_ += std::min(time_.deltaTime, TimeState::maximumDeltaTime);
    while (fixedAccumulator_ >= TimeState::fixedDeltaTime - 1e-6) {
        fixedAccumulator_ -= TimeState::fixedDeltaTime;
        time_.fixedTime += TimeState::fixedDeltaTime;
        time_.inFixedStep = true;
        runList(fixedList_, [](Component& c) { c.fixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(TimeState::fixedDeltaTime);
        time_.inFixedStep = false;
    }

    runList(updateList_, [](Component& c) { c.update(); });
    runInvokes();
    runRoutines();
    runDelayedDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate();
    runList(lateList_, [](Component& c) { c.lateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    runList(guiList_, [](Component& c) { c.onGui(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->gui();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();

    // Freed only after the last walk of the frame lists, whose plain pointers would otherwise
    // dangle.
    processDestroys();
    if (!pendingScene_.empty()) {
        // Taken and cleared first, so a scene requested by an awake of the new scene is kept for
        // the next step.
        std::string scene = std::move(pendingScene_);
        pendingScene_.clear();
        loadSceneNow(scene);
    }
}

// ------------------------------------------------------------------------------------------- time

float Time::deltaTime() {
    auto& t = Engine::current().time();
    // Inside a fixed step the delta is the fixed step length, or 0 while time is stopped.
    return t.inFixedStep ? TimeState::fixedDeltaTime * (t.timeScale > 0 ? 1.0f : 0.0f) : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// The frame's delta is already worked out, so outside fixed steps a new scale shows from the next
// step on.
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = std::max(0.0f, scale); }
float Time::time() { return static_cast<float>(Engine::current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().time().unscaledTime); }
int64_t Time::frameCount() { return Engine::current().time().frameCount; }

}  // namespace engine
