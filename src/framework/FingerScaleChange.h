// Lets two fingers scale the object it sits on: each frame a pinch moves, the x and y scale grow by the
// change of the fingers' distance divided by 100 pixels, as long as both stay strictly between 1 and 2
// (a step that would leave that window is refused whole); the z scale is kept. The distance is not
// forgotten when the fingers lift, so a new pinch measures from where the last one ended. A component.
#pragma once

#include "engine/scene/Component.h"

namespace kro {

class FingerScaleChange : public engine::Component {
public:
    float m_lastDis = 0;  // the fingers' distance seen last, pixels

    void update() override;
};

}  // namespace kro
