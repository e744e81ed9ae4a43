// The main camera: keeping the view inside the map's edges, following the player's body, and the short
// position shake with its once-a-second limit and its two strengths.
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameLoader.h"
#include "data/WeaponData.h"
#include "engine/physics/Rigidbody2D.h"
#include "state/playerMaterialManager.h"
#include "world/WorldTest.h"

namespace {

// The view is 9.6 x 5.4 units (orthographic size 2.7 on 960 x 540).
struct EdgeCase {
    const char* name;
    engine::Vec2 mapSize;
    // Full width and height; the test centres the map on the origin, so a 16 wide map reaches from
    // -8 to 8.
    engine::Vec3 target;
    engine::Vec3 expected;
};

class MianCameraEdges : public testing_support::WorldTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MianCameraEdges, TheViewStaysInsideTheMapOrIsCentredOnANarrowerOne) {
    const auto& c = GetParam();
    // The camera's centre may go as far as half the map less half the view. For the 16 x 9 map
    // that is 8 - 4.8 = 3.2 across and 4.5 - 2.7 = 1.8 up and down.
    camera->setCameraEdge(-c.mapSize.x / 2, c.mapSize.x / 2, -c.mapSize.y / 2, c.mapSize.y / 2);
    const engine::Vec3 got = camera->revisesPos(c.target);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    // Depth takes no part in the limiting and has to come back unchanged, hence the exact
    // comparison.
    EXPECT_EQ(got.z, c.target.z);
}

// The axes are limited separately: on the 6 x 9 map x is centred at 0 because 6 is less than 9.6,
// while y = 3 is still cut to 1.8. A map of exactly the view's size leaves no play, so both rules
// give 0.
INSTANTIATE_TEST_SUITE_P(Cases, MianCameraEdges,
                         ::testing::Values(EdgeCase{"Inside", {16, 9}, {1, -1, -10}, {1, -1, -10}},
                                           EdgeCase{
                                               "PastTheLeftAndBottom", {16, 9}, {-7, -4, -10}, {-3.2f, -1.8f, -10}},
                                           EdgeCase{"PastTheRightAndTop", {16, 9}, {7.5f, 4, -10}, {3.2f, 1.8f, -10}},
                                           EdgeCase{"ExactlyTheViewsSize", {9.6f, 5.4f}, {2, 1, -10}, {0, 0, -10}},
                                           EdgeCase{"NarrowerThanTheView", {6, 9}, {2, 3, -10}, {0, 1.8f, -10}},
                                           EdgeCase{"LowerThanTheView", {16, 4.5f}, {-5, 2, -10}, {-3.2f, 0, -10}}),
                         [](const auto& info) { return std::string(info.param.name); });

class MianCameraTest : public testing_support::WorldTest {
protected:
    engine::Vec3 at() const { return camera->transform().position(); }
    // Puts a bow (or another weapon) into slot 0 and makes it the active slot.
    void armWith(kro::attack_type kind) {
        kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
        for (const auto& [id, data] : kro::Common::GameData::m_materialData) {
            // The table holds other materials too; for those the cast gives null and the loop
            // moves on.
            const auto* weapon = dynamic_cast<const kro::Common::WeaponData*>(data.get());
            if (!weapon || weapon->m_atkType != kind) continue;
            auto item = playerMaterialManager::Intance().createMaterial(id);
            // The item joins the player's materials before the slot is set, since the slot refers
            // to it by its index.
            playerMaterialManager::Intance().AddMaterial(*item);
            PlayerData::setUsedWeapon(0, item->m_idx, false);
            PlayerData::setCurUsedWeaponPosIdx(0);
            return;
        }
        // FAIL returns from this helper alone, so the calling test runs on unarmed, though marked
        // as failed.
        FAIL() << "the demo items hold no weapon of that kind";
    }
    // The table is static and would otherwise carry over into the next test; the destructor clears
    // it even after a failed assertion.
    ~MianCameraTest() override { kro::Common::GameData::m_materialData.clear(); }
    // The largest distance from the start seen while the shake runs, and where it ends.
    std::pair<float, engine::Vec3> shakeOut(engine::Vec3 from) {
        float far = 0;
        for (int i = 0; i < 30; ++i) {
            frames(1);
            const engine::Vec3 d = at() - from;
            // The larger axis counts, not the diagonal, so a push of 0.08 on both axes is still
            // reported as 0.08.
            far = std::max({far, std::fabs(d.x), std::fabs(d.y)});
        }
        return {far, at()};
    }
};

TEST_F(MianCameraTest, ItFollowsThePlayersBodyInsideTheEdges) {
    camera->setCameraEdge(-8, 8, -4.5f, 4.5f);
    camera->transform().setPosition({0, 0, -10});
    frames(3);
    EXPECT_EQ(at(), (engine::Vec3{0, 0, -10})) << "no follower: the camera stays";
    auto* role = eng.createObject("role");
    auto* body = role->addComponent<engine::Rigidbody2D>();
    // x = 6 lies beyond the limit of 3.2 and y = -1 lies within 1.8, so one move shows both the
    // stop at the edge and the free following.
    role->transform().setPosition({6, -1, 0});
    camera->Folloer(body);
    seconds(0.1f);
    EXPECT_NEAR(at().x, 3.2f, 1e-4f);
    EXPECT_NEAR(at().y, -1, 1e-4f);
    EXPECT_EQ(at().z, -10);
    camera->LockCameraState(true);
    role->transform().setPosition({0, 0, 0});
    seconds(0.1f);
    EXPECT_NEAR(at().x, 3.2f, 1e-4f) << "locked: it stays";
}

TEST_F(MianCameraTest, AShakeIsAShortPushAndBackAtMostOnceASecond) {
    // Edges this far out keep the limiting from cutting the push short.
    camera->setCameraEdge(-50, 50, -50, 50);
    const engine::Vec3 home{0, 0, -10};
    camera->transform().setPosition(home);
    camera->shakeTwo(1);
    EXPECT_FALSE(camera->isshakeCameraTwo) << "not within a second of the start";
    seconds(1);
    // This shake arrives by message, the others by direct call; both must end in the same state.
    camera->gameObject().sendMessage("shake", 1.0f);
    ASSERT_TRUE(camera->isshakeCameraTwo);
    EXPECT_FLOAT_EQ(camera->timerTarget, 0.072f);
    const engine::Vec3 push = camera->camerTarPos - home;
    EXPECT_TRUE(std::fabs(push.x) > 0.1f || std::fabs(push.y) > 0.1f) << "never a push of nothing";
    // Each axis is either still or pushed by 0.133 in one direction, and the check above rules out
    // both being still.
    for (float d : {push.x, push.y}) EXPECT_TRUE(std::fabs(d) < 1e-5f || std::fabs(std::fabs(d) - 0.133f) < 1e-5f) << d;
    // Half a second lets the first shake finish, so a set flag after the next call could only come
    // from a new one.
    seconds(0.5f);
    camera->shakeTwo(1);  // half a second later: ignored
    EXPECT_FALSE(camera->isshakeCameraTwo);
    EXPECT_NEAR(at().x, home.x, 1e-4f);
    EXPECT_NEAR(at().y, home.y, 1e-4f);
}

TEST_F(MianCameraTest, WithABowTheShakeIsSmallerAndQuicker) {
    camera->setCameraEdge(-50, 50, -50, 50);
    armWith(kro::attack_type::attack_typ_arrow);
    seconds(1);
    const engine::Vec3 home = at();
    camera->shakeTwo(1);
    EXPECT_FLOAT_EQ(camera->timerTarget, 0.05f);
    auto [far, end] = shakeOut(home);
    // The peak is sampled once a frame and may be missed slightly, hence the tolerance; it still
    // lies clearly below the 0.133 of the unarmed push.
    EXPECT_NEAR(far, 0.08f, 0.01f);
    EXPECT_NEAR(end.x, home.x, 1e-4f);
    EXPECT_NEAR(end.y, home.y, 1e-4f);
    EXPECT_FALSE(camera->isshakeCameraTwo);
}

}  // namespace
