// What a camera sees in world units: its view rectangle follows its place and size, and a rectangle of
// the world is seen while some enabled camera's view overlaps it.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    Camera* camera(Vec2 at) {
        GameObject* o = eng.createObject("camera");
        o->transform().setPosition({at.x, at.y, -10});
        return o->addComponent<Camera>();
    }
};

TEST_F(CameraTest, ItsWorldViewIsCentredOnItAndAsTallAsTwiceItsSize) {
    Camera* c = camera({10, 1});
    const Rect px = c->pixelRect();
    const Rect view = c->worldRect();
    EXPECT_FLOAT_EQ(view.height, 5.4f);
    EXPECT_FLOAT_EQ(view.width, 5.4f * px.width / px.height);
    EXPECT_FLOAT_EQ(view.center().x, 10);
    EXPECT_FLOAT_EQ(view.center().y, 1);
}

TEST_F(CameraTest, ARectangleIsSeenWhileSomeEnabledCameraOverlapsIt) {
    Camera* c = camera({0, 0});
    const Rect view = c->worldRect();
    EXPECT_TRUE(Camera::anySees({view.max().x - 0.1f, 0, 1, 1})) << "a corner inside is enough";
    EXPECT_FALSE(Camera::anySees({view.max().x + 0.1f, 0, 1, 1}));
    Camera* far = camera({50, 0});
    EXPECT_TRUE(Camera::anySees({50, 0, 1, 1}));
    far->setEnabled(false);
    EXPECT_FALSE(Camera::anySees({50, 0, 1, 1})) << "a disabled camera sees nothing";
}

}  // namespace
