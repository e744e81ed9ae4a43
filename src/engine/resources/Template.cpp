/*
 * Turns JSON text into a checked tree of nodes, then builds live objects from that tree as often
 * as asked. Parsing runs in two stages: parseNode checks the structure and the names of types and
 * fields, then validate applies the field values to throwaway components; an error in either
 * yields null. Building creates the whole tree first, applies fields second and settles the active
 * state last, so a field may refer to an object anywhere in its own tree. One FieldContext travels
 * through each stage and carries the current location for error messages.
 */
#include "engine/resources/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace engine {

using nlohmann::json;

namespace {

// One component as the template describes it. The field names are already checked against the
// type, but the values stay raw JSON, because they are read anew into each component built.
struct ComponentSpec {
    const ComponentType* type = nullptr;
    bool enabled = true;
    json fields;  // every key but "type" and "enabled"
};

struct Node {
    std::string name, tag = "Untagged", path;  // path: from the tree's root, "" for the root itself
    int layer = 0;
    bool active = true;
    Vec3 position{}, scale{1, 1, 1};
    float rotation = 0;
    bool hasRect = false;
    json rect;
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
};

// A function-local static is constructed on first use, so a reader can be installed even while
// other statics are still being initialised.
Template::RectReader& rectReader() {
    static Template::RectReader reader;
    return reader;
}

// Lets a template leave out z: with two values z comes from the fallback, so a scale of [2, 3]
// becomes (2, 3, 1) and a position of [2, 3] becomes (2, 3, 0).
Vec3 readVec(const json& v, FieldContext& ctx, Vec3 fallback) {
    Vec3 out = fallback;
    readField(v, out, ctx);
    if (v.is_array() && v.size() == 2) out.z = fallback.z;
    return out;
}

// Reads one node and, by recursion, its subtree. The first problem ends the whole parse, since
// fail does not return. The context is reset on entry because it still holds the location of
// whatever was parsed before.
Node parseNode(const json& j, const std::string& path, FieldContext& ctx) {
    Node n;
    ctx.objectPath = path;
    ctx.component.clear();
    ctx.field.clear();
    if (!j.is_object()) ctx.fail("an object must be a JSON object");
    for (auto& [key, v] : j.items()) {
        ctx.field = key;
        if (key == "name") readField(v, n.name, ctx);
        else if (key == "tag") readField(v, n.tag, ctx);
        else if (key == "layer") readField(v, n.layer, ctx);
        else if (key == "active") readField(v, n.active, ctx);
        else if (key == "position") n.position = readVec(v, ctx, {0, 0, 0});
        else if (key == "rotation") readField(v, n.rotation, ctx);
        else if (key == "scale") n.scale = readVec(v, ctx, {1, 1, 1});
        else if (key == "rect") { n.hasRect = true; n.rect = v; }
        else if (key == "components" || key == "children") {
            // Lists are only checked for shape here. Their contents wait until the loop is done,
            // because the component errors below use the node's name, and JSON keys are visited in
            // sorted order, with "components" ahead of "name".
            if (!v.is_array()) ctx.fail("expected a list");
        } else ctx.fail("unknown key");
    }
    ctx.field.clear();
    n.path = path;
    if (j.contains("components")) {
        for (auto& c : j["components"]) {
            // The root's path is empty, so its name stands in for it in messages.
            ctx.objectPath = path.empty() ? n.name : path;
            ctx.component.clear();
            ctx.field = "type";
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) ctx.fail("a component needs a type");
            ComponentSpec entry;
            std::string typeName = c["type"].get<std::string>();
            ctx.component = typeName;
            entry.type = ComponentRegistry::global().find(typeName);
            if (!entry.type) ctx.fail("unknown component type");
            entry.fields = json::object();
            for (auto& [key, v] : c.items()) {
                if (key == "type") continue;
                ctx.field = key;
                // The enabled flag belongs to every component and is read at once; any other key
                // must be a field the type has registered, which lets applyFields look it up
                // without a check.
                if (key == "enabled") readField(v, entry.enabled, ctx);
                else if (!entry.type->fields.count(key)) ctx.fail("unknown field");
                else entry.fields[key] = v;
            }
            n.components.push_back(std::move(entry));
        }
    }
    if (j.contains("children")) {
        for (auto& c : j["children"]) {
            std::string childName = c.is_object() && c.contains("name") && c["name"].is_string()
                                        ? c["name"].get<std::string>()
                                        : std::string("?");
            // Paths leave out the root's name: a child "Panel" has the path "Panel", and "Icon"
            // below it has "Panel/Icon".
            n.children.push_back(parseNode(c, path.empty() ? childName : path + "/" + childName, ctx));
        }
    }
    return n;
}

// Tells whether a reference path names a node, walking down one segment at a time. For
// "Panel/Icon" it matches "Panel", moves start to 6, matches "Icon" and stops as no slash is left.
// Among siblings of the same name the first is taken, without going back to try a later one.
bool hasPath(const Node& root, const std::string& path) {
    if (path.empty() || path == ".") return true;
    const Node* at = &root;
    size_t start = 0;
    // The bound includes the end of the string, so "Panel/" still looks for a child with an empty
    // name instead of passing as "Panel".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (auto& c : at->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        if (!next) return false;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Applies every field to a component, reporting errors with where they are.
void applyFields(Component& c, const ComponentSpec& entry, FieldContext& ctx) {
    ctx.component = entry.type->name;
    for (auto& [key, v] : entry.fields.items()) {
        ctx.field = key;
        try {
            entry.type->fields.at(key)(c, v, ctx);
        } catch (const json::exception& e) {
            // Turns a JSON type error into the context's own failure, so callers need to catch
            // only FieldError and the message has its location.
            ctx.fail(e.what());
        }
    }
    ctx.field.clear();
}

// Tries every component's fields on a probe that has no owner and is destroyed at once. Field code
// therefore has to work on a component that is not attached to an object. A component reports at
// most its first bad field, but the walk goes on, so one load can list errors from several
// components.
void validate(const Node& root, const Node& n, FieldContext& ctx, std::vector<std::string>& errors) {
    ctx.objectPath = n.path.empty() ? n.name : n.path;
    for (auto& entry : n.components) {
        try {
            auto probe = entry.type->make();
            applyFields(*probe, entry, ctx);
        } catch (const FieldError& e) {
            errors.push_back(e.what());
        }
    }
    for (auto& c : n.children) validate(root, c, ctx, errors);
}

}  // namespace

// Holds one root for an object template and one per entry of "objects" for a scene.
struct Template::Data {
    std::string file, name;
    bool isScene = false;
    std::vector<Node> roots;
};

// Builds trees of objects from parsed nodes. It may set up objects before their creation steps run.
class TemplateBuilder {
public:
    static GameObject* build(Engine& engine, const Node& root, GameObject* parent, std::string rootName,
                             const std::string& file) {
        // Pairs each new object with its node, parents before children. The node pointers lead
        // into the template's own data, which must stay unchanged during the build.
        std::vector<std::pair<GameObject*, const Node*>> made;
        GameObject* top = create(engine, root, parent, made, file);
        top->setName(std::move(rootName));
        FieldContext ctx;
        ctx.file = file;
        ctx.resolve = [top](const std::string& path) -> GameObject* {
            return path.empty() || path == "." ? top : top->find(path);
        };
        for (auto& [obj, node] : made) {
            ctx.objectPath = node->path.empty() ? node->name : node->path;
            size_t i = 0;
            for (auto& entry : node->components) {
                // Fields are matched to components by position: create added them to the new
                // object in the order of the node's list. Anything that inserts another component
                // among them would shift the pairs.
                Component* c = obj->components_[i++].get();
                try {
                    applyFields(*c, entry, ctx);
                } catch (const FieldError& e) {
                    log::error("{}", e.what());
                }
            }
        }
        // The flag is cleared on the whole tree before any refresh, so no refresh finds part of
        // the tree still marked as building.
        for (auto& [obj, node] : made) {
            obj->building_ = false;
            obj->active_ = node->active;
        }
        for (auto& [obj, node] : made) obj->refreshActiveInHierarchy();  // parents come before children
        return top;
    }

private:
    static GameObject* create(Engine& engine, const Node& n, GameObject* parent,
                              std::vector<std::pair<GameObject*, const Node*>>& made, const std::string& file) {
        GameObject* obj = engine.createObject(n.name, parent);
        // While this is set, Component::setEnabled only records the flag and leaves the engine's
        // enable and disable steps alone.
        obj->building_ = true;
        obj->active_ = true;
        obj->tag_ = n.tag;
        obj->layer_ = n.layer;
        if (n.hasRect) {
            FieldContext ctx;
            ctx.file = file;
            ctx.objectPath = n.path.empty() ? n.name : n.path;
            ctx.field = "rect";
            if (!rectReader()) {
                log::error("{}: rectangle transforms are not available", ctx.where());
            } else {
                try {
                    // If the reader throws, setTransform is not reached and the object goes on
                    // with the transform it already has.
                    obj->setTransform(rectReader()(*obj, n.rect, ctx));
                } catch (const FieldError& e) {
                    log::error("{}", e.what());
                } catch (const json::exception& e) {
                    log::error("{}: {}", ctx.where(), e.what());
                }
            }
        }
        // Comes after the rect step so that the values land on the transform the object ends up
        // with.
        obj->transform().setLocalPosition(n.position);
        obj->transform().setLocalRotation(n.rotation);
        obj->transform().setLocalScale(n.scale);
        made.emplace_back(obj, &n);
        for (auto& entry : n.components) {
            Component* c = obj->addComponent(entry.type->make(), entry.type->phases, entry.type->name);
            c->setEnabled(entry.enabled);
        }
        for (auto& child : n.children) create(engine, child, obj, made, file);
        return obj;
    }
};

Template::Template() : d_(std::make_unique<Data>()) {}
// Defined here because Data is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
Template::~Template() = default;

void Template::setRectReader(RectReader reader) { rectReader() = std::move(reader); }

const std::string& Template::name() const { return d_->name; }
const std::string& Template::file() const { return d_->file; }

std::shared_ptr<Template> Template::parse(std::string_view text, const std::string& file, std::string name,
                                          bool isScene) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Template> t(new Template());
    t->d_->file = file;
    t->d_->name = std::move(name);
    t->d_->isScene = isScene;
    FieldContext ctx;
    ctx.file = file;
    std::vector<std::string> errors;
    try {
        json j = JsonText::parse(text);
        if (isScene) {
            if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
                ctx.fail("a scene needs a list \"objects\"");
            for (auto& o : j["objects"]) {
                std::string rootName = o.is_object() && o.contains("name") && o["name"].is_string()
                                           ? o["name"].get<std::string>()
                                           : std::string("?");
                Node root = parseNode(o, "", ctx);
                root.name = rootName;
                t->d_->roots.push_back(std::move(root));
            }
        } else {
            t->d_->roots.push_back(parseNode(j, "", ctx));
        }
    } catch (const FieldError& e) {
        errors.push_back(e.what());
    } catch (const std::exception& e) {  // not JSON, too deep, or a value of the wrong type
        // These exceptions know nothing of the context, so the file name is added by hand.
        errors.push_back(file + ": " + e.what());
    }
    if (errors.empty()) {
        for (auto& root : t->d_->roots) {
            FieldContext v;
            v.file = file;
            v.dryRun = true;
            // Each root is checked against its own tree, so a reference in a scene cannot name an
            // object under another root.
            v.pathExists = [&root](const std::string& path) { return hasPath(root, path); };
            validate(root, root, v, errors);
        }
    }
    for (auto& e : errors) log::error("{}", e);
    return errors.empty() ? t : nullptr;
}

// A template named "BagView" yields a root object named "BagView(Clone)"; scene roots keep their
// own names.
GameObject* Template::build(Engine& engine, GameObject* parent) const {
    if (d_->roots.empty()) return nullptr;
    return TemplateBuilder::build(engine, d_->roots.front(), parent, d_->name + "(Clone)", d_->file);
}

std::vector<GameObject*> Template::buildScene(Engine& engine) const {
    std::vector<GameObject*> out;
    for (auto& root : d_->roots) out.push_back(TemplateBuilder::build(engine, root, nullptr, root.name, d_->file));
    return out;
}

}  // namespace engine
