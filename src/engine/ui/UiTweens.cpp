/*
 * Fits graphics, sprites and rectangles to the generic tweens by handing each a target, a getter
 * for the current value and a setter for the steps. The lambdas hold plain references or pointers
 * and own nothing, so they are valid only while their target lives.
 */
#include "engine/ui/UiTweens.h"

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::tween {

Tween fade(ui::Graphic& g, float toAlpha, float seconds) {
    // The getter and setter arguments pick the generic overload, so this does not call itself.
    return fade(
        g, [&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, toAlpha, seconds);
}

Tween color(ui::Graphic& g, Color to, float seconds) {
    return color(
        g, [&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, to, seconds);
}

Tween fade(SpriteRenderer& s, float toAlpha, float seconds) {
    return fade(
        s, [&s] { return s.color(); }, [&s](Color c) { s.setColor(c); }, toAlpha, seconds);
}

Tween color(SpriteRenderer& s, Color to, float seconds) {
    return color(
        s, [&s] { return s.color(); }, [&s](Color c) { s.setColor(c); }, to, seconds);
}

Tween fillAmount(ui::Image& img, float to, float seconds) {
    return value(
        img, [&img] { return img.fillAmount(); }, [&img](float f) { img.setFillAmount(f); }, to, seconds);
}

Tween text(ui::Text& t, std::string to, float seconds) {
    return text(
        t, [&t] { return t.text(); }, [&t](std::string s) { t.setText(std::move(s)); }, std::move(to),
        seconds, t.m_richText);
}

// The rectangle transform is looked up on every step, as the generic moves look up the transform.
Tween anchorPos(ui::RectTransform& r, Vec2 to, float seconds) {
    GameObject* o = &r.gameObject();
    // The getter stores the starting position here and the setter reads it, so both must share one
    // object; separate copies would leave the setter without the start. The tween itself only runs
    // from 0 to 1: from (10, 0) to (30, 40), a progress of 0.5 sets (20, 20).
    auto from = std::make_shared<Vec2>();
    return value(
        *o,
        [o, from] {
            *from = ui::RectTransform::of(*o).anchoredPosition();
            return 0.0f;
        },
        [o, from, to](float p) {
            ui::RectTransform::of(*o).setAnchoredPosition({lerp(from->x, to.x, p), lerp(from->y, to.y, p)});
        },
        1, seconds);
}

Tween anchorPosX(ui::RectTransform& r, float to, float seconds) {
    GameObject* o = &r.gameObject();
    return value(
        *o, [o] { return ui::RectTransform::of(*o).anchoredPosition().x; },
        [o](float x) {
            auto& rt = ui::RectTransform::of(*o);
            // The other axis is read afresh at each step, so a tween of y or other code can move
            // it at the same time.
            rt.setAnchoredPosition({x, rt.anchoredPosition().y});
        },
        to, seconds);
}

Tween anchorPosY(ui::RectTransform& r, float to, float seconds) {
    GameObject* o = &r.gameObject();
    return value(
        *o, [o] { return ui::RectTransform::of(*o).anchoredPosition().y; },
        [o](float y) {
            auto& rt = ui::RectTransform::of(*o);
            // Keeps the current x for the same reason, so this can run beside anchorPosX().
            rt.setAnchoredPosition({rt.anchoredPosition().x, y});
        },
        to, seconds);
}

}  // namespace engine::tween
