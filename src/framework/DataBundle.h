// The parameters of one bus event: a small bag of named, tagged values (bool, int, float, an enumeration
// read back as int, a string, or a reference to an object, which may be null).
//
// Bundles are pooled. A sender takes one with getDefaultBundle, fills it and hands it to
// BroadcastCenter::BoradCast, which owns it from then on and returns it, emptied, to the pool after
// delivery. The pool is last-in first-out and never shrinks. A listener only reads the bundle during its
// call and never keeps it.
//
// References to scene objects and components are kept as engine handles: one whose object was destroyed
// reads as null. Other objects (item instances, view parameters) are kept as the exact pointer or
// shared pointer type they were stored with and must be read as that type.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"

namespace kro {

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename U>
struct IsRef<engine::Ref<U>> : std::true_type {};
template <typename T>
constexpr bool isObjectPointer = std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>;
}  // namespace detail

class DataBundle {
public:
    // Pops a pooled bundle, or makes a new one when the pool is empty.
    static std::unique_ptr<DataBundle> getDefaultBundle();
    // Empties the bundle and pushes it onto the pool.
    static void recovery(std::unique_ptr<DataBundle> bundle);
    // How many bundles wait in the pool.
    static size_t pooledCount();

    // Stores the value unless the key is already present (then the first value stays and an error is
    // logged). Returns the bundle for chained calls.
    template <typename T>
    DataBundle& setValue(std::string_view key, T&& value) {
        if (haskey(key)) {
            engine::log::error("重复的key值");
            return *this;
        }
        m_dicParams.emplace(std::string(key), makeValue(std::forward<T>(value)));
        return *this;
    }

    // The stored value, or the default when the key is absent (logged at information level) or holds
    // another type (logged as an error).
    template <typename T>
    T getValue(std::string_view key, T defaultvalue) const {
        auto it = m_dicParams.find(key);
        if (it == m_dicParams.end()) {
            engine::log::info("没有key值为：{}的相关内容", key);
            return defaultvalue;
        }
        if (auto v = readValue<T>(it->second)) return *v;
        engine::log::error("bundle key '{}' holds another type than the one read", key);
        return defaultvalue;
    }
    std::string getValue(std::string_view key, const char* defaultvalue) const {
        return getValue<std::string>(key, std::string(defaultvalue));
    }

    bool haskey(std::string_view key) const { return m_dicParams.find(key) != m_dicParams.end(); }
    bool empty() const { return m_dicParams.empty(); }

private:
    struct Enum {
        int32_t value;
        std::type_index type;
    };
    struct Null {};
    using Value = std::variant<Null, bool, int32_t, float, Enum, std::string, engine::Ref<engine::Object>, std::any>;

    template <typename T>
    static Value makeValue(T&& v) {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) return Null{};
        else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int32_t> || std::is_same_v<D, float>)
            return v;
        else if constexpr (std::is_floating_point_v<D>)
            return static_cast<float>(v);
        else if constexpr (std::is_integral_v<D>)
            return static_cast<int32_t>(v);
        else if constexpr (std::is_enum_v<D>)
            return Enum{static_cast<int32_t>(v), std::type_index(typeid(D))};
        else if constexpr (std::is_convertible_v<D, std::string_view>)
            return std::string(std::string_view(v));
        else if constexpr (detail::isObjectPointer<D>)
            return engine::Ref<engine::Object>(const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(v));
        else if constexpr (detail::IsRef<D>::value)
            return engine::Ref<engine::Object>(v.get());
        else
            return std::any(std::forward<T>(v));
    }

    template <typename T>
    static std::optional<T> readValue(const Value& stored);

    void clearData() { m_dicParams.clear(); }

    std::map<std::string, Value, std::less<>> m_dicParams;
    static std::vector<std::unique_ptr<DataBundle>> m_defaultBundle;
};

template <typename T>
std::optional<T> DataBundle::readValue(const Value& stored) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, std::string>) {
        if (auto* p = std::get_if<T>(&stored)) return *p;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (auto* p = std::get_if<int32_t>(&stored)) return *p;
        if (auto* e = std::get_if<Enum>(&stored)) return e->value;
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (auto p = readValue<float>(stored)) return static_cast<T>(*p);
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        if (auto p = readValue<int32_t>(stored)) return static_cast<T>(*p);
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        if (auto* e = std::get_if<Enum>(&stored); e && e->type == std::type_index(typeid(T)))
            return static_cast<T>(e->value);
        if (auto* p = std::get_if<int32_t>(&stored)) return static_cast<T>(*p);
        return std::nullopt;
    } else if constexpr (detail::isObjectPointer<T>) {
        if (std::holds_alternative<Null>(stored)) return T{nullptr};
        if (auto* r = std::get_if<engine::Ref<engine::Object>>(&stored)) {
            if (!r->get()) return T{nullptr};
            if (auto* t = dynamic_cast<T>(r->get())) return t;
        }
        return std::nullopt;
    } else if constexpr (detail::IsRef<T>::value) {
        using P = decltype(std::declval<T>().get());
        if (auto p = readValue<P>(stored)) return T(*p);
        return std::nullopt;
    } else {
        if (std::holds_alternative<Null>(stored)) {
            if constexpr (std::is_constructible_v<T, std::nullptr_t>) return T(nullptr);
            return std::nullopt;
        }
        if (auto* a = std::get_if<std::any>(&stored))
            if (auto* t = std::any_cast<T>(a)) return *t;
        return std::nullopt;
    }
}

}  // namespace kro
