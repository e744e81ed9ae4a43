// Vector sprites: an SVG file loads at the size its root element gives, draws sharp at the size it is
// shown at (plain and nine-sliced), keeps one image per step of scale within a memory budget, and a file
// that cannot be read is refused whole with a log line and drawn as a placeholder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"
#include "gamedata/LoaderFixture.h"

using namespace engine;
using testing_support::near;

namespace {
const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, black = Color::black();
}  // namespace

class VectorSpriteTest : public testing_support::UiFixture {};

TEST_F(VectorSpriteTest, DrawsSharpAtTheSizeItIsShownAt) {
    SpritePtr disc = Sprite::load("sprites/disc");
    ASSERT_TRUE(disc->isVector());
    EXPECT_FALSE(disc->isPlaceholder());
    EXPECT_EQ(disc->size(), Vec2(40, 40));
    EXPECT_EQ(disc, Sprite::load("sprites/disc"));

    auto* c = canvas("Canvas", 0);
    box("Disc", &c->gameObject(), {0, 0}, {200, 200})->addComponent<ui::Image>()->setSprite(disc);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), red));
    EXPECT_TRUE(near(screen->pixel(480 + 95, 270), red));
    EXPECT_TRUE(near(screen->pixel(480 + 105, 270), black));
    // Drawn from an image of 200 pixels, not a 40-pixel one stretched: every pixel more than a pixel and a
    // half from the true edge has the colour of its side, but for a few.
    int wrong = 0;
    for (int y = 160; y < 380; ++y)
        for (int x = 370; x < 590; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - 480, static_cast<float>(y) + 0.5f - 270) - 100;
            if (std::abs(d) > 1.5f && !near(screen->pixel(x, y), d < 0 ? red : black, 0.3f)) ++wrong;
        }
    EXPECT_LE(wrong, 8);  // a 40-pixel image stretched gets over a thousand wrong
}

TEST_F(VectorSpriteTest, SlicedKeepsItsBorders) {
    auto* c = canvas("Canvas", 0);
    auto* img = box("Sliced", &c->gameObject(), {0, 0}, {200, 100})->addComponent<ui::Image>();
    img->setSprite(Sprite::load("sprites/frame"));
    img->setType(ui::ImageType::sliced);
    ASSERT_EQ(img->sprite()->border(), (Border{10, 10, 10, 10}));
    frames(1);
    // Rectangle 380..580 x 220..320: a 10-pixel green frame around red, however it is stretched.
    EXPECT_TRUE(near(screen->pixel(385, 270), green));
    EXPECT_TRUE(near(screen->pixel(395, 270), red));
    EXPECT_TRUE(near(screen->pixel(480, 225), green));
    EXPECT_TRUE(near(screen->pixel(480, 235), red));
    EXPECT_TRUE(near(screen->pixel(575, 315), green));
}

TEST_F(VectorSpriteTest, OneImagePerStepOfScaleWithinTheBudget) {
    TextureCache cache(screen->renderer());
    SpritePtr disc = Sprite::load("sprites/disc");
    SDL_Texture* one = cache.sprite(*disc, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(cache.sprite(*disc, 1), one);
    EXPECT_EQ(cache.vectorImages(), 1u);
    EXPECT_EQ(cache.vectorBytes(), 40u * 40 * 4);
    // Four steps to a doubling: 1.1 and 1.15 share the step above 1.
    EXPECT_NE(cache.sprite(*disc, 1.1f), one);
    EXPECT_EQ(cache.sprite(*disc, 1.15f), cache.sprite(*disc, 1.1f));
    EXPECT_EQ(cache.vectorImages(), 2u);

    // Ever larger images, one per frame: the least recently drawn make room, never the one drawn now.
    for (float scale = 2; scale <= 51; scale *= 1.2f) {
        ASSERT_NE(cache.sprite(*disc, scale), nullptr) << scale;
        EXPECT_LE(cache.vectorBytes(), TextureCache::kVectorBudget) << scale;
        cache.endFrame();
    }
    EXPECT_GE(cache.vectorImages(), 1u);
    // The largest image is capped.
    cache.sprite(*disc, 1000);
    EXPECT_LE(cache.vectorBytes(), TextureCache::kVectorBudget);

    // Images not drawn for a while go.
    for (int i = 0; i < 200; ++i) cache.endFrame();
    EXPECT_EQ(cache.vectorImages(), 0u);
    EXPECT_EQ(cache.vectorBytes(), 0u);
}

struct SvgCase {
    const char* name;
    std::string text;
    int width, height;  // 0: refused
};

class SvgFileTest : public testing_support::TempContentTest, public ::testing::WithParamInterface<SvgCase> {};

TEST_P(SvgFileTest, SizeComesFromTheRootOrTheFileIsRefused) {
    const SvgCase& c = GetParam();
    write("sprites/x.svg", c.text);
    SpritePtr s = Sprite::load("sprites/x");
    if (c.width == 0) {
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_TRUE(testing_support::hasError(cap, {"x.svg", "could not be read"}));
    } else {
        ASSERT_TRUE(s->isVector());
        EXPECT_EQ(s->width(), c.width);
        EXPECT_EQ(s->height(), c.height);
        EXPECT_EQ(cap.count(log::Level::error), 0);
    }
}

const std::string kDisc = R"(<circle cx="5" cy="5" r="5"/></svg>)";

INSTANTIATE_TEST_SUITE_P(
    Files, SvgFileTest,
    ::testing::Values(
        SvgCase{"Pixels", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)" + kDisc, 64, 32},
        SvgCase{"PxUnitsAndFractions", R"(<?xml version="1.0"?><svg width='12.5px' height="8px">)" + kDisc, 13, 8},
        SvgCase{"StrokeWidthIsNoWidth", R"(<svg stroke-width="3" height="10" width="20">)" + kDisc, 20, 10},
        SvgCase{"NoSize", R"(<svg viewBox="0 0 10 10">)" + kDisc, 0, 0},
        SvgCase{"OtherUnits", R"(<svg width="100%" height="10mm">)" + kDisc, 0, 0},
        SvgCase{"TooWide", R"(<svg width="100000" height="10">)" + kDisc, 0, 0}, SvgCase{"NotSvg", "PNG garbage", 0, 0},
        SvgCase{"Empty", "", 0, 0},
        SvgCase{"TooManyBytes",
                R"(<svg width="10" height="10"><!--)" + std::string(Sprite::kMaxSvgBytes, 'x') + "-->" + kDisc, 0, 0}),
    [](const ::testing::TestParamInfo<SvgCase>& i) { return std::string(i.param.name); });
