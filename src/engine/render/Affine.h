// A 2D affine map (rotation, scale, translation): from an object's local space to screen pixels, and
// between spaces. A value type.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr Affine operator*(const Affine& o) const {  // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine trs(Vec2 position, float degrees, Vec2 scale) {
        Vec2 x = engine::rotate({scale.x, 0}, degrees), y = engine::rotate({0, scale.y}, degrees);
        return {x.x, x.y, y.x, y.y, position.x, position.y};
    }
    // The object's local space to its world space (position, rotation and scale of the hierarchy).
    static Affine of(const Transform& t);
};

}  // namespace engine
