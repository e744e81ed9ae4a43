// A scene object: name, tag, layer, active flag, transform, components and an ordered list of
// children. Objects are owned by their parent, or by the engine when they are roots; make them with
// `Engine::createObject` or by instantiating a template, and end them with `Engine::destroy`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Value.h"

namespace engine {

class Engine;

namespace detail {
template <typename T>
constexpr unsigned overriddenPhases() {
    using Step = void (Component::*)();
    using Handler = void (Component::*)(const Contact&);
    unsigned p = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), Step>) p |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Step>) p |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Step>) p |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGui), Step>) p |= kGui;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), Handler> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), Handler> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), Handler> ||
                  !std::is_same_v<decltype(&T::onCollisionEnter), Handler> ||
                  !std::is_same_v<decltype(&T::onCollisionStay), Handler> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), Handler>)
        p |= kContacts;
    return p;
}
}  // namespace detail

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    // Active itself and every ancestor active (kept up to date as objects are switched and moved).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    // Replaces the transform (rectangle transforms); values of the old one are not kept.
    void setTransform(std::unique_ptr<Transform> t);
    template <typename T>
    T* transformAs() const {
        return transformCasts_->cast<T>(transform_.get());
    }

    // --- hierarchy -----------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    // Moves the object under another parent (null: a root). With worldPositionStays the world position,
    // rotation and scale are kept; else the local values are.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const GameObject& ancestor) const;
    // A child by name, or a descendant by slash path ("Panel/Ok"); inactive objects are found too.
    GameObject* find(std::string_view path) const;
    // The first descendant of that name, depth first, inactive objects included.
    GameObject* findDeep(std::string_view name) const;
    // "Root/Panel/Ok": the names from the root down to this object.
    std::string path() const;

    // --- components ----------------------------------------------------------------------------
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), detail::overriddenPhases<T>());
        return raw;
    }
    // Attaches a component made elsewhere (the template loader's factories).
    Component* addComponent(std::unique_ptr<Component> c, unsigned phases, std::string_view typeName);

    // The first component of the type (or derived from it) on this object.
    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->isDestroying())
                if (auto* t = c->as<T>()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    // Self first, then the children depth first; inactive objects only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether some component here has a contact handler of its own (those being destroyed count until
    // they are gone): the physics world tells contacts only to objects that hear them.
    bool hearsContacts() const { return contactListeners_ != 0; }

    // --- messages ------------------------------------------------------------------------------
    // Every component of this object that answers the name handles it; no receiver is required. A name
    // that no component here answers and no registered type declares (a misspelt one) logs a warning.
    void sendMessage(std::string_view method, const Value& arg = {});
    // The same for this object and every active descendant.
    void broadcastMessage(std::string_view method, const Value& arg = {});
    // The same for this object and every ancestor.
    void sendMessageUpwards(std::string_view method, const Value& arg = {});

    // Keeps the object (a root) when another scene is loaded.
    void dontDestroyOnLoad();
    bool keptOnLoad() const { return keepOnLoad_; }

private:
    friend class Engine;

    // The deliveries of the three above; true when some component answered.
    bool deliverMessage(std::string_view method, const Value& arg);
    bool deliverBroadcast(std::string_view method, const Value& arg);
    void warnUnanswered(std::string_view method) const;
    friend class TemplateBuilder;
    friend class Component;
    template <typename T>
    void collect(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->isDestroying())
                if (auto* t = c->as<T>()) out.push_back(t);
    }
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        collect<T>(out);
        for (auto& ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c, unsigned phases, std::string_view typeName = {});
    // After active_ or parent_ changed: the cached flag of this object and of its descendants.
    void refreshActiveInHierarchy();

    // What every frame reads comes first, beside the object's own flags.
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool keepOnLoad_ = false;
    bool building_ = false;          // being built by instantiate: creation steps wait for the whole tree
    uint16_t contactListeners_ = 0;  // components whose type overrides a contact handler
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    Engine* engine_;
    std::unique_ptr<Transform> transform_;
    detail::CastTable* transformCasts_;  // of the transform's own type
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
