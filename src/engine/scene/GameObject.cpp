/*
 * Keeps the object tree, the active flags derived from it and the delivery of messages to
 * components. An object is owned by its parent's child list or by the engine's root list, and
 * moving it carries that ownership across. Switching or moving first brings the cached flags up to
 * date down the tree, and only then asks the engine to run lifecycle steps. Changes of layer,
 * parent or transform raise the engine's scene version.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine),
      transform_(std::make_unique<Transform>(*this)),
      transformCasts_(&detail::CastTable::of(typeid(Transform))),
      name_(std::move(name)) {}

GameObject::~GameObject() = default;

// The result rests on the object's own switch and its parent's cached flag, so the parent has to
// be up to date first and the walk goes downwards.
void GameObject::refreshActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then nothing below changes either
    activeInHierarchy_ = now;
    for (auto& c : components_) {
        c->objectActive_ = now;
        c->refreshRuns();
    }
    for (auto& c : children_) c->refreshActiveInHierarchy();
}

// Under an inactive parent only the object's own switch changes: was and now are both false, so no
// lifecycle step runs here.
void GameObject::setActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    refreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (isDestroying()) return;
    if (was && !now) engine_->deactivateTree(*this);
    if (!was && now) engine_->activateTree(*this);
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++engine_->sceneVersion_;
}

void GameObject::setTransform(std::unique_ptr<Transform> t) {
    if (!t) return;
    const Transform& placed = *t;
    // transformAs casts through this table, so it must change together with the transform and
    // match its runtime type.
    transformCasts_ = &detail::CastTable::of(typeid(placed));
    transform_ = std::move(t);
    ++engine_->sceneVersion_;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would leave the subtree owned by itself, and walks up parent_ would not end.
    if (parent == this || (parent && parent->isChildOf(*this))) {
        log::error("cannot move '{}' below itself", path());
        return;
    }
    // World values are worked out through parent_, so they are read before the link changes.
    Vec3 pos = transform_->position();
    float rot = transform_->rotation();
    Vec3 scale = transform_->lossyScale();
    bool was = activeInHierarchy();

    // Holds the object while it is in neither list; otherwise erasing its slot would delete it
    // inside its own method.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = engine_->releaseRoot(this);
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        engine_->adopt(std::move(self));
    ++engine_->sceneVersion_;

    // The setters convert against the new parent, which is already linked. A world scale of 6
    // under a parent scale of 2 becomes a local 3; where the parent's scale is 0 the world value
    // is stored undivided.
    if (worldPositionStays) {
        transform_->setPosition(pos);
        transform_->setRotation(rot);
        Vec3 ps = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
        auto div = [](float v, float d) { return d != 0 ? v / d : v; };
        transform_->setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    transform_->onParentChanged();
    refreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (isDestroying()) return;
    if (was && !now) engine_->deactivateTree(*this);
    if (!was && now) engine_->activateTree(*this);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the place after the move: taking A out of A B C D and inserting it at 2 gives B C A
// D. Values out of range are clamped.
void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    int from = siblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

// Takes one name per step: "Panel/Ok" looks for Panel, then for Ok among its children. Only the
// first match on a level is followed, without going back to a later child of the same name. An
// empty path gives null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->isDestroying()) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// A match deep inside an earlier child wins over a later direct child. A child being destroyed
// hides its whole subtree.
GameObject* GameObject::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->isDestroying()) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* g = c->findDeep(name)) return g;
    }
    return nullptr;
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void GameObject::attach(std::unique_ptr<Component> c, unsigned phases, std::string_view typeName) {
    c->owner_ = this;
    c->phases_ = static_cast<uint8_t>(phases);
    const Component& added = *c;
    c->kind_ = &detail::ComponentKind::of(typeid(added), typeName);
    c->objectActive_ = activeInHierarchy_;
    if (c->handlesContacts()) ++contactListeners_;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Waking comes last, when the owner, the phases and the list entry are in place.
    if (!building_ && activeInHierarchy() && !isDestroying()) engine_->awakeAndEnable(*raw);
}

Component* GameObject::addComponent(std::unique_ptr<Component> c, unsigned phases, std::string_view typeName) {
    Component* raw = c.get();
    attach(std::move(c), phases, typeName);
    return raw;
}

void GameObject::sendMessage(std::string_view method, const Value& arg) {
    if (!deliverMessage(method, arg)) warnUnanswered(method);
}

void GameObject::broadcastMessage(std::string_view method, const Value& arg) {
    if (!deliverBroadcast(method, arg)) warnUnanswered(method);
}

void GameObject::sendMessageUpwards(std::string_view method, const Value& arg) {
    bool answered = false;
    // The delivery stands left of the ||, so an answer lower down does not keep the message from
    // the ancestors above.
    for (GameObject* o = this; o; o = o->parent_) answered = o->deliverMessage(method, arg) || answered;
    if (!answered) warnUnanswered(method);
}

bool GameObject::deliverMessage(std::string_view method, const Value& arg) {
    Ref<GameObject> self(this);
    bool answered = false;
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* c = components_[i].get();
        if (!c->isDestroying()) answered = c->receive(method, arg) || answered;
    }
    return answered;
}

bool GameObject::deliverBroadcast(std::string_view method, const Value& arg) {
    if (!activeInHierarchy()) return false;
    Ref<GameObject> self(this);
    bool answered = deliverMessage(method, arg);
    // self is tested before children_ is read, since a handler may have ended this object.
    for (size_t i = 0; self && i < children_.size(); ++i)
        answered = children_[i]->deliverBroadcast(method, arg) || answered;
    return answered;
}

// Only a name nobody declares: a message that merely finds no receiver here is normal.
void GameObject::warnUnanswered(std::string_view method) const {
    if (!ComponentRegistry::global().declaresMethod(method))
        log::warn("{}: the message '{}' is answered by no registered type", path(), method);
}

// A scene load replaces whole roots, so a child stays or goes with its root and gets no flag.
void GameObject::dontDestroyOnLoad() {
    if (parent_) {
        log::warn("only root objects can be kept across scene loads: '{}'", path());
        return;
    }
    keepOnLoad_ = true;
}

}  // namespace engine
