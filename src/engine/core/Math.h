// Small vector and colour types shared by the whole engine. Positions are in world units, angles in
// degrees unless a name says otherwise.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Provides small value types for vectors and colours, with the arithmetic, rotation and
// interpolation done on them. Arithmetic returns new values, while the compound operators change
// their own object. A Vec2 turns into a Vec3 implicitly with z 0, and xy() drops z again. Equality
// is exact, without a tolerance, so results of different calculations may compare unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing; the limit must be squared too. For (3, 4) this is
    // 25, where length() is 5.
    constexpr float sqrLength() const { return x * x + y * y; }
    // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so the
    // result need not have length 1. (3, 4) gives (0.6, 0.8).
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // Multiplies component by component: (1, 2, 3) and (2, 2, 0) give (2, 4, 0).
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// Colour with components 0..1.
struct Color {
    // A colour left unset is opaque white, not transparent.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Positive angles turn counter-clockwise where y points up: (1, 0) by 90 degrees gives about (0,
// 1).
inline Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;  // most transforms are not turned: no sine or cosine for them
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// NaN comes back unchanged, as both comparisons are false for it.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// t is not clamped: lerp(10, 20, 1.5) gives 25. Pass t through clamp01 to stay between a and b.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
