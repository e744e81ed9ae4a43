/*
 * Draws a dark overlay with a rectangular opening and decides which screen points it catches. The
 * clip reference drives both: populateMesh turns it into four bands and raycastFilter tests a
 * point against its bounds, each reading it afresh when called. A change raises m_dirty through
 * setClip or update, and draw lowers it together with mNeedUpdate, so a request for rebuilding
 * lasts until the next draw.
 */
#include "story/GuideHighlightMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

// The constant exists for what its constructor registers; being const at namespace scope it is
// local to this file, so other files can use the same name.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    engine::ui::addGraphic<kroUI::GuideHighlightMask>(reg, "GuideHighlightMask");
});

namespace kroUI {

void GuideHighlightMask::setClip(engine::GameObject* rect, bool update) {
    mrectclip.reset(rect);
    // Passing false does not cancel an update requested earlier; only draw clears it.
    if (update) mNeedUpdate = true;
    m_dirty = true;
}

void GuideHighlightMask::start() { canvas.reset(findCanvas()); }

void GuideHighlightMask::update() {
    if (mNeedUpdate) m_dirty = true;
}

engine::ui::Canvas* GuideHighlightMask::findCanvas() const {
    // The search stores nothing itself, so if start found no canvas, each later call walks the
    // parents again.
    if (canvas) return canvas.get();
    // The canvas the overlay lies on: the nearest object named "Canvas" above the mask.
    for (engine::GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->name() == "Canvas") return engine::ui::Canvas::of(*o);
    return nullptr;
}

bool GuideHighlightMask::raycastFilter(engine::Vec2 screen) const {
    // Tested before the clip, so disTouch catches touches even when no clip is bound.
    if (disTouch) return true;
    engine::GameObject* clip = mrectclip.get();
    if (!clip) return false;
    return !engine::ui::RectTransform::of(*clip).worldBounds().contains(screen);
}

void GuideHighlightMask::populateMesh(std::vector<engine::Vertex>& v, std::vector<int>& idx) const {
    v.clear();
    idx.clear();
    const engine::Color c = drawColor();
    auto vertex = [&](float x, float y) { v.push_back({{x, y}, {0, 0}, c}); };
    const engine::Rect r = rectTransform().rect();
    const float W = r.width, H = r.height;
    const engine::Vec2 M = r.center();
    engine::GameObject* clipObject = mrectclip.get();
    // Without a canvas the mask is drawn as one full quad even if a clip is bound.
    if (!clipObject || !findCanvas()) {
        vertex(M.x - W / 2, M.y + H / 2);
        vertex(M.x + W / 2, M.y + H / 2);
        vertex(M.x + W / 2, M.y - H / 2);
        vertex(M.x - W / 2, M.y - H / 2);
        idx = {0, 1, 2, 2, 3, 0};
        return;
    }
    auto& clip = engine::ui::RectTransform::of(*clipObject);
    const engine::Vec3 scale = clipObject->transform().localScale();
    const engine::Vec2 size = clip.rect().size();
    // The rectangle's size does not include the clip's own scale: 200 x 80 at scale 1.5 makes a
    // hole of 300 x 120.
    const float w = size.x * scale.x, h = size.y * scale.y;
    // The clip's centre in the mask's own space (screen canvases: world units are screen pixels).
    const engine::Vec2 world = clip.worldBounds().center();
    const engine::Vec3 at = gameObject().transform().inverseTransformPoint({world.x, world.y, 0});
    const engine::Vec2 C{at.x, at.y};
    // With W 800, H 600, M (0, 0), C (100, 50), w 200 and h 100, vertex 2 is (400, 100), 4 is (0,
    // 100), 5 is (0, 0) and 10 is (200, 100). The order of these calls fixes the numbers used by
    // the index list.
    vertex(M.x - W / 2, M.y + H / 2);  // 0
    vertex(M.x + W / 2, M.y + H / 2);  // 1
    vertex(M.x + W / 2, C.y + h / 2);  // 2
    vertex(M.x - W / 2, C.y + h / 2);  // 3
    vertex(C.x - w / 2, C.y + h / 2);  // 4
    vertex(C.x - w / 2, C.y - h / 2);  // 5
    vertex(M.x - W / 2, C.y - h / 2);  // 6
    vertex(M.x + W / 2, C.y - h / 2);  // 7
    vertex(M.x + W / 2, M.y - H / 2);  // 8
    vertex(M.x - W / 2, M.y - H / 2);  // 9
    vertex(C.x + w / 2, C.y + h / 2);  // 10
    vertex(C.x + w / 2, C.y - h / 2);  // 11
    // Eight triangles, two to a band; the rectangle 4-10-11-5 is in none of them, which leaves the
    // hole open.
    idx = {0, 1, 2, 2, 3, 0, 3, 4, 5, 5, 6, 3, 6, 7, 8, 8, 9, 6, 10, 2, 7, 7, 11, 10};
}

void GuideHighlightMask::draw(engine::Painter& painter) {
    engine::ui::Graphic::draw(painter);
    m_dirty = false;
    mNeedUpdate = false;
}

}  // namespace kroUI
