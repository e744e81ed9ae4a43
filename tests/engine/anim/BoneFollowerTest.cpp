// An object following a bone: it stands where the animation puts the bone, through the skeleton
// object's own move and turn, takes the bone's rotation unless told not to, and keeps its place (with
// one warning) when the bone does not exist.
#include <gtest/gtest.h>

#include "engine/anim/BoneFollower.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class BoneFollowing : public testing_support::EngineTest {
protected:
    WorldSkeleton* arm = nullptr;

    BoneFollowing() {
        // A hand 1 unit along the arm; "swing" turns the arm from 0 to 90 degrees over 1 s.
        auto data = SkeletonData::parse(R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"},
            {"name": "hand", "parent": "arm", "x": 1}],
            "animations": {"swing": {"duration": 1,
                "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}})",
                                        "arm");
        arm = eng.createObject("actor")->addComponent<WorldSkeleton>();
        arm->setSkeletonData(data);
        arm->state().setAnimation(0, "swing", false);
    }
    BoneFollower* follower(const std::string& bone) {
        GameObject* o = eng.createObject("weapon", &arm->gameObject());
        o->transform().setLocalPosition({0, 0, -1});
        auto* f = o->addComponent<BoneFollower>();
        f->m_boneName = bone;
        return f;
    }
};

TEST_F(BoneFollowing, TheObjectGoesWhereTheAnimationPutsTheBone) {
    BoneFollower* hand = follower("hand");
    EXPECT_EQ(hand->m_skeleton.get(), arm) << "the skeleton above it";
    arm->transform().setPosition({3, 2, 0});
    arm->transform().setRotation(90);  // the actor faces up: its +x is the world's +y
    seconds(0.5f);
    Vec3 at = hand->transform().position();
    // 45 degrees into the swing, turned by the actor's 90
    EXPECT_NEAR(at.x, 3 - 0.7071f, 0.03f);
    EXPECT_NEAR(at.y, 2 + 0.7071f, 0.03f);
    EXPECT_NEAR(at.z, -1, 1e-5f) << "its own depth stays";
    EXPECT_NEAR(hand->transform().rotation(), 135, 1.5f);
    seconds(0.6f);
    EXPECT_NEAR(hand->transform().position().x, 2, 1e-3f) << "the swing's last pose holds";
    EXPECT_NEAR(hand->transform().position().y, 2, 1e-3f);
}

TEST_F(BoneFollowing, WithoutRotationOnlyThePlaceFollows) {
    BoneFollower* hand = follower("hand");
    hand->m_followRotation = false;
    hand->transform().setRotation(10);
    seconds(1.1f);
    EXPECT_NEAR(hand->transform().position().y, 1, 1e-3f);
    EXPECT_NEAR(hand->transform().rotation(), 10, 1e-4f);
}

TEST_F(BoneFollowing, AMissingBoneLeavesTheObjectWhereItIsAndWarnsOnce) {
    log::Capture cap;
    BoneFollower* lost = follower("tail");
    frames(3);
    EXPECT_FALSE(lost->follow());
    EXPECT_NEAR(lost->transform().position().x, 0, 1e-6f);
    EXPECT_EQ(cap.count(log::Level::warning), 1);
    EXPECT_TRUE(cap.has(log::Level::warning, {"weapon", "tail"}));
}

}  // namespace
