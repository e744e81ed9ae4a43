/*
 * Works afresh from touches 0 and 1 on each call; with three fingers active is false while
 * distance still measures.
 */
#include "engine/input/Pinch.h"

#include "engine/input/Input.h"

namespace engine {

bool Pinch::active(const Input& in) {
    return in.touchCount() == 2 && (in.touch(0).phase == TouchPhase::moved || in.touch(1).phase == TouchPhase::moved);
}

float Pinch::distance(const Input& in) {
    return in.touchCount() >= 2 ? Vec2::distance(in.touch(0).position, in.touch(1).position) : 0;
}

}  // namespace engine
