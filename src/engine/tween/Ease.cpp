/*
 * Computes each curve as a plain polynomial in t, keeping no state between calls.
 */
#include "engine/tween/Ease.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;  // about a tenth of overshoot
}

float evaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::outQuad:
            return t * (2 - t);
        case Ease::outBack: {
            float u = t - 1;
            // At t = 0, u is -1 and the bracket is -2.70158 + 1.70158 = -1, so the curve starts at
            // 0.
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::inBack:
            return t * t * ((kBack + 1) * t - kBack);
    }
    return t;
}

}  // namespace engine
