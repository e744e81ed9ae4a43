// What every component of one type (and one registered name) shares: the table of its type look-ups and
// the name the registry knows it by (empty for types added in code). A component keeps one pointer to
// its kind, so neither the table nor the name costs room in the component itself. A kind is made the
// first time such a component joins an object and kept for the whole run; main thread only, like the
// rest of the scene.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/scene/CastTable.h"

namespace engine::detail {

class ComponentKind {
public:
    ComponentKind(CastTable& casts, std::string name) : casts_(&casts), name_(std::move(name)) {}
    ComponentKind(const ComponentKind&) = delete;
    ComponentKind& operator=(const ComponentKind&) = delete;

    // The kind of a most derived type under a registered name.
    static const ComponentKind& of(const std::type_info& type, std::string_view name);

    CastTable& casts() const { return *casts_; }
    const std::string& name() const { return name_; }

private:
    CastTable* casts_;
    std::string name_;
};

}  // namespace engine::detail
