// The registry of component types that object templates can name. Each module registers its types
// (name, factory, fields) from one function called at start-up, for instance:
//
//   reg.add<Mover>("Mover").field("speed", &Mover::speed).field("target", &Mover::target);
//
// A field's template value is read by the readField overload of the member's type (FieldReaders.h).
//
// Registering a type also learns the messages its components answer, as their constructor declares
// them (onMessage), from one component made for the purpose; so a component's constructor declares
// its names and sets defaults, and does nothing else. Template bindings and messages are checked
// against them (declaresMethod).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"

namespace engine {

using FieldSetter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    unsigned phases = 0;
    std::map<std::string, FieldSetter, std::less<>> fields;
    std::vector<std::string> methods;  // the messages (and delayed calls) its components answer
};

template <typename C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

    template <typename T>
    ComponentTypeBuilder& field(std::string name, T C::*member) {
        type_->fields[std::move(name)] = [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
            readField(v, static_cast<C&>(c).*member, ctx);
        };
        return *this;
    }
    // A field read by hand (values the member types cannot express directly).
    ComponentTypeBuilder& custom(std::string name,
                                 std::function<void(C&, const nlohmann::json&, FieldContext&)> setter) {
        type_->fields[std::move(name)] = [setter = std::move(setter)](Component& c, const nlohmann::json& v,
                                                                       FieldContext& ctx) {
            setter(static_cast<C&>(c), v, ctx);
        };
        return *this;
    }

private:
    ComponentType* type_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& global();

    // Registers (or re-registers) a type; registering again replaces the fields.
    template <typename C>
    ComponentTypeBuilder<C> add(std::string name) {
        ComponentType& t = types_[name];
        t.name = name;
        t.make = [] { return std::make_unique<C>(); };
        t.phases = detail::overriddenPhases<C>();
        t.fields.clear();
        learnNames(t, C());
        return ComponentTypeBuilder<C>(t);
    }
    const ComponentType* find(std::string_view name) const;
    // True when some registered type answers the message (or the delayed call) of that name.
    bool declaresMethod(std::string_view method) const;

private:
    static void learnNames(ComponentType& type, const Component& prototype);

    std::map<std::string, ComponentType, std::less<>> types_;
};

template <typename T>
    requires std::is_base_of_v<Component, T>
void readField(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx) {
    GameObject* o = ctx.object(v);
    out.reset(o ? o->getComponent<T>() : nullptr);
    if (o && !out) ctx.fail("the referenced object '" + o->path() + "' has no component of the field's type");
}

}  // namespace engine
