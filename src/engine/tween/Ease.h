// The curves a tween follows from its start (0) to its end (1). A tween without an ease of its own uses
// outQuad, which starts fast and slows into the end. The back eases overshoot: outBack runs past the end
// and settles back onto it, inBack pulls back below the start before it sets off.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t { linear, outQuad, outBack, inBack };

// The eased progress at t (0..1); 0 at 0 and exactly 1 at 1 for every ease.
float evaluateEase(Ease ease, float t);

}  // namespace engine
