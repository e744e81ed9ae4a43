/*
 * Finds an editor by its command-line name in one fixed table and opens its screen in the running
 * scene. Lookup and the list of names read the same table, so one new row makes an editor both
 * selectable and listed.
 */
#include "game/Editors.h"

#include <array>
#include <string>

#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace game {

namespace {
constexpr std::array kEditors = {Editor{"cinema", "Prefabs/view/EditCinemaView"},
                                 Editor{"task", "Prefabs/view/EditTaskView"},
                                 Editor{"materials", "Prefabs/view/changeMateriaFormat"}};
}

const Editor* editorNamed(std::string_view name) {
    for (const Editor& e : kEditors)
        if (name == e.name) return &e;
    return nullptr;
}

std::string editorNames() {
    std::string names;
    for (const Editor& e : kEditors) names += (names.empty() ? "" : "|") + std::string(e.name);
    return names;
}

void openEditor(engine::Engine& engine, const Editor& editor) {
    kro::Global::chooseLanguage();
    // A missing template is only logged; the program keeps running without the screen.
    if (!engine.instantiate(editor.view))
        engine::log::error("the {} editor's screen {} is missing", editor.name, editor.view);
}

}  // namespace game
