/*
 * Turns the JSON values of a template into the typed fields of components, one readField overload
 * for each kind of member. A value of the wrong kind or out of range ends in FieldContext::fail,
 * which throws a FieldError naming the place. References to objects go through
 * FieldContext::object, which either looks them up or, in a dry run, only checks their paths.
 */
#include "engine/resources/FieldReaders.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/GameObject.h"

namespace engine {

using nlohmann::json;

// Empty parts are left out, so a full text reads like "door.json: object 'Root/Door' component
// 'Mover' field 'speed'".
std::string FieldContext::where() const {
    std::string w = file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += " component '" + component + "'";
    if (!field.empty()) w += " field '" + field + "'";
    return w;
}

// Never returns. The readers rely on this: after a failed check they go on without an else, as if
// the value were good.
void FieldContext::fail(const std::string& message) const { throw FieldError(where() + ": " + message); }

// A JSON null means no object and is no error. A dry run also gives null for a good reference, so
// callers must not take null for a failure.
GameObject* FieldContext::object(const json& value) {
    if (value.is_null()) return nullptr;
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
        fail("expected a reference {\"ref\": \"path\"}");
    std::string path = value["ref"].get<std::string>();
    if (dryRun) {
        if (pathExists && !pathExists(path)) fail("broken reference '" + path + "'");
        return nullptr;
    }
    // Outside a dry run, a context without a resolver treats every path as broken.
    GameObject* o = resolve ? resolve(path) : nullptr;
    if (!o) fail("broken reference '" + path + "'");
    return o;
}

std::shared_ptr<const Template> TemplateRef::get() const {
    return path_.empty() ? nullptr : Resources::current().loadTemplate(path_);
}

void readField(const json& v, bool& out, FieldContext& ctx) {
    if (!v.is_boolean()) ctx.fail("expected true or false");
    out = v.get<bool>();
}

void readField(const json& v, int32_t& out, FieldContext& ctx) {
    if (!v.is_number_integer()) ctx.fail("expected a whole number");
    auto n = JsonText::int32(v);
    if (!n) ctx.fail("the number is out of range");
    out = *n;
}

void readField(const json& v, int64_t& out, FieldContext& ctx) {
    if (!v.is_number_integer()) ctx.fail("expected a whole number");
    // The JSON library keeps large positive numbers as unsigned; 9223372036854775808, one past the
    // limit, would otherwise turn negative in the conversion.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        ctx.fail("the number is out of range");
    out = v.get<int64_t>();
}

static float finiteFloat(const json& v, FieldContext& ctx) {
    if (!v.is_number()) ctx.fail("expected a number");
    auto f = JsonText::float32(v);
    if (!f) ctx.fail("the number is out of range");
    return *f;
}

void readField(const json& v, float& out, FieldContext& ctx) { out = finiteFloat(v, ctx); }

void readField(const json& v, double& out, FieldContext& ctx) {
    if (!v.is_number()) ctx.fail("expected a number");
    out = v.get<double>();
    if (!std::isfinite(out)) ctx.fail("the number is out of range");
}

void readField(const json& v, std::string& out, FieldContext& ctx) {
    if (!v.is_string()) ctx.fail("expected a text");
    out = v.get<std::string>();
}

// Both bounds are inclusive, so the callers may index up to `min` - 1 unchecked and must test the
// size beyond that.
static std::vector<float> numbers(const json& v, size_t min, size_t max, FieldContext& ctx) {
    if (!v.is_array() || v.size() < min || v.size() > max)
        ctx.fail("expected " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
    std::vector<float> out;
    for (auto& e : v) out.push_back(finiteFloat(e, ctx));
    return out;
}

void readField(const json& v, Vec2& out, FieldContext& ctx) {
    auto n = numbers(v, 2, 2, ctx);
    out = {n[0], n[1]};
}

// Two numbers are enough: [1, 2] gives (1, 2, 0).
void readField(const json& v, Vec3& out, FieldContext& ctx) {
    auto n = numbers(v, 2, 3, ctx);
    out = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void readField(const json& v, Color& out, FieldContext& ctx) {
    if (v.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.fail("expected a colour \"#RRGGBB[AA]\"");
        // Reads two hex digits as 0 to 1.
        auto byte = [&](size_t at) {
            try {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            } catch (const std::exception&) {
                ctx.fail("expected a colour \"#RRGGBB[AA]\"");
            }
        };
        // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 as no fourth pair
        // is there.
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return;
    }
    // Numbers in a list are taken as they stand, not divided by 255; three of them leave alpha at
    // 1.
    auto n = numbers(v, 3, 4, ctx);
    out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

void readField(const json& v, Ref<GameObject>& out, FieldContext& ctx) { out.reset(ctx.object(v)); }

// Keeps only the path. The template is loaded when TemplateRef::get is called, so a wrong path
// does not show here.
void readField(const json& v, TemplateRef& out, FieldContext& ctx) {
    if (v.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!v.is_string()) ctx.fail("expected a template path");
    out = TemplateRef(v.get<std::string>());
}

size_t fieldArraySize(const json& v, FieldContext& ctx) {
    if (!v.is_array()) ctx.fail("expected a list");
    return v.size();
}

// Does no checking of its own: call it on a list, with an index below what fieldArraySize gave.
const json& fieldArrayAt(const json& v, size_t index) { return v[index]; }

}  // namespace engine
