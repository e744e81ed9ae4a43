// A timed event of an animation ("attacking1" with the name of the hit box that strikes, "playsound" with a
// sound's name). Part of the skeleton data; handed to event listeners as it stands.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct AnimEvent {
    float time = 0;  // seconds into the animation
    std::string name;
    std::string stringValue;
    int32_t intValue = 0;
    float floatValue = 0;
};

}  // namespace engine
