/*
 * Gathers touches, keys and text as they arrive and turns them into one steady state per frame.
 * The feeding calls only queue events or collect text; beginFrame ages the previous touches,
 * replays the queue in order of arrival and publishes the text. Readers therefore see no change in
 * the middle of a frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::pointerDown(int id, Vec2 screen) { queued_.push_back({Event::down, id, screen, Key::Count}); }
void Input::pointerMove(int id, Vec2 screen) { queued_.push_back({Event::move, id, screen, Key::Count}); }
void Input::pointerUp(int id, Vec2 screen) { queued_.push_back({Event::up, id, screen, Key::Count}); }
void Input::keyDown(Key key) { queued_.push_back({Event::keyDown, 0, {}, key}); }
void Input::keyUp(Key key) { queued_.push_back({Event::keyUp, 0, {}, key}); }
void Input::typeText(std::string utf8) { typing_ += utf8; }
void Input::composeText(std::string utf8) { composing_ = std::move(utf8); }

// The pointer leads into touches_, so it must not be kept past the next beginFrame.
const Touch* Input::touchById(int id) const {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void Input::beginFrame() {
    // Touches that ended last frame are gone; the others hold still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::stationary;
        t.deltaPosition = {};
    }
    // Presses and releases last one frame, while down_ carries over.
    std::fill(std::begin(pressed_), std::end(pressed_), false);
    std::fill(std::begin(released_), std::end(released_), false);

    for (const Event& e : queued_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
        switch (e.kind) {
            case Event::down:
                // A down for an id already listed is ignored, so an id appears only once.
                if (it == touches_.end()) touches_.push_back({e.id, e.pos, {}, e.pos, TouchPhase::began});
                break;
            case Event::move:
                if (it != touches_.end() && it->phase != TouchPhase::ended) {
                    // Several moves in one frame add up: x from 10 to 13 to 18 gives a delta of 8.
                    it->deltaPosition += e.pos - it->position;
                    it->position = e.pos;
                    // A touch that begins and moves in one frame stays began, so readers still see
                    // its start.
                    if (it->phase != TouchPhase::began) it->phase = TouchPhase::moved;
                }
                break;
            case Event::up:
                if (it != touches_.end()) {
                    it->deltaPosition += e.pos - it->position;
                    it->position = e.pos;
                    it->phase = TouchPhase::ended;
                }
                break;
            case Event::keyDown:
                // Only the change from up to down counts, so keyboard repeats do not press again.
                // A key pressed and released between two frames reports both, with down_ false at
                // the end.
                if (!down_[index(e.key)]) pressed_[index(e.key)] = true;
                down_[index(e.key)] = true;
                break;
            case Event::keyUp:
                if (down_[index(e.key)]) released_[index(e.key)] = true;
                down_[index(e.key)] = false;
                break;
        }
    }
    queued_.clear();
    typed_ = std::move(typing_);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    typing_.clear();
    // Copied rather than moved, since the composition stays until composeText replaces it.
    composition_ = composing_;
}

}  // namespace engine
