/*
 * Places a rectangle inside its parent's by anchors, pivot and size delta, on top of an ordinary
 * local position. The anchored position is not stored: it is the local position minus
 * appliedReference_, the anchor point last used. When the parent's rectangle changes, sync moves
 * the local position by the shift of that point, so the anchored position stays the same. Position
 * getters sync first, and setters pass changes down to the children.
 */
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/render/Affine.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"

namespace engine::ui {

// Starting from the present reference point keeps the first sync from shifting a position copied
// in by of.
RectTransform::RectTransform(GameObject& owner) : Transform(owner) { appliedReference_ = anchorReference(); }

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* r = object.transformAs<RectTransform>()) return *r;
    auto made = std::make_unique<RectTransform>(object);
    const Transform& old = object.transform();
    made->setLocalPosition(old.localPosition());
    made->setLocalRotation(old.localRotation());
    made->setLocalScale(old.localScale());
    // Taken before the move, which leaves made empty.
    RectTransform& r = *made;
    object.setTransform(std::move(made));
    return r;
}

// With a node position of (5, 0), an anchored position of (10, -10) and a reference point of (50,
// 100), the first sync puts the object at (65, 90).
std::unique_ptr<Transform> RectTransform::fromTemplate(GameObject& object, const nlohmann::json& v, FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an object");
    auto r = std::make_unique<RectTransform>(object);
    Vec2 anchored{};
    for (auto& [key, value] : v.items()) {
        Vec2 vec;
        readField(value, vec, ctx);
        if (key == "anchorMin") r->anchorMin_ = vec;
        else if (key == "anchorMax") r->anchorMax_ = vec;
        else if (key == "pivot") r->pivot_ = vec;
        else if (key == "sizeDelta") r->sizeDelta_ = vec;
        else if (key == "anchoredPosition") anchored = vec;
        else ctx.fail("unknown rect key '" + key + "'");
    }
    // The template sets the node's own "position" after this; the first sync adds the anchored position
    // and the anchors' reference point to it.
    r->appliedReference_ = -anchored;
    return r;
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject().parent();
    return p ? p->transformAs<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* pr = parentRectTransform();
    // Without a rectangle parent the anchors add nothing and the size is just the size delta.
    return pr ? pr->rect() : Rect{};
}

Vec2 RectTransform::anchorReference() const {
    Rect p = parentRect();
    // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.25 and a parent
    // from -200 to 200, x is -100.
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x, anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {p.x + a.x * p.width, p.y + a.y * p.height};
}

void RectTransform::sync() const {
    // The world position depends on the ancestors' positions too, so they are settled first.
    if (RectTransform* pr = parentRectTransform()) pr->sync();
    Vec2 ref = anchorReference();
    if (ref == appliedReference_) return;
    auto* self = const_cast<RectTransform*>(this);
    Vec3 lp = localPosition();
    self->setLocalPosition({lp.x + ref.x - appliedReference_.x, lp.y + ref.y - appliedReference_.y, lp.z});
    appliedReference_ = ref;
}

void RectTransform::syncChildren() const {
    // Stops at a child with a plain transform; rectangles below it do not depend on this one's
    // size.
    for (auto& c : gameObject().children())
        if (auto* r = c->transformAs<RectTransform>()) {
            r->sync();
            r->syncChildren();
        }
}

// Keeps the local position on a change of parent; the anchored position is then measured from the
// new reference point.
void RectTransform::onParentChanged() { appliedReference_ = anchorReference(); }

Vec2 RectTransform::anchoredPosition() const {
    sync();
    Vec3 lp = localPosition();
    return Vec2{lp.x, lp.y} - appliedReference_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    sync();
    Vec3 lp = localPosition();
    setLocalPosition({appliedReference_.x + v.x, appliedReference_.y + v.y, lp.z});
    syncChildren();
}

void RectTransform::setAnchorMin(Vec2 v) {
    // The anchored position is kept, so the object may move: in a parent 400 wide, with pivot and
    // anchors at 0.5, a minimum of 0 shifts the reference point 100 to the left and widens the
    // rectangle by 200.
    Vec2 ap = anchoredPosition();
    anchorMin_ = v;
    appliedReference_ = anchorReference();
    setAnchoredPosition(ap);
}

void RectTransform::setAnchorMax(Vec2 v) {
    Vec2 ap = anchoredPosition();
    anchorMax_ = v;
    appliedReference_ = anchorReference();
    setAnchoredPosition(ap);
}

void RectTransform::setPivot(Vec2 v) {
    Vec2 ap = anchoredPosition();
    pivot_ = v;
    appliedReference_ = anchorReference();
    setAnchoredPosition(ap);
}

void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    // The size does not affect this object's own reference point, only those of its children.
    syncChildren();
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    Rect p = parentRect();
    Vec2 d = sizeDelta_;
    // For a width of 300 with anchors 0 and 1 in a parent 400 wide, the delta is -100.
    if (axis == 0) d.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else d.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(d);
}

Rect RectTransform::rect() const {
    Rect p = parentRect();
    Vec2 s{p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    // The pivot is the local origin: a size of (200, 40) with pivot (0.5, 0) spans -100 to 100
    // across and 0 to 40 up.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::worldCorners(Vec2 out[4]) const {
    // The matrix is built from local positions, which may still be placed for an older parent
    // rectangle.
    sync();
    Rect r = rect();
    Affine m = Affine::of(*this);
    out[0] = m.apply(r.min());
    out[1] = m.apply({r.x, r.max().y});
    out[2] = m.apply(r.max());
    out[3] = m.apply({r.max().x, r.y});
}

Rect RectTransform::worldBounds() const {
    Vec2 c[4];
    worldCorners(c);
    // Under rotation or a negative scale any corner can be the lowest or highest, so all four are
    // compared.
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    sync();
    Affine inv = Affine::of(*this).inverse();
    // Such an inverse would send all screen points to one local point; local is left unset then.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return false;
    local = inv.apply(screen);
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // The order matters: local is read only once the conversion has set it.
    return screenPointToLocal(screen, local) && rect().contains(local);
}

}  // namespace engine::ui
