// The HUD's layout on its real template against what it must leave free: the context buttons, the sticks
// and the weapon bar cover neither each other nor the player at the screen's centre, and the camera lets
// a player at the map's left or right edge stand clear of the task tracker and the weapon bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/hud/HudTest.h"
#include "world/MianCamera.h"

namespace {

class HudLayoutTest : public testing_support::HudTest {
protected:
    float screenAspect() const {
        const engine::Rect px = camera->selfCamera->pixelRect();
        return px.width / px.height;
    }
    engine::Rect bounds(const std::string& path) const {
        return engine::ui::RectTransform::of(*at(path)).worldBounds();
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_F(HudLayoutTest, TheControlsCoverNeitherEachOtherNorThePlayer) {
    // Each group is one control (a button and its ring, the fishing button in the attack stick's place).
    const std::vector<std::vector<std::string>> controls{
        {"Canvas/btn_collect", "Canvas/btn_collect_bg"},
        {"Canvas/btn_workbench", "Canvas/btn_workbench_bg"},
        {"Canvas/stick_atk", "Canvas/btn_fishing"},
        {"Canvas/btn_talk"},
        {"Canvas/btn_Sleeping"},
        {"Canvas/btn_changeMap"},
        {"Canvas/btn_walk"},
        {"Canvas/Image_wpbg"},
        {"Canvas/stick_move"},
        {"Canvas/quickUse"},
        {"Canvas/btn_stopReturn"},
        {"Canvas/btn_returnHome"},
    };
    const engine::Rect screen = bounds("Canvas");
    // The player stands at the centre: his body (0.9 units wide, 100 pixels a unit on the 960 x 540
    // canvas) and the bars over his head.
    const float unit = screen.height / 540 * 100;
    const engine::Rect player{screen.x + screen.width / 2 - 0.45f * unit, screen.y + screen.height / 2 - 0.4f * unit,
                              0.9f * unit, 1.4f * unit};
    for (size_t i = 0; i < controls.size(); ++i)
        for (const std::string& a : controls[i]) {
            EXPECT_FALSE(overlap(bounds(a), player)) << a << " covers the player";
            for (size_t j = i + 1; j < controls.size(); ++j)
                for (const std::string& b : controls[j])
                    EXPECT_FALSE(overlap(bounds(a), bounds(b))) << a << " covers " << b;
        }
}

TEST_F(HudLayoutTest, APlayerAtTheMapsLeftOrRightEdgeIsNeverUnderASidePanel) {
    at("Canvas/task_panel")->setActive(true);
    const GameHud::SideShares sides = view->coveredSideShares();
    const engine::Rect screen = bounds("Canvas");
    const engine::Rect tracker = bounds("Canvas/task_panel");
    const engine::Rect bar = bounds("Canvas/Image_wpbg");
    EXPECT_NEAR(sides.left, (tracker.x + tracker.width - screen.x) / screen.width, 1e-4f);
    EXPECT_NEAR(sides.right, (screen.x + screen.width - bar.x) / screen.width, 1e-4f);
    camera->setCameraEdge(-8, 8, -4.5f, 4.5f);
    // Where a player at the edge stands on the screen, from its left, as a share of its width.
    auto onScreen = [this](float x) {
        const engine::Vec3 eye = camera->revisesPos({x, 0, -10});
        const float w = camera->selfCamera->m_orthographicSize * 2 * screenAspect();
        return (x - (eye.x - w / 2)) / w;
    };
    EXPECT_GE(onScreen(-8), sides.left - 1e-4f) << "right of the task tracker";
    EXPECT_LE(onScreen(8), 1 - sides.right + 1e-4f) << "left of the weapon bar";

    at("Canvas")->setActive(false);  // the HUD hidden, as in a cinematic
    EXPECT_FLOAT_EQ(view->coveredSideShares().left, 0);
    EXPECT_FLOAT_EQ(view->coveredSideShares().right, 0);
    EXPECT_NEAR(onScreen(8), 1, 1e-4f) << "the map's own edge again";
}

}  // namespace
