#include "framework/DesktopControls.h"

#include "engine/io/Settings.h"

namespace kro {

std::string DesktopControls::text(bool chinese) {
    if (chinese)
        return "操作说明\n"
               "W A S D 或方向键：移动\n"
               "鼠标按住右下摇杆拖动：瞄准并蓄力，松开即攻击\n"
               "Z / X / C：换用第一、二、三件武器\n"
               "Esc：关闭最上层的窗口\n"
               "鼠标点击：按下按钮";
    return "Controls\n"
           "W A S D or the arrow keys: move\n"
           "Mouse on the lower right stick: drag to aim and charge, release to strike\n"
           "Z / X / C: take the first, second or third weapon\n"
           "Esc: close the window on top\n"
           "Mouse click: press a button";
}

bool DesktopControls::firstShow() {
    auto& settings = engine::Settings::instance();
    if (settings.getInt(kShownKey) != 0) return false;
    settings.setInt(kShownKey, 1);
    if (!settings.file().empty()) settings.save();  // a program's store; a test's has no file
    return true;
}

}  // namespace kro
