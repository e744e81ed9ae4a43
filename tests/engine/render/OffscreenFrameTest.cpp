#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DarknessPass.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using testing_support::near;

namespace {
const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1}, black = Color::black();

// A sprite whose left half is one colour and right half another.
SpritePtr halves(int w, int h, Color left, Color right) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = x < w / 2 ? left : right;
            px.insert(px.end(), {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255});
        }
    return Sprite::fromPixels(w, h, px.data());
}

// A sprite with a green frame of the given width around red.
SpritePtr framed(int size, int border) {
    std::vector<uint8_t> px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool edge = x < border || y < border || x >= size - border || y >= size - border;
            px.insert(px.end(), {uint8_t(edge ? 0 : 255), uint8_t(edge ? 255 : 0), 0, 255});
        }
    return Sprite::fromPixels(size, size, px.data(), {border, border, border, border});
}

int countPixels(const OffscreenBackend& s, Rect r, const std::function<bool(Color)>& pred) {
    int n = 0;
    for (int y = int(r.y); y < int(r.max().y); ++y)
        for (int x = int(r.x); x < int(r.max().x); ++x)
            if (pred(s.pixel(x, y))) ++n;
    return n;
}
}  // namespace

class OffscreenFrameTest : public testing_support::UiFixture {};

TEST_F(OffscreenFrameTest, SpritesDrawAtTheirWorldPlaceInLayerOrderAndFlip) {
    camera();
    auto* a = eng.createObject("a")->addComponent<SpriteRenderer>();
    a->setSprite(halves(100, 100, red, blue));  // one world unit: 100 pixels at size 2.7 on 540
    auto* over = eng.createObject("over");
    over->transform().setPosition({0.75f, 0, 0});
    auto* top = over->addComponent<SpriteRenderer>();
    top->setSprite(Sprite::solid(50, 50, green));
    top->setSortingLayerName("top");
    top->setSortingOrder(-100);
    a->setSortingOrder(100);  // a higher order on a lower layer stays below
    frames(1);
    EXPECT_TRUE(near(screen->pixel(455, 270), red));
    EXPECT_TRUE(near(screen->pixel(505, 270), blue));
    EXPECT_TRUE(near(screen->pixel(550, 270), green));  // world x 0.7: over a's right edge and drawn above
    EXPECT_TRUE(near(screen->pixel(620, 270), black));

    a->setFlipX(true);
    eng.find("Main Camera")->transform().setPosition({-1, 0, 0});  // the camera moves right to left: +100 px
    frames(1);
    EXPECT_TRUE(near(screen->pixel(555, 270), blue));
    EXPECT_TRUE(near(screen->pixel(605, 270), red));
}

// Of equal layer and order, the renderer enabled last draws on top; one switched off and on again is
// enabled last, and many coming and going among them leave the order as it is.
TEST_F(OffscreenFrameTest, RenderersOfEqualOrderDrawInTheOrderTheyWereEnabled) {
    camera();
    auto sprite = [&](const char* name, Color c) {
        auto* r = eng.createObject(name)->addComponent<SpriteRenderer>();
        r->setSprite(Sprite::solid(50, 50, c));
        return r;
    };
    auto* a = sprite("a", red);
    auto* b = sprite("b", green);
    std::vector<SpriteRenderer*> passing;
    for (int i = 0; i < 100; ++i) {
        passing.push_back(sprite("passing", blue));
        passing.back()->gameObject().transform().setPosition({3, 0, 0});  // off to the side
    }
    auto* c = sprite("c", blue);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), blue));
    for (size_t i = 0; i < passing.size(); i += 2) eng.destroy(&passing[i]->gameObject());
    c->gameObject().setActive(false);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), green));
    b->setEnabled(false);
    b->setEnabled(true);
    a->setEnabled(false);
    a->setEnabled(true);  // now last
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), red));
    c->gameObject().setActive(true);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), blue));
}

TEST_F(OffscreenFrameTest, CamerasPaintTheirOwnBackgroundsOverWhatIsBelow) {
    camera(blue);
    auto* right = camera(green);
    right->m_viewport = {0.5f, 0, 0.5f, 1};
    frames(1);
    EXPECT_TRUE(near(screen->pixel(100, 270), blue));
    EXPECT_TRUE(near(screen->pixel(700, 270), green));
    // A see-through background over the whole screen lies over black.
    right->gameObject().setActive(false);
    eng.find("Main Camera")->getComponent<Camera>()->m_backgroundColor = {1, 0, 0, 0.5f};
    frames(1);
    EXPECT_TRUE(near(screen->pixel(100, 270), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(near(screen->pixel(700, 270), {0.5f, 0, 0, 1}));
}

TEST_F(OffscreenFrameTest, ImagesDrawTheirSpriteTintedWhetherTurnedOrNot) {
    auto* c = canvas("Canvas", 0);
    auto* o = box("Picture", &c->gameObject(), {0, 0}, {200, 100});
    auto* img = o->addComponent<ui::Image>();
    img->setSprite(halves(20, 10, red, blue));  // stretched over 380..580 x 220..320
    frames(1);
    EXPECT_TRUE(near(screen->pixel(430, 270), red));
    EXPECT_TRUE(near(screen->pixel(530, 270), blue));
    EXPECT_TRUE(near(screen->pixel(370, 270), black));
    img->setColor({1, 1, 1, 0.5f});
    frames(1);
    EXPECT_TRUE(near(screen->pixel(430, 270), {0.5f, 0, 0, 1}));
    img->setColor(Color::white());
    o->transform().setLocalRotation(180);  // turned: the halves change sides
    frames(1);
    EXPECT_TRUE(near(screen->pixel(430, 270), blue));
    EXPECT_TRUE(near(screen->pixel(530, 270), red));
}

TEST_F(OffscreenFrameTest, AnImageReachingPastItsMaskAndTheScreenShowsTheRightPartOfItsSprite) {
    auto* c = canvas("Canvas", 0);
    auto* view = box("View", &c->gameObject(), {0, 0}, {400, 100});
    view->addComponent<ui::RectMask>();
    // 3000 wide, its left half red and right half blue, its middle 100 right of the view's centre.
    auto* o = box("Picture", view, {100, 0}, {3000, 200});
    auto* img = o->addComponent<ui::Image>();
    img->setSprite(halves(30, 2, red, blue));
    for (float turn : {0.f, 0.00001f}) {  // a plain copy, and triangles
        SCOPED_TRACE(turn);
        o->transform().setLocalRotation(turn);
        frames(1);
        EXPECT_TRUE(near(screen->pixel(285, 270), red));
        EXPECT_TRUE(near(screen->pixel(520, 270), red)) << "the halves meet at 580";
        if (turn == 0) {
            EXPECT_TRUE(near(screen->pixel(640, 270), blue));
        }
        EXPECT_TRUE(near(screen->pixel(685, 270), black)) << "outside the mask";
        EXPECT_TRUE(near(screen->pixel(275, 270), black)) << "outside the mask";
        EXPECT_TRUE(near(screen->pixel(480, 215), black));
    }
}

TEST_F(OffscreenFrameTest, PlaceholderSpritesDrawAsATintedBox) {
    camera();
    auto* r = eng.createObject("box")->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::load("sprites/none/at/all"));
    ASSERT_TRUE(r->sprite()->isPlaceholder());
    EXPECT_EQ(r->sprite(), Sprite::load("sprites/none/at/all"));  // cached by path
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), r->sprite()->placeholderColor()));
    EXPECT_TRUE(near(screen->pixel(560, 270), black));
}

TEST_F(OffscreenFrameTest, SlicedImageKeepsItsBordersAndSlicedSpriteIsSizedInWorldUnits) {
    auto* c = canvas("Canvas", 0);
    auto* o = box("Sliced", &c->gameObject(), {0, 0}, {200, 100});
    auto* img = o->addComponent<ui::Image>();
    img->setSprite(framed(30, 10));
    img->setType(ui::ImageType::sliced);
    frames(1);
    // Rectangle 380..580 x 220..320: a 10-pixel green frame around red, however it is stretched.
    EXPECT_TRUE(near(screen->pixel(385, 270), green));
    EXPECT_TRUE(near(screen->pixel(395, 270), red));
    EXPECT_TRUE(near(screen->pixel(480, 225), green));
    EXPECT_TRUE(near(screen->pixel(480, 235), red));
    img->setType(ui::ImageType::simple);  // stretched: the frame grows with the rectangle
    frames(1);
    EXPECT_TRUE(near(screen->pixel(395, 270), green));

    o->setActive(false);
    camera();
    auto* s = eng.createObject("bubble")->addComponent<SpriteRenderer>();
    s->setSprite(framed(30, 10));
    s->m_drawMode = SpriteDrawMode::sliced;
    s->setSize({2, 0.46f});
    EXPECT_EQ(s->size(), Vec2(2, 0.46f));
    frames(1);
    EXPECT_TRUE(near(screen->pixel(385, 270), green));  // 2 units wide: 380..580
    EXPECT_TRUE(near(screen->pixel(395, 270), red));
    EXPECT_TRUE(near(screen->pixel(375, 270), black));
}

// A sliced sprite is composed once into an image of the pixels it covers and copied: moved, resized (the
// new size is composed once it holds two frames) and tinted, its frame stays the sprite's borders.
TEST_F(OffscreenFrameTest, ASlicedSpriteKeepsItsBordersWhenMovedResizedAndTinted) {
    camera();
    auto* s = eng.createObject("ground")->addComponent<SpriteRenderer>();
    s->setSprite(framed(30, 10));
    s->m_drawMode = SpriteDrawMode::sliced;
    s->setSize({2, 1});
    frames(1);
    EXPECT_TRUE(near(screen->pixel(385, 270), green));  // 380..580 x 220..320
    EXPECT_TRUE(near(screen->pixel(395, 270), red));
    s->transform().setPosition({0.5f, 0, 0});  // 50 pixels right
    frames(1);
    EXPECT_TRUE(near(screen->pixel(385, 270), black));
    EXPECT_TRUE(near(screen->pixel(435, 270), green));
    EXPECT_TRUE(near(screen->pixel(445, 270), red));
    EXPECT_TRUE(near(screen->pixel(625, 270), green));
    s->setSize({3, 1});  // 380..680
    for (int i = 0; i < 3; ++i) {
        frames(1);
        SCOPED_TRACE(i);
        EXPECT_TRUE(near(screen->pixel(385, 270), green));
        EXPECT_TRUE(near(screen->pixel(395, 270), red));
        EXPECT_TRUE(near(screen->pixel(665, 270), red));
        EXPECT_TRUE(near(screen->pixel(675, 270), green));
        EXPECT_TRUE(near(screen->pixel(530, 225), green));
        EXPECT_TRUE(near(screen->pixel(530, 235), red));
    }
    s->setColor({1, 1, 1, 0.5f});
    frames(1);
    EXPECT_TRUE(near(screen->pixel(395, 270), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(near(screen->pixel(385, 270), {0, 0.5f, 0, 1}));
}

// A large untextured rectangle is copied from an image of its colour rather than filled as triangles:
// the same pixels, blended the same, whether opaque or not, clipped to the screen.
TEST_F(OffscreenFrameTest, LargeFilledRectanglesCoverAndBlendTheirPixels) {
    auto* c = canvas("Canvas", 0);
    auto* under = box("Under", &c->gameObject(), {0, 0}, {2000, 2000})->addComponent<ui::Image>();
    under->setColor(blue);
    auto* over = box("Over", &c->gameObject(), {100, 0}, {300, 200})->addComponent<ui::Image>();
    over->setColor({1, 0, 0, 0.5f});
    frames(1);
    EXPECT_TRUE(near(screen->pixel(0, 0), blue));
    EXPECT_TRUE(near(screen->pixel(959, 539), blue));
    // Over: 430..730 x 170..370.
    EXPECT_TRUE(near(screen->pixel(432, 270), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(near(screen->pixel(727, 172), {0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(near(screen->pixel(427, 270), blue));
    EXPECT_TRUE(near(screen->pixel(733, 270), blue));
    EXPECT_TRUE(near(screen->pixel(580, 167), blue));
    EXPECT_TRUE(near(screen->pixel(580, 373), blue));
    over->setColor(green);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(580, 270), green));
}

TEST_F(OffscreenFrameTest, FilledImagesShowTheirFillAmount) {
    auto* c = canvas("Canvas", 0);
    auto* img = box("Bar", &c->gameObject(), {0, 0}, {200, 100})->addComponent<ui::Image>();
    img->setColor(red);
    img->setType(ui::ImageType::filled);
    img->setFillAmount(0.5f);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(470, 270), red));
    EXPECT_TRUE(near(screen->pixel(490, 270), black));
    img->m_fillOrigin = 1;  // from the right
    frames(1);
    EXPECT_TRUE(near(screen->pixel(470, 270), black));
    EXPECT_TRUE(near(screen->pixel(490, 270), red));
    img->m_fillMethod = ui::FillMethod::radial360;
    img->m_fillOrigin = 2;  // from the top, clockwise: the right half at 0.5
    frames(1);
    EXPECT_TRUE(near(screen->pixel(540, 250), red));
    EXPECT_TRUE(near(screen->pixel(420, 250), black));
    img->setFillAmount(0);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(540, 250), black));
}

TEST_F(OffscreenFrameTest, ChineseAndEnglishTextDrawInTheirColours) {
    auto* c = canvas("Canvas", 0);
    auto* en = box("En", &c->gameObject(), {-200, 0}, {300, 60})->addComponent<ui::Text>();
    en->setText("Hello World");
    en->setFontSize(40);
    en->setColor(Color::white());
    auto* zh = box("Zh", &c->gameObject(), {200, 0}, {300, 60})->addComponent<ui::Text>();
    zh->setText("<color=#DC143C>测试</color>文字");
    zh->setFontSize(40);
    zh->setColor(Color::white());
    frames(1);
    auto white = [](Color p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; };
    auto crimson = [](Color p) { return p.r > 0.7f && p.g < 0.25f && p.b < 0.35f; };
    EXPECT_GT(countPixels(*screen, {130, 240, 300, 60}, white), 200);
    EXPECT_EQ(countPixels(*screen, {130, 240, 300, 60}, crimson), 0);
    EXPECT_GT(countPixels(*screen, {530, 240, 300, 60}, crimson), 200);  // the tagged part
    EXPECT_GT(countPixels(*screen, {530, 240, 300, 60}, white), 200);    // the rest
    EXPECT_EQ(countPixels(*screen, {0, 0, 960, 200}, white), 0);         // nothing strays

    auto* mesh = eng.createObject("Label")->addComponent<TextMesh>();
    GlyphMetrics wide, narrow;
    ASSERT_TRUE(mesh->glyphMetrics(U'测', wide));
    ASSERT_TRUE(mesh->glyphMetrics(U'i', narrow));
    EXPECT_GT(wide.width(), narrow.width());
    EXPECT_GT(wide.height(), 0);
}

TEST_F(OffscreenFrameTest, DarknessLeavesRoundHolesWithASoftRim) {
    camera(Color::white());
    auto* dark = eng.find("Main Camera")->addComponent<DarknessPass>();
    dark->setColor({0, 0, 0, 1});
    dark->setSmoothLength(20);
    std::vector<LightHole> holes(12, LightHole{{100, 100}, 10});
    holes[0] = {{480, 270}, 100};
    dark->setHoles(holes);
    EXPECT_EQ(dark->holes().size(), DarknessPass::kMaxHoles);
    frames(1);
    EXPECT_TRUE(near(screen->pixel(480, 270), Color::white()));
    EXPECT_TRUE(near(screen->pixel(560, 270), Color::white()));
    EXPECT_TRUE(near(screen->pixel(700, 270), black));
    float rim = screen->pixel(590, 270).r;  // 110 px out: half way through the rim
    EXPECT_GT(rim, 0.2f);
    EXPECT_LT(rim, 0.8f);

    // Moved holes are drawn where they are now, and a frame with the same holes draws the same.
    dark->setHoles({{{200, 270}, 100}});
    frames(1);
    EXPECT_TRUE(near(screen->pixel(200, 270), Color::white()));
    EXPECT_TRUE(near(screen->pixel(480, 270), black));
    frames(1);
    EXPECT_TRUE(near(screen->pixel(200, 270), Color::white()));
    EXPECT_TRUE(near(screen->pixel(480, 270), black));
}

// The mask works out only the pixels that holes reach; every pixel is still darknessAt its centre.
TEST_F(OffscreenFrameTest, TheDarknessMaskIsDarknessAtEachPixel) {
    auto* dark = eng.createObject("Dark")->addComponent<DarknessPass>();
    dark->setColor({0.1f, 0.5f, 0.9f, 0.8f});
    const int w = 97, h = 61;
    auto u = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    struct Case {
        float smooth;
        std::vector<LightHole> holes;
    };
    const std::vector<Case> cases = {
        {20, {}},
        {20, {{{40, 30}, 10}, {{55, 35}, 12}, {{0, 0}, 8}, {{96, 60}, 30}, {{500, 30}, 5}, {{-20, -20}, 0}}},
        {0, {{{40, 30}, 10.5f}, {{48, 30}, 3}}},
        {5, {{{48.5f, 30.5f}, 0.3f}}},
    };
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4 + 8);
    for (const Case& c : cases) {
        dark->setSmoothLength(c.smooth);
        dark->setHoles(c.holes);
        dark->fillMask(pixels.data(), w * 4, w, h, static_cast<float>(h));
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = pixels.data() + (y * w + x) * 4;
                const float a = dark->darknessAt({static_cast<float>(x) + 0.5f, static_cast<float>(h) - (y + 0.5f)});
                wrong += p[0] != u(0.1f) || p[1] != u(0.5f) || p[2] != u(0.9f) || p[3] != u(a);
            }
        EXPECT_EQ(wrong, 0) << c.holes.size() << " holes, smoothed over " << c.smooth;
        // In a target that orders its colours blue first, the same mask with red and blue swapped.
        std::vector<uint8_t> swapped(pixels.size());
        dark->fillMask(swapped.data(), w * 4, w, h, static_cast<float>(h), true);
        for (size_t i = 0; i + 3 < static_cast<size_t>(w) * h * 4; i += 4)
            wrong += swapped[i] != pixels[i + 2] || swapped[i + 1] != pixels[i + 1] || swapped[i + 2] != pixels[i] ||
                     swapped[i + 3] != pixels[i + 3];
        EXPECT_EQ(wrong, 0) << "blue first, " << c.holes.size() << " holes";
    }
}
