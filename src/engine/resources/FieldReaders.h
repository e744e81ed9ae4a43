// How template values become component fields. One readField overload per member type; modules add
// overloads for their own types in their namespace. A value of the wrong shape is reported through the
// context, which names the file, object, component and field.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Component;
class Resources;
class Template;

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FieldContext {
public:
    // Validating a template at load: references are checked against the template's tree, no objects exist.
    bool dryRun = false;
    std::string file, objectPath, component, field;

    // The object a reference value ({"ref": "Child/Path"}, relative to the template's root) names;
    // null for a null value and while validating.
    GameObject* object(const nlohmann::json& value);
    [[noreturn]] void fail(const std::string& message) const;
    std::string where() const;

    std::function<bool(const std::string&)> pathExists;      // set while validating
    std::function<GameObject*(const std::string&)> resolve;  // set while building
};

// A template named by path in another template's field; loaded on first use, so templates may name
// each other (or themselves).
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    std::shared_ptr<const Template> get() const;

private:
    std::string path_;
};

void readField(const nlohmann::json& v, bool& out, FieldContext& ctx);
void readField(const nlohmann::json& v, int32_t& out, FieldContext& ctx);
void readField(const nlohmann::json& v, int64_t& out, FieldContext& ctx);
void readField(const nlohmann::json& v, float& out, FieldContext& ctx);
void readField(const nlohmann::json& v, double& out, FieldContext& ctx);
void readField(const nlohmann::json& v, std::string& out, FieldContext& ctx);
void readField(const nlohmann::json& v, Vec2& out, FieldContext& ctx);
void readField(const nlohmann::json& v, Vec3& out, FieldContext& ctx);
void readField(const nlohmann::json& v, Color& out, FieldContext& ctx);
void readField(const nlohmann::json& v, Ref<GameObject>& out, FieldContext& ctx);
void readField(const nlohmann::json& v, TemplateRef& out, FieldContext& ctx);

size_t fieldArraySize(const nlohmann::json& v, FieldContext& ctx);
const nlohmann::json& fieldArrayAt(const nlohmann::json& v, size_t index);

template <typename E>
    requires std::is_enum_v<E>
void readField(const nlohmann::json& v, E& out, FieldContext& ctx) {
    int32_t i = 0;
    readField(v, i, ctx);
    out = static_cast<E>(i);
}

template <typename T>
void readField(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
    size_t n = fieldArraySize(v, ctx);
    out.clear();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        T item{};
        readField(fieldArrayAt(v, i), item, ctx);
        out[i] = std::move(item);
    }
}

// A fixed number of values: the template gives exactly that many.
template <typename T, size_t N>
void readField(const nlohmann::json& v, std::array<T, N>& out, FieldContext& ctx) {
    size_t n = fieldArraySize(v, ctx);
    if (n != N) ctx.fail("expected " + std::to_string(N) + " values, not " + std::to_string(n));
    for (size_t i = 0; i < N; ++i) readField(fieldArrayAt(v, i), out[i], ctx);
}

// A reference to a component: the object named by the reference must carry one of the type.
template <typename T>
    requires std::is_base_of_v<Component, T>
void readField(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx);

}  // namespace engine
