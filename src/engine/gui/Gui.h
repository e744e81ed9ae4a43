// Buttons and labels of the immediate-mode GUI, called from a component's onGui step each frame.
// Rectangles are in screen pixels from the top left, as the GUI's own. Chinese and English text.
//
//   void onGui() override {
//       if (engine::gui::button({850, 150, 100, 30}, m_enabled ? "停止Log" : "启动Log")) m_enabled = !m_enabled;
//       engine::gui::label({10, 100, 800, 400}, m_text);
//   }
#pragma once

#include <string_view>

#include "engine/render/Rect.h"

namespace engine::gui {

// x, y: the top left corner in pixels from the screen's top left. True on the frame it was clicked.
bool button(const Rect& pixels, std::string_view label);
void label(const Rect& pixels, std::string_view text);

}  // namespace engine::gui
