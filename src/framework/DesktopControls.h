// The controls of the desktop build, where the keyboard and the mouse stand in for the touch screen:
// the text the program's --help prints, the HUD shows once and the options dialog keeps as its help.
//
//   std::string help = kro::DesktopControls::text(kro::Global::isChinese());
//   if (kro::DesktopControls::kShown && kro::DesktopControls::firstShow()) showTip(help);
#pragma once

#include <string>

namespace kro {

class DesktopControls {
public:
#ifdef __ANDROID__
    static constexpr bool kShown = false;  // a touch screen needs no keys explained
#else
    static constexpr bool kShown = true;
#endif
    static constexpr const char* kShownKey = "desktopControlsShown";  // in the settings store

    // The heading and one line per control, in Chinese or in English.
    static std::string text(bool chinese);
    // True the first time it is asked on this machine (the settings store keeps the answer).
    static bool firstShow();
};

}  // namespace kro
