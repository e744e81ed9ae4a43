// Touches and keys of the current frame. The window back-end feeds it (the mouse is touch 0), and so do
// scenario scripts and tests. Events fed between two frames become visible at the start of the next frame.
// Screen positions are in pixels of the game's screen, origin at the bottom left, y up.
// One Input system per engine: `engine.system<Input>()`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/System.h"

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int id = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    Vec2 pressPosition{};
    TouchPhase phase = TouchPhase::began;
};

// The keys the game reads, and those a keyboard stand-in for the move stick uses.
enum class Key { Z, X, C, W, A, S, D, Up, Down, Left, Right, Space, Escape, Return, Backspace, Count };

class Input final : public System {
public:
    // --- feeding (window back-end, scripts, tests) ---------------------------------------------
    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen);
    void pointerUp(int id, Vec2 screen);
    void keyDown(Key key);
    void keyUp(Key key);
    // Text typed on the keyboard (UTF-8), for input fields.
    void typeText(std::string utf8);
    // The text an input method is composing (UTF-8: the letters typed for a Chinese word before it is
    // chosen); empty when it is done or given up. It stays until the next call.
    void composeText(std::string utf8);

    // --- reading (this frame) --------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touchById(int id) const;
    bool getKey(Key key) const { return down_[index(key)]; }
    bool getKeyDown(Key key) const { return pressed_[index(key)]; }
    bool getKeyUp(Key key) const { return released_[index(key)]; }
    // The text typed since the last frame.
    const std::string& inputString() const { return typed_; }
    // The text being composed, as of this frame.
    const std::string& compositionString() const { return composition_; }

    void beginFrame() override;

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    struct Event {
        enum Kind { down, move, up, keyDown, keyUp } kind;
        int id;
        Vec2 pos;
        Key key;
    };
    std::vector<Event> queued_;
    std::vector<Touch> touches_;
    std::string typing_, typed_;
    std::string composing_, composition_;
    bool down_[static_cast<size_t>(Key::Count)] = {};
    bool pressed_[static_cast<size_t>(Key::Count)] = {};
    bool released_[static_cast<size_t>(Key::Count)] = {};
};

}  // namespace engine
