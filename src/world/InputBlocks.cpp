/*
 * Passes the controller's input blocks on to the HUD and keeps counting while there is no HUD.
 */
#include "world/InputBlocks.h"

#include "world/GameControl.h"
#include "world/GameHud.h"

void InputBlocks::disableInput(float seconds) {
    ++m_inputBlocks;
    if (GameHud* hud = m_gc.hud()) hud->setInputEnable(false);
    if (seconds > 0) m_gc.invoke("enableInput", seconds);
}

void InputBlocks::enableInput() {
    // A surplus release leaves the count at 0.
    if (m_inputBlocks > 0) --m_inputBlocks;
    if (m_inputBlocks > 0) return;
    if (GameHud* hud = m_gc.hud()) hud->setInputEnable(true);
}
