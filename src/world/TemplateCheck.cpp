/*
 * Puts a template through three tests in turn: its file is found, the resources can load it, and
 * the JSON of its root lists the wanted component. The first failure comes back as the file and a
 * reason, and the later templates are then not looked at. The root is read from the file's text,
 * apart from the loaded template.
 */
#include "world/TemplateCheck.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/resources/Resources.h"

namespace TemplateCheck {

namespace {

bool rootHas(const nlohmann::json& root, std::string_view component) {
    const auto components = root.find("components");
    // A root that is not an object also ends here, because find then returns end().
    if (components == root.end() || !components->is_array()) return false;
    for (const auto& c : *components)
        if (c.is_object() && c.value("type", std::string()) == component) return true;
    return false;
}

std::optional<kro::StartFault::Broken> check(engine::Resources& resources, const std::string& path,
                                             std::string_view component) {
    const std::string file = path + ".json";
    const auto found = resources.locate(path, {".json"});
    if (!found) return kro::StartFault::Broken{file, "the template is missing"};
    if (!resources.loadTemplate(path)) return kro::StartFault::Broken{file, "the template does not load"};
    // A parse error, or a component whose "type" is not a string, throws; the empty handler lets
    // both fall through to the same answer as a missing component.
    try {
        if (rootHas(engine::JsonText::parse(engine::files::readText(*found).value_or("")), component))
            return std::nullopt;
    } catch (const std::exception&) {
    }
    return kro::StartFault::Broken{file, fmt::format("its root has no {}", component)};
}

}  // namespace

std::optional<kro::StartFault::Broken> firstBroken(engine::Resources& resources) {
    if (auto broken = check(resources, "Prefabs/role", "PlayerLogic")) return broken;
    for (const auto& name : engine::files::list(resources.root() / "Prefabs/map")) {
        const std::string_view n = name;
        if (!n.ends_with(".json")) continue;
        // check adds ".json" itself, so the five characters come off first: "a.json" is checked as
        // "Prefabs/map/a".
        if (auto broken = check(resources, "Prefabs/map/" + std::string(n.substr(0, n.size() - 5)), "MapScript"))
            return broken;
    }
    return std::nullopt;
}

}  // namespace TemplateCheck
