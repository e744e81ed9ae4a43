/*
 * Turns the change in a pinch's finger distance into a change of scale, with m_lastDis carrying
 * the distance from one frame to the next.
 */
#include "framework/FingerScaleChange.h"

#include "engine/input/Input.h"
#include "engine/input/Pinch.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    reg.add<kro::FingerScaleChange>("FingerScaleChange").field("m_lastDis", &kro::FingerScaleChange::m_lastDis);
});

namespace kro {

void FingerScaleChange::update() {
    const engine::Input* input = engine().system<engine::Input>();
    if (!input || !engine::Pinch::active(*input)) return;
    const float d = engine::Pinch::distance(*input);
    // Zero means no earlier distance, so the first pinch frame only records one.
    if (m_lastDis > 0) {
        const float delta = (d - m_lastDis) / 100;
        const engine::Vec3 s = transform().localScale();
        const float x = s.x + delta, y = s.y + delta;
        // Distances 200 then 250 give a delta of 0.5: a scale of 1.2 becomes 1.7, while 1.6 would
        // reach 2.1 and stays.
        if (x > 1 && x < 2 && y > 1 && y < 2) transform().setLocalScale({x, y, s.z});
    }
    m_lastDis = d;
}

}  // namespace kro
