/*
 * Keeps the process-wide table of component types, looked up by name, along with the messages each
 * type answers.
 */
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

// Cleared first so that registering again does not pile up names. A prototype that declared
// nothing leaves the list empty.
void ComponentRegistry::learnNames(ComponentType& type, const Component& prototype) {
    type.methods.clear();
    if (prototype.declared_)
        for (const auto& m : prototype.declared_->methods) type.methods.push_back(m.name);
}

bool ComponentRegistry::declaresMethod(std::string_view method) const {
    for (const auto& [name, type] : types_)
        for (const auto& m : type.methods)
            if (m == method) return true;
    return false;
}

// Null for an unregistered name.
const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace engine
