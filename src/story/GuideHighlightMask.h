// The dark mask of the lessons' guide overlay (GuidView, "Prefabs/teachPanel"): a graphic over the whole
// screen with a rectangular hole where the clip rectangle lies. While disTouch is set it catches every
// touch; otherwise a touch is caught outside the hole and passes through it, so only the highlighted
// control can be pressed. Without a clip it is one dark quad that catches nothing.
//
// The mesh is twelve vertices in the mask's local space, four bands round the hole (W x H the mask's
// rectangle around its centre M, w x h the clip's rectangle times its scale around its centre C):
//
//   0 ------------------------------ 1        top    0-1-2, 2-3-0
//   3 ------- 4 ---------- 10 ------ 2        left   3-4-5, 5-6-3
//   |         |   hole     |         |        bottom 6-7-8, 8-9-6
//   6 ------- 5 ---------- 11 ------ 7        right  10-2-7, 7-11-10
//   9 ------------------------------ 8
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace kroUI {

class GuideHighlightMask : public engine::ui::Graphic {
public:
    engine::Ref<engine::GameObject> mrectclip;  // the clip rectangle that makes the hole, or none
    engine::Ref<engine::ui::Canvas> canvas;     // found at start: the canvas of the object named "Canvas"
    bool mNeedUpdate = false;                   // the clip moves: rebuild the mesh every frame
    bool disTouch = false;                      // catch every touch

    // Binds the clip rectangle (null: no hole); update: it is animating.
    void setClip(engine::GameObject* rect, bool update);
    void setUpdateClip() { mNeedUpdate = true; }
    // Whether the mesh must be rebuilt (cleared by the next build).
    bool meshDirty() const { return m_dirty; }

    void start() override;
    void update() override;
    // Caught: everything while disTouch is set; outside the hole once a clip is bound; nothing without.
    bool raycastFilter(engine::Vec2 screen) const override;
    void populateMesh(std::vector<engine::Vertex>& vertices, std::vector<int>& indices) const override;
    // Draws the mesh built afresh; the mesh is then up to date.
    void draw(engine::Painter& painter) override;

private:
    engine::ui::Canvas* findCanvas() const;
    bool m_dirty = true;
};

}  // namespace kroUI
