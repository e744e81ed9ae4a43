// The one optional argument of a message sent by method name.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Ref<GameObject>>;

// Reads an argument as the handler expects it; a missing or different argument gives the default.
template <typename T>
T valueAs(const Value& v, T fallback = T{}) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    if constexpr (std::is_same_v<T, float>) {
        if (const int32_t* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
    }
    return fallback;
}

}  // namespace engine
