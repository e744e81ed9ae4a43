// The black screen with a caption (dialog kind ui_view_dialog_blacktips, "Prefabs/view/UI_blacktips":
// a full-screen image "Panel" with a "Text"), as the rest and the scripted scenes show it: the caption
// types itself out from empty (rich text on), then after a delay, counted from its opening, the screen
// and the caption fade out over 0.5 s. When the screen's fade ends, `faded` is told the dialog; it closes
// it (the dialog never closes another view opened over it meanwhile). Game time.
//
//   kro::BlackTips::show(text, 0.6f, 2, [](kro::UI::BaseUI* tips) { kro::BlackTips::close(tips); });
//
// Without the dialog's template `faded` is told null at once.
#pragma once

#include <functional>
#include <string>

#include "framework/BaseUI.h"

namespace kro::BlackTips {

inline constexpr float kFadeSeconds = 0.5f;

void show(const std::string& text, float typeSeconds, float fadeDelay, std::function<void(UI::BaseUI*)> faded);
// Closes the black screen, whatever stands over it; nothing for null or one already closed.
void close(UI::BaseUI* tips);

}  // namespace kro::BlackTips
