// Strict reading of the fields of the game's own JSON data files (the workbench data, the task table's
// source): every field must be present with exactly its type, and each failure names the field. Static,
// no state; the readers throw GameLoaderJson::Error, which their callers catch and log with the file and
// the entry.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/JsonText.h"

namespace kro::Common {

class GameLoaderJson {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The field of the object as T: int32_t, bool, std::string, a std::vector of them, or a
    // std::optional of either (JSON null gives none); std::string_view for a text looked at in place,
    // valid while the document lives.
    template <typename T>
    static T field(const nlohmann::json& object, std::string_view name) {
        if (!object.is_object()) throw Error(fmt::format("not an object where \"{}\" was expected", name));
        auto it = object.find(name);
        if (it == object.end()) throw Error(fmt::format("no \"{}\"", name));
        return as<T>(*it, name);
    }

    template <typename T>
    static T as(const nlohmann::json& v, std::string_view name) {
        if constexpr (isOptional<T>::value) {
            if (v.is_null()) return std::nullopt;
            return as<typename T::value_type>(v, name);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) throw Error(fmt::format("\"{}\" is not true or false", name));
            return v.get<bool>();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (!v.is_number_integer()) throw Error(fmt::format("\"{}\" is not an integer", name));
            const auto n = engine::JsonText::int32(v);
            if (!n) throw Error(fmt::format("\"{}\" is out of range", name));
            return *n;
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
            if (!v.is_string()) throw Error(fmt::format("\"{}\" is not a text", name));
            return T(v.template get_ref<const std::string&>());
        } else {
            if (!v.is_array()) throw Error(fmt::format("\"{}\" is not a list", name));
            T out;
            out.reserve(v.size());
            for (const auto& element : v) out.push_back(as<typename T::value_type>(element, name));
            return out;
        }
    }

private:
    template <typename T>
    struct isOptional : std::false_type {};
    template <typename T>
    struct isOptional<std::optional<T>> : std::true_type {};
};

}  // namespace kro::Common
