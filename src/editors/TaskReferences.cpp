/*
 * Builds a map from task id to the places that name it, by walking the cinema files and then every
 * JSON template below Prefabs. A template is walked from its root, carrying the nearest object
 * name along, until a component of a listed type is met; from there only that component's listed
 * fields are read for ids. All finds end in add(), which drops repeats and keeps the order of
 * arrival, so the order of the scan is the order the author sees.
 */
#include "editors/TaskReferences.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "data/CinemaXml.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonText.h"

namespace {

namespace fs = std::filesystem;

// The template components that name tasks, and the fields (at any depth inside the component) that hold
// task ids, one id or a list of them.
struct TaskFields {
    std::string_view type;
    // A type with fewer than three fields leaves the remaining entries as empty views.
    std::array<std::string_view, 3> fields;
};
constexpr std::array kTaskFields = {
    TaskFields{"TaskTrigger", {"m_taskId", "m_completeTaskId", "m_receivedTaskId"}},
    TaskFields{"TaskCheck", {"m_cmptTasks"}},
    TaskFields{"TeammateTrigger", {"m_cmptTaskidx"}},
    TaskFields{"changeMap", {"m_completeTaskIdx"}},
    TaskFields{"TeammateData", {"m_beginTalkByTaskId", "m_endTalkByTaskId"}},
};

// Null means "no listed component here", whether the value is no object, has no text under "type"
// or is of another type; the template walk then looks inside it. The pointer leads into the
// constant table and stays valid.
const TaskFields* fieldsOf(const nlohmann::json& component) {
    if (!component.is_object()) return nullptr;
    auto type = component.find("type");
    if (type == component.end() || !type->is_string()) return nullptr;
    for (const TaskFields& f : kTaskFields)
        if (f.type == type->get_ref<const std::string&>()) return &f;
    return nullptr;
}

// Negative ids mean no task and are passed over, so [3, -1, [5]] adds 3 and 5. A value that is
// neither a 32-bit number nor a list adds nothing.
void idsIn(const nlohmann::json& v, const std::string& place, TaskReferences& out) {
    if (auto id = engine::JsonText::int32(v)) {
        if (*id >= 0) out.add(*id, place);
    } else if (v.is_array()) {
        for (const auto& e : v) idsIn(e, place, out);
    }
}

// The task fields inside one component.
void scanComponent(const nlohmann::json& v, const TaskFields& fields, const std::string& where, TaskReferences& out) {
    if (v.is_array()) {
        for (const auto& e : v) scanComponent(e, fields, where, out);
        return;
    }
    if (!v.is_object()) return;
    for (const auto& [key, value] : v.items()) {
        // The value of a listed field is read for ids only, while other values are searched
        // deeper. The place text does not grow with depth, so the same field met in several list
        // entries gives one place per task.
        if (std::find(fields.fields.begin(), fields.fields.end(), key) != fields.fields.end())
            idsIn(value, where + " " + std::string(fields.type) + "." + key, out);
        else
            scanComponent(value, fields, where, out);
    }
}

// Every component of the listed types in the template, with the name of the object that holds it.
void scanTemplate(const nlohmann::json& v, const std::string& file, const std::string& object, TaskReferences& out) {
    if (v.is_array()) {
        for (const auto& e : v) scanTemplate(e, file, object, out);
        return;
    }
    if (!v.is_object()) return;
    if (const TaskFields* fields = fieldsOf(v)) {
        // The walk stops at a listed component: what lies inside it belongs to the object named so
        // far, and a "name" of its own is not used.
        scanComponent(v, *fields, file + ": " + object, out);
        return;
    }
    // The name is looked up before the children are walked, so the order of the keys does not
    // matter. A TaskTrigger with m_taskId 3 anywhere below an object named "Hank" is noted as
    // "Hank TaskTrigger.m_taskId", unless a nearer object has a name.
    std::string name = object;
    if (auto n = v.find("name"); n != v.end() && n->is_string()) name = n->get<std::string>();
    for (const auto& [key, value] : v.items()) scanTemplate(value, file, name, out);
}

void scanCinemas(const fs::path& content, const char* file, TaskReferences& out) {
    const fs::path path = content / file;
    // Content without this file is accepted silently; only a file that is there and cannot be read
    // is warned about.
    if (!engine::files::exists(path)) return;
    std::vector<kro::Common::CinemaData> cinemas;
    auto text = engine::files::readText(path);
    // Cinemas are noted only after the whole file has been read, so a failed read contributes none
    // of them.
    if (!text || !kro::Common::CinemaXml::read(*text, file, cinemas)) {
        engine::log::warn("{}: not read; the tasks its cinemas name are not known", file);
        return;
    }
    for (const auto& c : cinemas) {
        const std::string cinema = std::string(file) + ": cinema " + std::to_string(c.m_Idx);
        for (int32_t id : {c.m_compeletTarkIdx, c.m_receiveTaskIdx})
            if (id >= 0) out.add(id, cinema);
        for (const auto& frame : c.m_frames)
            for (const auto& talk : frame.m_talks)
                for (int32_t id : {talk.m_compeletTaskIdx, talk.receiveTaskIdx})
                    if (id >= 0) out.add(id, cinema + " frame " + std::to_string(frame.m_Id));
    }
}

}  // namespace

TaskReferences TaskReferences::scan(const fs::path& content) {
    TaskReferences out;
    for (const char* file : {"xmlData/cinema_en.xml", "xmlData/cinema.xml"}) scanCinemas(content, file, out);
    std::error_code ec;
    std::vector<fs::path> templates;
    // The error code overloads keep a missing Prefabs folder from throwing: the loop then has
    // nothing to visit. An error midway ends the search, and the templates found up to then are
    // still scanned.
    for (auto it =
             fs::recursive_directory_iterator(content / "Prefabs", fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") templates.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the places come out the same on each
    // run.
    std::sort(templates.begin(), templates.end());
    for (const fs::path& path : templates) {
        const std::string name = fs::relative(path, content, ec).replace_extension().generic_string();
        auto text = engine::files::readText(path);
        try {
            // Thrown so that an unreadable file and a malformed one share the handler below, which
            // warns and goes on with the next template.
            if (!text) throw engine::JsonText::Error("it cannot be read");
            scanTemplate(engine::JsonText::parse(*text), name, "", out);
        } catch (const std::exception& e) {
            engine::log::warn("{}: not read ({}); the tasks it names are not known", name, e.what());
        }
    }
    return out;
}

const std::vector<std::string>& TaskReferences::of(int32_t task) const {
    // One shared empty list lets an unknown task be answered by reference, without adding an entry
    // to the map.
    static const std::vector<std::string> none;
    auto it = places_.find(task);
    return it == places_.end() ? none : it->second;
}

void TaskReferences::add(int32_t task, std::string place) {
    auto& places = places_[task];
    // The linear search keeps the places in order of arrival, which a set would not.
    if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(std::move(place));
}
