// The UI of one engine: keeps the enabled canvases, lays them out over the screen, draws them after the
// world (lowest sorting order first), finds the topmost graphic under a screen point and turns the
// input's touches into pointer events (see PointerEvent.h). Touches are handled at the start of each
// frame, after the input has taken in the new events. Installed by installRenderSystems.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/System.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Engine;
class Painter;
class Component;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

class EventSystem final : public System {
public:
    explicit EventSystem(Engine& engine) : engine_(&engine) {}

    static EventSystem* current();

    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    // Lowest sorting order first.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    Vec2 screenSize() const;

    // The topmost graphic that takes touches at the screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // Whether some pointer is down over the UI.
    bool isPointerOverUi(int pointerId) const;

    // Fits root canvases to the screen, sizes content-size fitters and settles rectangles.
    void layout();
    void draw(Painter& painter);

    void beginFrame() override;

    static constexpr float kDragThreshold = 10;  // pixels

private:
    struct Press {
        int id;
        Vec2 pressPosition, last;
        Ref<Component> down, click, drag;
        Ref<GameObject> pressed;
        bool dragging = false;
    };
    void press(int id, Vec2 pos);
    void move(Press& p, Vec2 pos);
    void release(Press& p, Vec2 pos);
    PointerEvent eventFor(const Press& p, Vec2 pos) const;

    Engine* engine_;
    std::vector<Canvas*> canvases_;
    std::vector<Press> presses_;
    uint64_t nextSequence_ = 1;
};

}  // namespace engine::ui
