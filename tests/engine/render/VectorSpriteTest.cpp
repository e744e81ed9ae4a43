// Vector sprites: an SVG file loads at the size its root element gives, draws sharp at the size it is
// shown at (plain and nine-sliced), keeps one image per step of scale within a memory budget, and a file
// that cannot be read is refused whole with a log line and drawn as a placeholder. Drawings are kept in
// the cache folder for the next time, and a kept file that is not whole is refused and drawn anew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/render/VectorArtCache.h"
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

// Drawings kept in the cache folder: a later load takes the kept pixels instead of drawing the file,
// and a kept file that is not whole, or is another drawing's, is refused with a log line and drawn anew.
class VectorArtCacheTest : public testing_support::TempContentTest {
protected:
    const std::filesystem::path kept = root / "cache";
    VectorArtCacheTest() { VectorArtCache::setFolder(kept); }
    ~VectorArtCacheTest() override { VectorArtCache::setFolder({}); }

    static std::vector<uint8_t> pixelsOf(SDL_Surface* s) {
        std::vector<uint8_t> out;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            out.insert(out.end(), row, row + rgba->w * 4);
        }
        SDL_FreeSurface(rgba);
        return out;
    }
};

TEST_F(VectorArtCacheTest, ADrawingIsKeptAndTakenFromTheFileTheNextTime) {
    write("sprites/x.svg", R"(<svg width="20" height="10">)" + kDisc);
    SpritePtr s = Sprite::load("sprites/x");
    ASSERT_TRUE(s->isVector());
    SDL_Surface* drawn = s->rasterise(40, 40);  // the image's proportions: 40 x 20
    ASSERT_NE(drawn, nullptr);
    const uint64_t key = VectorArtCache::keyOf(R"(<svg width="20" height="10">)" + kDisc);
    const auto file = kept / VectorArtCache::fileName(key, 40, 40);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(kept / VectorArtCache::fileName(key, 1, 1))) << "the check at load";

    // The kept pixels are what a second drawing gives, and they are what it reads: a file with other
    // (whole) pixels is taken as it is.
    SDL_Surface* again = s->rasterise(40, 40);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, drawn->w);
    EXPECT_EQ(again->h, drawn->h);
    EXPECT_EQ(pixelsOf(again), pixelsOf(drawn));
    std::vector<uint8_t> white(static_cast<size_t>(drawn->w) * static_cast<size_t>(drawn->h) * 4, 255);
    ASSERT_TRUE(files::writeBytes(file, VectorArtCache::encode(key, drawn->w, drawn->h, white)));
    SDL_Surface* fromFile = s->rasterise(40, 40);
    EXPECT_EQ(pixelsOf(fromFile), white);
    EXPECT_EQ(cap.count(log::Level::warning), 0);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(again);
    SDL_FreeSurface(fromFile);
}

TEST_F(VectorArtCacheTest, AKeptFileThatIsNotWholeOrNotTheOneAskedForIsRefused) {
    const std::vector<uint8_t> rgba(4 * 3 * 4, 7);
    const std::vector<uint8_t> good = VectorArtCache::encode(42, 4, 3, rgba);
    std::string error;
    auto whole = VectorArtCache::parse(good, 42, 4, 3, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->rgba, rgba);
    EXPECT_TRUE(VectorArtCache::parse(good, 42, 4, 8, error)) << "asked for taller: the proportions kept";

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        uint64_t key = 42;
        int width = 4, height = 3;
    };
    const std::vector<Case> cases = {
        {"a pixel flipped", [](auto& b) { b.back() ^= 1; }},
        {"cut short", [](auto& b) { b.pop_back(); }},
        {"a byte more", [](auto& b) { b.push_back(0); }},
        {"another version", [](auto& b) { b[4] = 2; }},
        {"not the magic", [](auto& b) { b[0] = 'X'; }},
        {"only the magic", [](auto& b) { b.resize(4); }},
        {"a size of zero", [](auto& b) { b[20] = b[21] = 0; }},
        {"another image's", [](auto&) {}, 43},
        {"larger than asked", [](auto&) {}, 42, 2, 3},
        {"asked too large", [](auto&) {}, 42, VectorArtCache::kMaxSide + 1, 3},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        error.clear();
        EXPECT_FALSE(VectorArtCache::parse(bytes, c.key, c.width, c.height, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }

    // A damaged file on disk: refused with a line, drawn again and written anew.
    write("sprites/x.svg", R"(<svg width="10" height="10">)" + kDisc);
    SpritePtr s = Sprite::load("sprites/x");
    const uint64_t key = VectorArtCache::keyOf(R"(<svg width="10" height="10">)" + kDisc);
    SDL_Surface* drawn = s->rasterise(10, 10);
    ASSERT_NE(drawn, nullptr);
    const auto file = kept / VectorArtCache::fileName(key, 10, 10);
    auto bytes = *files::readBytes(file);
    bytes[40] ^= 0xff;
    ASSERT_TRUE(files::writeBytes(file, bytes));
    SDL_Surface* redrawn = s->rasterise(10, 10);
    EXPECT_EQ(pixelsOf(redrawn), pixelsOf(drawn));
    bool told = false;
    for (const auto& line : cap.lines())
        told = told || (line.level == log::Level::warning && line.text.find("refused") != std::string::npos &&
                        line.text.find("checksum") != std::string::npos);
    EXPECT_TRUE(told);
    EXPECT_TRUE(VectorArtCache::parse(*files::readBytes(file), key, 10, 10, error)) << "written anew";
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(redrawn);
}
