#include "engine/scene/ComponentKind.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::detail {

const ComponentKind& ComponentKind::of(const std::type_info& type, std::string_view name) {
    // Never freed: components may still be torn down while statics are at exit. A type has one kind per
    // name it was registered under, nearly always one.
    static auto* kinds = new std::unordered_map<std::type_index, std::vector<std::unique_ptr<ComponentKind>>>();
    auto& list = (*kinds)[std::type_index(type)];
    for (auto& k : list)
        if (k->name() == name) return *k;
    list.push_back(std::make_unique<ComponentKind>(CastTable::of(type), std::string(name)));
    return *list.back();
}

}  // namespace engine::detail
