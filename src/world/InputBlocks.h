// The HUD's input off and on, for the game controller (GameControl::disableInput, enableInput). Blocks
// are counted: the input comes back when every block is released, so a stun's timed release never frees
// a scene's block. A timed block is released by the controller's delayed call "enableInput".
#pragma once

#include <cstdint>

class GameControl;

class InputBlocks {
public:
    explicit InputBlocks(GameControl& gc) : m_gc(gc) {}

    // The HUD's input off; back on after seconds when above 0.
    void disableInput(float seconds);
    void enableInput();
    // disableInput calls not yet released.
    int32_t blocks() const { return m_inputBlocks; }

private:
    GameControl& m_gc;
    int32_t m_inputBlocks = 0;
};
