// An orthographic camera: it shows orthographicSize world units above and below its position (2.7 by
// default, so 100 pixels make one world unit on a 540-pixel screen), inside its viewport (a part of the
// screen, 0..1), over its background colour. Screen positions are pixels from the bottom left, y up.
// A component on a scene object; the main camera is the active one tagged "MainCamera" (else the first).
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Painter;

class Camera final : public Component {
public:
    float m_orthographicSize = 2.7f;
    Color m_backgroundColor{0.1f, 0.1f, 0.12f, 1};
    Rect m_viewport{0, 0, 1, 1};  // normalised

    static Camera* main();

    // The viewport in pixels of the current screen.
    Rect pixelRect() const;
    // World units to screen pixels; z is kept.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    float pixelsPerUnit() const;
    Affine worldToScreen() const;
    // The part of the world it shows, in world units.
    Rect worldRect() const;
    // Whether some enabled camera shows any part of the world rectangle.
    static bool anySees(const Rect& world);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
