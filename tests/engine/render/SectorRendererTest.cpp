// Sectors in the world: a filled slice covers its angles only, turning the object turns it, a sweep of
// 360 is a whole disc and one of 0 draws nothing; an edge-only sector draws its arc and leaves the
// inside clear.
#include <gtest/gtest.h>

#include "engine/render/SectorRenderer.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using testing_support::near;

namespace {

const Color red{1, 0, 0, 1};

class Sectors : public testing_support::UiFixture {
protected:
    SectorRenderer* sector = nullptr;

    Sectors() {
        camera();
        sector = eng.createObject("cone")->addComponent<SectorRenderer>();
        sector->m_color = red;
    }
    // The pixel a world point falls on: 100 pixels a unit, the origin in the middle, y up.
    bool redAt(Vec2 world) {
        frames(1);
        return near(screen->pixel(480 + static_cast<int>(world.x * 100), 270 + static_cast<int>(world.y * 100)), red);
    }
};

TEST_F(Sectors, AFilledSliceCoversItsAnglesOnly) {
    sector->m_startAngle = 90;
    sector->setSweep(90);  // the upper left quarter
    EXPECT_TRUE(redAt({-0.5f, 0.5f}));
    EXPECT_FALSE(redAt({0.5f, 0.5f}));
    EXPECT_FALSE(redAt({-0.5f, -0.5f}));
    EXPECT_FALSE(redAt({-0.9f, 0.9f})) << "outside the radius";
    sector->transform().setRotation(-90);  // now the upper right quarter
    EXPECT_TRUE(redAt({0.5f, 0.5f}));
    EXPECT_FALSE(redAt({-0.5f, 0.5f}));
    sector->transform().setLocalScale({2, 2, 1});
    EXPECT_TRUE(redAt({1.2f, 1.2f})) << "scaled to a radius of 2";
}

TEST_F(Sectors, AWholeTurnIsADiscAndNoSweepDrawsNothing) {
    EXPECT_TRUE(redAt({-0.5f, -0.5f}));
    EXPECT_TRUE(redAt({0.5f, 0.5f}));
    sector->setSweep(0);
    EXPECT_FALSE(redAt({0.5f, 0.5f}));
}

TEST_F(Sectors, AnEdgeOnlySectorDrawsItsArc) {
    sector->m_startAngle = 0;
    sector->setSweep(180);
    sector->m_lineWidth = 4;
    EXPECT_TRUE(redAt({0, 1}));
    EXPECT_FALSE(redAt({0, 0.5f})) << "the inside stays clear";
    EXPECT_FALSE(redAt({0, -1})) << "the other half has no arc";
}

}  // namespace
