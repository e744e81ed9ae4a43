// The UI module's registration: its component types for templates, the "rect" reader of templates, and
// the event system of an engine.
#pragma once

namespace engine {
class Engine;
}

namespace engine::ui {

void registerUiTypes();
void installUiSystems(Engine& engine);

}  // namespace engine::ui
