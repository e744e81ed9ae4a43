/*
 * Gives toasts one look on any canvas and drops messages that are empty or only whitespace.
 */
#include "world/GameHud.h"

#include "engine/ui/RectTransform.h"

void GameHud::toastOn(engine::ui::RectTransform& canvas, const std::string& msg, bool heightWithText) {
    if (msg.find_first_not_of(" \n\r\t") == std::string::npos) return;
    ShowToast(canvas, msg, engine::Color::white(), kToastSprite, kToastFontSize, heightWithText);
}
