/*
 * Lays out and draws the registered canvases and turns touches into pointer events. Drawing and
 * hit testing walk the objects through the same visit(), so a touch meets the order and clipping
 * seen on the screen. beginFrame() runs the layout first, so hits are tested against current
 * rectangles, and then takes each touch through press(), move() and release() as its phase asks.
 * The handlers found at the press are kept in a Press and receive the later events even when the
 * finger has left them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Affine.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {
// Visits a canvas's objects in drawing order with the clip rectangle in force; nested canvases are
// their own roots and are skipped.
template <typename Fn>
void visit(GameObject& o, const std::optional<Rect>& clip, const Canvas* root, Fn&& fn) {
    // An inactive object takes its whole subtree out of layout, drawing and hits.
    if (!o.activeSelf()) return;
    // A disabled nested canvas does not stop the walk; its objects then count as part of the
    // canvas above, as in Canvas::of().
    if (auto* c = o.getComponent<Canvas>(); c && c != root && c->enabled()) return;
    std::optional<Rect> inner = clip;
    if (auto* m = o.getComponent<RectMask>(); m && m->enabled()) {
        Rect b = RectTransform::of(o).worldBounds();
        inner = clip ? Rect::intersect(*clip, b) : b;
    }
    fn(o, inner);
    // Children follow their parent, so they draw over it and replace it as the top hit.
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), inner, root, fn);
}

// Climbs from the hit object to the nearest one with a usable handler, so a touch on a button's
// label reaches the button. A null object gives null.
template <typename H>
Component* handlerAbove(GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->as<H>() && c->isActiveAndEnabled() && !c->isDestroying()) return c.get();
    return nullptr;
}

// Checks again at the time of use, since a handler may have been disabled after the press.
template <typename H>
H* as(const Ref<Component>& c) {
    Component* p = c.get();
    return p && p->isActiveAndEnabled() ? p->as<H>() : nullptr;
}

// Calls every enabled component on the handler's object that implements the interface, in component
// order, so that two handlers on one object (a list and its scroll view) both receive the event.
template <typename H, typename Fn>
void deliver(const Ref<Component>& handler, Fn&& fn) {
    Component* first = handler.get();
    if (!first) return;
    // Gathers the targets before calling any, because a handler may change the object's
    // components; as() then checks each one just before its call.
    std::vector<Ref<Component>> targets;
    for (auto& c : first->gameObject().components())
        if (c->as<H>() && !c->isDestroying()) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (auto* h = as<H>(t)) fn(*h);
}
}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<EventSystem>() : nullptr;
}

void EventSystem::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
    // A canvas that is enabled again gets a new number and so moves on top of those with an equal
    // order.
    c->sequence_ = nextSequence_++;
    canvases_.push_back(c);
}

void EventSystem::removeCanvas(Canvas* c) { std::erase(canvases_, c); }

std::vector<Canvas*> EventSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out = canvases_;
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

Vec2 EventSystem::screenSize() const {
    Renderer* r = engine_->system<Renderer>();
    return r ? Vec2{static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())} : Vec2{960, 540};
}

void EventSystem::layout() {
    Vec2 screen = screenSize();
    for (Canvas* c : canvasesInDrawOrder()) {
        if (c->isRootCanvas()) c->fitScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
        visit(c->gameObject(), std::nullopt, c, [](GameObject& o, const std::optional<Rect>&) {
            // Each object settles its own rectangle, then its group, then its fitter, and all this
            // before its children are visited.
            if (auto* r = o.transformAs<RectTransform>()) r->sync();
            for (auto* g : o.getComponents<VerticalLayoutGroup>())
                if (g->enabled()) g->arrange();
            for (auto* f : o.getComponents<ContentSizeFitter>())
                if (f->enabled()) f->fit();
        });
    }
}

void EventSystem::draw(Painter& painter) {
    layout();
    for (Canvas* c : canvasesInDrawOrder())
        visit(c->gameObject(), std::nullopt, c, [&](GameObject& o, const std::optional<Rect>& clip) {
            for (auto& comp : o.components()) {
                auto* g = comp->as<Graphic>();
                if (!g || !g->enabled() || g->isDestroying()) continue;
                painter.setClip(clip ? &*clip : nullptr);
                painter.setTransform(Affine::of(o.transform()));
                g->draw(painter);
            }
        });
    // Clears the last graphic's clip and transform so that they do not affect later painting.
    painter.setClip(nullptr);
    painter.setTransform({});
}

Graphic* EventSystem::raycast(Vec2 screen) const {
    auto order = canvasesInDrawOrder();
    // Starts with the canvas drawn last; within a canvas the last graphic hit wins, as it is the
    // one drawn on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* top = nullptr;
        visit((*it)->gameObject(), std::nullopt, *it, [&](GameObject& o, const std::optional<Rect>& clip) {
            // Returning here skips only this object, but its descendants' clips lie inside this
            // one and reject the point too.
            if (clip && !clip->contains(screen)) return;
            for (auto& comp : o.components()) {
                auto* g = comp->as<Graphic>();
                if (g && g->enabled() && !g->isDestroying() && g->m_raycastTarget && g->raycast(screen)) top = g;
            }
        });
        if (top) return top;
    }
    return nullptr;
}

bool EventSystem::isPointerOverUi(int pointerId) const {
    // Counts only a press that found a down or click handler; one on a plain image, or on
    // something that can only be dragged, gives false.
    for (auto& p : presses_)
        if (p.id == pointerId && p.pressed) return true;
    return false;
}

PointerEvent EventSystem::eventFor(const Press& p, Vec2 pos) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = pos;
    e.pressPosition = p.pressPosition;
    e.delta = pos - p.last;
    e.pressed = p.pressed;
    e.dragging = p.dragging;
    return e;
}

void EventSystem::press(int id, Vec2 pos) {
    Press p{id, pos, pos, {}, {}, {}, {}, false};
    Graphic* hit = raycast(pos);
    GameObject* o = hit ? &hit->gameObject() : nullptr;
    // The three handlers are searched separately and may sit on different objects: a tap on a list
    // item can click the item while a drag moves the list above it.
    p.down.reset(handlerAbove<PointerDownHandler>(o));
    p.click.reset(handlerAbove<PointerClickHandler>(o));
    p.drag.reset(handlerAbove<DragHandler>(o));
    if (p.down)
        p.pressed.reset(&p.down->gameObject());
    else if (p.click)
        p.pressed.reset(&p.click->gameObject());
    // Stored before the handlers run, so isPointerOverUi() already counts this press inside them.
    presses_.push_back(p);
    PointerEvent e = eventFor(p, pos);
    deliver<PointerDownHandler>(p.down, [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::move(Press& p, Vec2 pos) {
    // The distance is taken from the press, not the last position, so slow movement adds up.
    // Without a drag handler the press never becomes a drag and can still end as a click.
    if (!p.dragging && p.drag && Vec2::distance(pos, p.pressPosition) >= kDragThreshold) {
        p.dragging = true;
        PointerEvent e = eventFor(p, pos);
        deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.onBeginDrag(e); });
    }
    if (p.dragging) {
        PointerEvent e = eventFor(p, pos);
        deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.onDrag(e); });
    }
    // Updated after the events, so onBeginDrag and the first onDrag carry the same delta.
    p.last = pos;
}

void EventSystem::release(Press& p, Vec2 pos) {
    PointerEvent e = eventFor(p, pos);
    // Goes to the object that took the press; without a down handler there, no up event is sent.
    deliver<PointerUpHandler>(p.down, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    if (!p.dragging && p.click) {
        Graphic* hit = raycast(pos);
        // The release must lead to the same component as the press, though not to the same
        // graphic: pressing a button's label and releasing on its background is a click.
        if (handlerAbove<PointerClickHandler>(hit ? &hit->gameObject() : nullptr) == p.click.get())
            deliver<PointerClickHandler>(p.click, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    if (p.dragging) deliver<DragHandler>(p.drag, [&](DragHandler& h) { h.onEndDrag(e); });
}

void EventSystem::beginFrame() {
    Input* input = engine_->system<Input>();
    if (!input) return;
    layout();
    for (const Touch& t : input->touches()) {
        // Looked up afresh each time, because the steps below add and remove presses and that
        // invalidates iterators.
        auto find = [&] {
            return std::find_if(presses_.begin(), presses_.end(), [&](auto& p) { return p.id == t.id; });
        };
        // A touch first seen in a later phase is pressed where it began, so the way it has since
        // moved can still start a drag. A new touch that reuses an id replaces the old press
        // without an up event.
        if (t.phase == TouchPhase::began || find() == presses_.end()) {
            if (find() != presses_.end()) presses_.erase(find());
            press(t.id, t.phase == TouchPhase::began ? t.position : t.pressPosition);
        }
        // An ending touch is moved first, so its last stretch can start or continue a drag before
        // the release.
        if (t.phase == TouchPhase::moved || t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled)
            if (auto it = find(); it != presses_.end()) move(*it, t.position);
        if (t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled) {
            if (auto it = find(); it != presses_.end()) {
                // Works on a copy and removes the entry first, so handlers no longer find this
                // press and changes to the list cannot affect it.
                Press p = *it;
                presses_.erase(it);
                release(p, t.position);
            }
        }
    }
}

}  // namespace engine::ui
