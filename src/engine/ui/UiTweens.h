// Tweens of UI and sprite values: the alpha or colour of a graphic (images and texts) or of a sprite
// renderer, an image's fill amount, a text typed out, and a rectangle's anchored position. Each is one
// call to the generic forms of engine/tween/Tweens.h with the component (or, for positions, its object)
// as the target, so the tween ends with it and tween::kill finds it by that component.
//
//   engine::tween::fade(*bg, 0, 0.6f).delay(1.5f).unscaled();
//   engine::tween::fillAmount(*bar, 0.25f, 0.3f);
//   engine::tween::text(*label, "Resting...", 2);
//   engine::tween::anchorPosY(panel, -40, 0.5f).ease(engine::Ease::outBack);
#pragma once

#include <string>

#include "engine/tween/Tweens.h"

namespace engine {

class SpriteRenderer;

namespace ui {
class Graphic;
class Image;
class Text;
class RectTransform;
}  // namespace ui

namespace tween {

Tween fade(ui::Graphic& graphic, float toAlpha, float seconds);
Tween color(ui::Graphic& graphic, Color to, float seconds);
Tween fade(SpriteRenderer& sprite, float toAlpha, float seconds);
Tween color(SpriteRenderer& sprite, Color to, float seconds);
Tween fillAmount(ui::Image& image, float to, float seconds);
// Types the text over what it shows now; colour tags appear whole when the text draws rich text.
Tween text(ui::Text& label, std::string to, float seconds);
// The anchored position (the pivot against the anchors), which stays put when the parent resizes.
Tween anchorPos(ui::RectTransform& rect, Vec2 to, float seconds);
Tween anchorPosX(ui::RectTransform& rect, float to, float seconds);
Tween anchorPosY(ui::RectTransform& rect, float to, float seconds);

}  // namespace tween
}  // namespace engine
