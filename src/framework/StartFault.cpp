/*
 * Keeps the first reported fault's file in s_file and builds the player's message from it; later
 * faults are only logged.
 */
#include "framework/StartFault.h"

#include "data/Global.h"
#include "engine/core/Log.h"

namespace kro {

void StartFault::refuse(const Broken& broken) {
    engine::log::error("{}: {}; the game cannot start on this content and saves nothing", broken.file, broken.reason);
    if (!s_file) s_file = broken.file;
}

std::string StartFault::message() {
    // An empty text means no fault was reported.
    if (!s_file) return "";
    if (Global::isChinese()) return "游戏文件 " + *s_file + " 已损坏，游戏无法开始。请重新安装游戏。";
    return "The game's file " + *s_file + " is damaged; the game cannot start. Reinstalling the game mends it.";
}

}  // namespace kro
