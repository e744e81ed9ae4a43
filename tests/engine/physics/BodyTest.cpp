/*
 * Checks how a rigid body and its object's transform follow each other. Velocity set on the body
 * shows up as movement of the transform after frames have run, and a transform set by hand moves
 * the body in turn. Further tests cover contact between solid boxes and fields loaded from a
 * template.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Bodies : public testing_support::EngineTest {
protected:
    // Type and collider are in place before a frame runs. Depth 7 lets tests see that the 2D
    // simulation leaves z alone.
    Rigidbody2D* body(BodyType type, Vec2 at) {
        GameObject* o = eng.createObject("body");
        o->transform().setPosition({at.x, at.y, 7});
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->setBodyType(type);
        o->addComponent<BoxCollider2D>();
        return rb;
    }
};

TEST_F(Bodies, VelocityMovesTheTransformExceptOnAStaticBody) {
    Rigidbody2D* dyn = body(BodyType::Dynamic, {0, 0});
    Rigidbody2D* kin = body(BodyType::Kinematic, {0, 5});
    Rigidbody2D* fixed = body(BodyType::Static, {0, 10});
    dyn->setVelocity({2, 0});  // before the body exists: kept for it
    frames(1);
    // Set after a frame has run, unlike the dynamic body's velocity, so both orders are covered.
    kin->setVelocity({0, -1});
    fixed->setVelocity({3, 3});
    seconds(1);

    EXPECT_NEAR(dyn->transform().position().x, 2, 0.05f);
    EXPECT_FLOAT_EQ(dyn->transform().position().z, 7);  // depth is left alone
    EXPECT_NEAR(kin->transform().position().y, 4, 0.05f);
    EXPECT_EQ(fixed->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(fixed->transform().position(), (Vec3{0, 10, 7}));
    EXPECT_EQ(dyn->velocity(), (Vec2{2, 0}));
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBodyAndItKeepsItsVelocity) {
    Rigidbody2D* rb = body(BodyType::Dynamic, {0, 0});
    rb->setVelocity({1, 0});
    seconds(0.5f);
    rb->transform().setPosition({20, 3, 7});
    rb->transform().setRotation(30);
    seconds(0.5f);
    // Half a second at speed 1 from x 20 gives 20.5. The 30 degree turn must not bend the
    // velocity, so y stays at 3.
    EXPECT_NEAR(rb->transform().position().x, 20.5f, 0.05f);
    EXPECT_NEAR(rb->transform().position().y, 3, 1e-3f);
    EXPECT_NEAR(rb->transform().rotation(), 30, 1e-3f);

    rb->setPosition({-4, -4});
    EXPECT_EQ(rb->position(), (Vec2{-4, -4}));
    seconds(0.1f);
    EXPECT_NEAR(rb->position().x, -3.9f, 0.03f);
}

TEST_F(Bodies, SolidContactPushesADynamicBodyButNotAStaticOne) {
    Rigidbody2D* mover = body(BodyType::Dynamic, {0, 0});
    Rigidbody2D* pushed = body(BodyType::Dynamic, {2, 0});
    Rigidbody2D* wall = body(BodyType::Static, {6, 0});
    // Unhindered, the mover would reach x 9 in 3 s, so it has time to press the other box against
    // the wall.
    mover->setVelocity({3, 0});
    seconds(3);
    EXPECT_GT(pushed->position().x, 2.5f);
    EXPECT_LT(pushed->position().x, 5.01f);  // stopped at the wall's face
    EXPECT_EQ(wall->position(), (Vec2{6, 0}));
}

TEST_F(Bodies, ComponentsFromATemplateTakeTheirFields) {
    GameObject* map = eng.instantiate("Prefabs/nav/ObstacleMap");
    ASSERT_NE(map, nullptr);
    GameObject* wall = map->find("Wall");
    ASSERT_NE(wall, nullptr);
    auto* box = wall->getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_size, (Vec2{2, 7}));
    EXPECT_TRUE(wall->compareTag("Map"));
    auto* rb = wall->getComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), BodyType::Static);
}

}  // namespace
