// A running engine drawing into an offscreen 960 x 540 target, with helpers to build UI objects and to
// touch the screen between frames.
#pragma once

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace testing_support {

class UiFixture : public EngineTest {
protected:
    engine::OffscreenBackend* screen = nullptr;

    UiFixture() {
        auto b = std::make_unique<engine::OffscreenBackend>(960, 540);
        screen = b.get();
        eng.system<engine::Renderer>()->setBackend(std::move(b));
    }

    engine::Input& input() { return *eng.system<engine::Input>(); }

    engine::ui::Canvas* canvas(const char* name, int order) {
        auto* c = eng.createObject(name)->addComponent<engine::ui::Canvas>();
        c->setSortingOrder(order);
        return c;
    }
    // A UI object centred at a point of its parent's rectangle (the screen's centre for a canvas child).
    engine::GameObject* box(const char* name, engine::GameObject* parent, engine::Vec2 pos, engine::Vec2 size) {
        auto* o = eng.createObject(name, parent);
        auto& r = engine::ui::RectTransform::of(*o);
        r.setSizeDelta(size);
        r.setAnchoredPosition(pos);
        return o;
    }
    engine::Camera* camera(engine::Color background = engine::Color::black()) {
        auto* o = eng.createObject("Main Camera");
        o->setTag("MainCamera");
        auto* c = o->addComponent<engine::Camera>();
        c->m_backgroundColor = background;
        return c;
    }
    void tap(engine::Vec2 at, int id = 0) {
        input().pointerDown(id, at);
        frames(1);
        input().pointerUp(id, at);
        frames(1);
    }
    // Screen centre plus an offset, as canvas children of a 960 x 540 screen are placed.
    static engine::Vec2 onScreen(engine::Vec2 p) { return {480 + p.x, 270 + p.y}; }
};

// Close enough for blended pixels.
inline bool near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testing_support
