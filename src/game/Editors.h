// The editors the program starts in place of the game (--editor NAME): each runs in the editors' scene,
// which no part of the game opens, in a window on the content folder (--assets, by default the
// checkout's assets/), and writes only into that folder (the task editor also into the task table's
// readable source in tools/ beside it), never into the player's data.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// The scene every editor runs in: a camera, and the editor's screen once it is opened.
inline constexpr const char* kEditorScene = "Scenes/Editor";

struct Editor {
    const char* name;  // as given to --editor
    const char* view;  // the template of its screen
};

// The editor of that name; null when there is none.
const Editor* editorNamed(std::string_view name);
// The names, for the usage text ("cinema|task|materials").
std::string editorNames();
// Opens the editor's screen in its scene, in the language of the system (or --lang).
void openEditor(engine::Engine& engine, const Editor& editor);

}  // namespace game
