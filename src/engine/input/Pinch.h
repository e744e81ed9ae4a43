// Two-finger pinch from the raw touches: active while exactly two touches exist and at least one moved
// this frame; the distance between them in pixels.
#pragma once

namespace engine {

class Input;

struct Pinch {
    static bool active(const Input& input);
    static float distance(const Input& input);
};

}  // namespace engine
