/*
 * Runs the UI and sprite tween wrappers against live components and compares the values they leave
 * behind. The first test starts several tweens together and samples them midway and after the end;
 * the second moves an anchored position while its parent changes size. Time passes in steps of
 * 0.25 s and 0.3 s, so a half-second tween is first seen unfinished and then well past its end.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class UiTweensTest : public testing_support::EngineTest {};

TEST_F(UiTweensTest, EachWrapperDrivesItsValueToTheEnd) {
    GameObject* canvas = eng.createObject("Canvas");
    canvas->addComponent<ui::Canvas>();
    auto* img = eng.createObject("img", canvas)->addComponent<ui::Image>();
    auto* label = eng.createObject("label", canvas)->addComponent<ui::Text>();
    auto* sprite = eng.createObject("sprite")->addComponent<SpriteRenderer>();
    auto* tinted = eng.createObject("tinted")->addComponent<SpriteRenderer>();
    auto& rect = ui::RectTransform::of(*eng.createObject("panel", canvas));
    rect.setAnchoredPosition({10, 20});
    label->setColor({1, 0, 0, 1});

    tween::fade(*img, 0, 0.5f);
    tween::fillAmount(*img, 0.25f, 0.5f);
    tween::fade(*label, 0.5f, 0.5f);
    tween::text(*label, "<color=#DC143C>Rest</color>", 0.5f);
    tween::fade(*sprite, 0, 0.5f);
    tween::color(*tinted, {0, 0, 1, 1}, 0.5f);
    // Two tweens share this rectangle, so neither may write the other axis back: x goes from 10 to
    // 30 while y goes from 20 to -40.
    tween::anchorPosY(rect, -40, 0.5f);
    tween::anchorPosX(rect, 30, 0.5f);

    seconds(0.25f);
    EXPECT_GT(img->alpha(), 0);
    EXPECT_EQ(label->text().find("<color=#DC143C>"), 0u);  // the tag comes whole
    seconds(0.3f);
    EXPECT_FLOAT_EQ(img->alpha(), 0);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    // A fade touches alpha only; the red set before the tween survives.
    EXPECT_EQ(label->color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(label->text(), "<color=#DC143C>Rest</color>");
    EXPECT_FLOAT_EQ(sprite->color().a, 0);
    EXPECT_EQ(tinted->color(), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(rect.anchoredPosition().x, 30, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition().y, -40, 1e-4);
}

TEST_F(UiTweensTest, TheAnchoredPositionHoldsWhileTheParentResizesAndTheTargetIsTheComponent) {
    GameObject* canvas = eng.createObject("Canvas");
    auto& parent = ui::RectTransform::of(*canvas);
    auto& rect = ui::RectTransform::of(*eng.createObject("panel", canvas));
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({0, 0});
    // This easing runs past its end value and returns, so the position is checked only once the
    // tween is over.
    tween::anchorPos(rect, {50, 60}, 0.5f).ease(Ease::outBack);
    seconds(0.25f);
    parent.setSizeDelta({400, 400});  // the anchors' reference point moves with the parent's corner
    seconds(0.3f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition().y, 60, 1e-4);

    auto* img = eng.createObject("img", canvas)->addComponent<ui::Image>();
    tween::fade(*img, 0, 1);
    EXPECT_TRUE(tween::isTweening(*img));
    // The fade is found by the image it was started on, and kill returns how many tweens it ended.
    EXPECT_EQ(tween::kill(*img), 1);
}

}  // namespace
