/*
 * Holds the help text for the desktop controls in two languages and keeps a persistent flag so
 * that the help is offered once.
 */
#include "framework/DesktopControls.h"

#include "engine/io/Settings.h"

namespace kro {

std::string DesktopControls::text(bool chinese) {
    if (chinese)
        return "操作说明\n"
               "移动：W A S D 或方向键\n"
               "攻击：用鼠标拖动右侧摇杆瞄准蓄力，松开出手\n"
               "武器：Z / X / C 换用第一、二、三件\n"
               "Esc：关闭最上层的窗口\n"
               "按钮：用鼠标点击";
    return "Controls\n"
           "Move: W A S D or the arrow keys\n"
           "Attack: drag the right stick with the mouse, let go to strike\n"
           "Weapons: Z / X / C take the first, second or third\n"
           "Esc: close the window on top\n"
           "Buttons: click them with the mouse";
}

bool DesktopControls::firstShow() {
    auto& settings = engine::Settings::instance();
    if (settings.getInt(kShownKey) != 0) return false;
    // The flag is set before the caller has shown anything, so a second call in the same run
    // already returns false, even where nothing is saved.
    settings.setInt(kShownKey, 1);
    if (!settings.file().empty()) settings.save();  // a program's store; a test's has no file
    return true;
}

}  // namespace kro
