// An object template: a tree of objects with their components and field values, read from a JSON file
// under assets/ ("Prefabs/view/BagView" -> assets/Prefabs/view/BagView.json). A scene file holds several
// such trees ({"objects": [...]}). Templates are loaded, validated and cached by Resources; an invalid
// template is never returned, so building one cannot fail.
//
// A node: {"name", "tag", "layer", "active", "position": [x, y, z], "rotation": degrees,
//          "scale": [x, y, z], "rect": {...} (UI objects), "components": [{"type": "Name",
//          "enabled": true, <field>: <value>...}], "children": [...]}
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Transform;
class FieldContext;

class Template {
public:
    ~Template();
    // Parses and validates; on failure returns null and logs every error with the file, object and field.
    static std::shared_ptr<Template> parse(std::string_view json, const std::string& file, std::string name,
                                           bool isScene);

    const std::string& name() const;
    const std::string& file() const;

    // Builds the hierarchy (no creation steps yet: the engine runs them).
    GameObject* build(Engine& engine, GameObject* parent) const;
    std::vector<GameObject*> buildScene(Engine& engine) const;

    // Rectangle transforms are the UI module's: it installs the reader of a node's "rect" value.
    using RectReader = std::function<std::unique_ptr<Transform>(GameObject&, const nlohmann::json&, FieldContext&)>;
    static void setRectReader(RectReader reader);

    struct Data;

private:
    Template();
    std::unique_ptr<Data> d_;
};

}  // namespace engine
