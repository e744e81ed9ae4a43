#include <gtest/gtest.h>

#include "engine/anim/UISkeleton.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class SkeletonView : public testing_support::UiFixture {
protected:
    // Pixels that differ from the background inside a screen rectangle.
    int drawn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!testing_support::near(screen->pixel(x, y), Color::black())) ++n;
        return n;
    }
};

TEST_F(SkeletonView, WorldSkeletonDrawsItsPlaceholderWhereItStands) {
    camera();
    frames(1);
    EXPECT_EQ(drawn(0, 0, 960, 540), 0);
    GameObject* boar = eng.instantiate("Prefabs/anim/Boar");
    ASSERT_NE(boar, nullptr);
    EXPECT_NE(boar->getComponent<WorldSkeletonView>(), nullptr);
    frames(2);
    // the boar stands one unit below the centre (screen y counts up): drawn there, nothing in the top corner
    int opaque = drawn(380, 80, 580, 270);
    EXPECT_GT(opaque, 200);
    EXPECT_EQ(drawn(0, 440, 200, 540), 0);
    boar->getComponent<WorldSkeleton>()->setColor({1, 1, 1, 0});
    frames(1);
    EXPECT_LT(drawn(380, 80, 580, 270), opaque / 2);  // only the bone lines and the label remain
}

TEST_F(SkeletonView, AnAttachmentWithArtDrawsItsSpriteAndNoPlaceholder) {
    camera();
    auto data = SkeletonData::parse(R"({"bones": [{"name": "root", "length": 0.4}],
        "slots": [{"name": "disc", "bone": "root", "attachment": "disc"}],
        "skins": {"default": {"disc": {"disc": {"path": "sprites/disc", "width": 1, "height": 1}}}},
        "animations": {"idle": {"duration": 1}}})",
                                    "disc");
    ASSERT_NE(data, nullptr);
    auto* s = eng.createObject("disc")->addComponent<WorldSkeleton>();
    s->setSkeletonData(data);
    s->state().setAnimation(0, "idle", true);
    frames(2);
    // one unit is 100 pixels: the red disc fills the middle, its square's corners stay clear, and
    // neither the bone line nor the animation's name is drawn over it
    int notRed = 0;
    for (int y = 250; y < 290; ++y)
        for (int x = 460; x < 520; ++x)
            if (!testing_support::near(screen->pixel(x, y), {1, 0, 0, 1})) ++notRed;
    EXPECT_EQ(notRed, 0);
    EXPECT_EQ(drawn(432, 222, 438, 228), 0);
    EXPECT_EQ(drawn(522, 312, 528, 318), 0);
}

// A rain drop's splash hides its only attachment before the drop goes back to its pool: what is left
// draws nothing, neither the bones nor the animation's name.
TEST_F(SkeletonView, ASkeletonHidingAllItsAttachmentsDrawsNothing) {
    camera();
    auto data = SkeletonData::parse(R"({"bones": [{"name": "root", "length": 0.4}],
        "slots": [{"name": "drop", "bone": "root", "attachment": "drop"}],
        "skins": {"default": {"drop": {"drop": {"path": "sprites/disc", "width": 1, "height": 1}}}},
        "animations": {"drop": {"duration": 0.6,
            "slots": {"drop": {"attachment": [{"time": 0, "name": "drop"}, {"time": 0.1, "name": null}]}}}}})",
                                    "drop");
    ASSERT_NE(data, nullptr);
    auto* s = eng.createObject("yudi")->addComponent<WorldSkeleton>();
    s->setSkeletonData(data);
    s->state().setAnimation(0, "drop", false);
    frames(1);
    EXPECT_GT(drawn(430, 220, 530, 320), 0);
    seconds(0.3f);
    EXPECT_EQ(drawn(0, 0, 960, 540), 0);
}

TEST_F(SkeletonView, UISkeletonDrawsInItsCanvas) {
    auto* c = canvas("canvas", 0);
    GameObject* o = box("boar", &c->gameObject(), {0, 0}, {100, 100});
    auto* s = o->addComponent<UISkeleton>();
    s->setSkeletonData(SkeletonData::load(eng.resources(), "anim/boar"));
    EXPECT_NE(o->getComponent<UISkeletonView>(), nullptr);
    frames(2);
    EXPECT_GT(drawn(380, 170, 580, 370), 0);
}

}  // namespace
