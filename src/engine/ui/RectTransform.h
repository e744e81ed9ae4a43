// The transform of UI objects: a rectangle placed inside its parent's rectangle by anchors (0..1 of the
// parent), a pivot (0..1 of itself), an anchored position (pivot relative to the anchors' reference point)
// and a size delta (size beyond what the anchors span). For objects on screen canvases, world units are
// screen pixels. Replaces the object's plain transform (RectTransform::of) and is owned by the object.
//
// In templates: "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
//                        "anchoredPosition": [10, -10], "sizeDelta": [200, 40]}
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "engine/render/Rect.h"
#include "engine/scene/Transform.h"

namespace engine {

class FieldContext;

namespace ui {

class RectTransform final : public Transform {
public:
    explicit RectTransform(GameObject& owner);

    // The object's rectangle transform; a plain transform is replaced (local position, rotation and scale
    // kept).
    static RectTransform& of(GameObject& object);
    // The reader of templates' "rect" values.
    static std::unique_ptr<Transform> fromTemplate(GameObject& object, const nlohmann::json& v, FieldContext& ctx);

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    // axis 0: width, 1: height; the size delta changes so that the rectangle has that size.
    void setSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local space, around the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    void worldCorners(Vec2 out[4]) const;
    // The axis-aligned bounds of the world corners (screen pixels on a screen canvas).
    Rect worldBounds() const;
    // A screen point in the rectangle's local space (around the pivot). Screen canvases need no camera.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    bool containsScreenPoint(Vec2 screen) const;

    // Follows a change of the parent's rectangle (called by the UI's layout pass and the setters).
    void sync() const;
    void onParentChanged() override;

private:
    RectTransform* parentRectTransform() const;
    Rect parentRect() const;
    Vec2 anchorReference() const;
    void syncChildren() const;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
    mutable Vec2 appliedReference_{};  // the anchor reference point the local position was last placed for
};

}  // namespace ui
}  // namespace engine
