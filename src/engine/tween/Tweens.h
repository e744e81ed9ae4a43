// Tweens for game code: each function starts a tween at once and returns its handle for chaining
// (ease, delay, loops, unscaled, onComplete). A tween reads its start value when it starts (after its
// delay), runs on game time unless made unscaled, uses the outQuad ease unless given another, and ends
// silently when its target object is destroyed. The tween system owns every tween.
//
//   using namespace engine;
//   tween::localMoveY(*m_root, 0, 0.5f).ease(Ease::outBack);
//   tween::value(*this, [this] { return m_fill; }, [this](float v) { m_fill = v; }, 1, 0.3f);
//   tween::kill(*m_root);                 // stop where they stand
//   tween::complete(*m_root, false);      // jump to the end values, no callbacks
//
// Other modules add one-line wrappers on top of the generic forms (value, color, fade, text) for their
// own components, keeping the component itself as the target.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class AudioSource;

namespace tween {

// --- position (world or local to the parent; one axis leaves the others free to change) ------------
Tween move(GameObject& object, Vec3 to, float seconds);
Tween moveX(GameObject& object, float to, float seconds);
Tween moveY(GameObject& object, float to, float seconds);
Tween localMove(GameObject& object, Vec3 to, float seconds);
Tween localMoveX(GameObject& object, float to, float seconds);
Tween localMoveY(GameObject& object, float to, float seconds);

// --- rotation about z in degrees, by the shorter way round; the end angle is set exactly --------------
Tween rotate(GameObject& object, float toDegrees, float seconds);
Tween localRotate(GameObject& object, float toDegrees, float seconds);

// --- local scale ---------------------------------------------------------------------------------------
Tween scale(GameObject& object, float to, float seconds);  // x, y and z alike
Tween scale(GameObject& object, Vec3 to, float seconds);
Tween scaleX(GameObject& object, float to, float seconds);
Tween scaleY(GameObject& object, float to, float seconds);

// --- values through a getter and a setter; the target bounds their lifetime ---------------------------
Tween value(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
            float seconds);
Tween color(Object& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
            float seconds);
// Only the alpha moves; red, green and blue are read afresh on every step.
Tween fade(Object& target, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
           float seconds);
// Types the end text over the start text, one character (UTF-8 code point) at a time; with rich text,
// tags such as <color=#ff0000> appear whole and take no time. Typewriter tweens start out linear.
Tween text(Object& target, std::function<std::string()> get, std::function<void(std::string)> set,
           std::string to, float seconds, bool richText = false);
Tween volume(AudioSource& source, float to, float seconds);

// --- shakes: vibrato shakes a second, each up to strength (world units or degrees) from the start,
// randomness the spread of their directions in degrees (0..180); they shrink to nothing with fadeOut.
// The object ends exactly where it started. Shakes start out linear.
Tween shakePosition(GameObject& object, float seconds, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween shakeRotation(GameObject& object, float seconds, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

Sequence sequence();

// --- by target: each returns how many tweens it reached ------------------------------------------------
int kill(const Object& target);
// Jumps the target's tweens to their end values and stops them; completion callbacks run when asked.
int complete(const Object& target, bool runCallbacks = true);
bool isTweening(const Object& target);

}  // namespace tween
}  // namespace engine
