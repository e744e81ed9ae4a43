// What renderers draw with during the render pass: shapes, sprites (plain, nine-sliced, flipped), text and
// triangle meshes, in a space mapped to screen pixels by the current transform. The renderer system owns
// the painter and sets the transform before asking each renderer to draw: world renderers get their
// object's local space, UI graphics their rectangle's local space. Every call does nothing when the
// back-end draws nothing. Shapes are what placeholders and debug views draw:
//
//   void draw(engine::Painter& p) override {
//       p.fillRect({-0.5f, 0, 1, 2}, {0.8f, 0.2f, 0.2f, 1});   // local units
//       p.strokeCircle({0, 2.2f}, 0.2f, engine::Color::white());
//       p.fillSector({0, 0}, 1, 50, 80, {1, 0, 0, 0.4f});           // 80 degrees about +y
//       p.line({0, 0}, {1, 1}, engine::Color::black(), 2);       // 2 pixels wide
//       p.text("idle", {0, -0.3f}, 0.2f, engine::Color::white());
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

class Sprite;
class TextureCache;
struct TextLayout;

struct Vertex {
    Vec2 position;  // in the current space
    Vec2 uv;        // 0..1 over the texture, v down from the top
    Color color;
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, int width, int height, TextureCache* textures);

    bool drawing() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    void setTransform(const Affine& toScreen) { transform_ = toScreen; }
    const Affine& transform() const { return transform_; }
    // Draws only inside the screen rectangle (pixels, y up); null draws everywhere.
    void setClip(const Rect* screen);
    // Every pixel of the target in the colour, whatever the clip and the blending (the start of a frame).
    void clear(Color c);

    void fillRect(const Rect& r, Color c);
    void strokeRect(const Rect& r, Color c, float widthPixels = 1);
    void fillCircle(Vec2 centre, float radius, Color c);
    void strokeCircle(Vec2 centre, float radius, Color c, float widthPixels = 1);
    // A slice of a disc from fromDegrees (0 along +x) counterclockwise over sweepDegrees (up to 360, a
    // whole disc); nothing for a sweep or radius of 0 or less. strokeArc draws its round edge only.
    void fillSector(Vec2 centre, float radius, float fromDegrees, float sweepDegrees, Color c);
    void strokeArc(Vec2 centre, float radius, float fromDegrees, float sweepDegrees, Color c, float widthPixels = 1);
    void line(Vec2 a, Vec2 b, Color c, float widthPixels = 1);
    // One line of text centred on a point; height is the font size in the current space's units.
    void text(std::string_view text, Vec2 centre, float height, Color c);

    // A sprite stretched over the rectangle (placeholders draw as a box in their colour).
    void sprite(const Sprite& s, const Rect& dest, Color tint, bool flipX = false, bool flipY = false);
    // Nine slices: the corners keep the sprite's borders, scaled by borderScale (space units per pixel).
    void slicedSprite(const Sprite& s, const Rect& dest, Color tint, float borderScale);
    // The nine-slice geometry of slicedSprite, for graphics that build their own meshes.
    static void slicedMesh(const Sprite& s, const Rect& dest, Color tint, float borderScale,
                           std::vector<Vertex>& vertices, std::vector<int>& indices);
    // A triangle list; null sprite: untextured.
    void mesh(const Sprite* s, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // Laid-out text; topLeft is the corner of its first line, pxScale the space units per font pixel,
    // align 0 left, 1 centre, 2 right within boxWidth (space units).
    void textLayout(const TextLayout& layout, Vec2 topLeft, int fontSize, float pxScale, int align, float boxWidth,
                    float alpha = 1, FontStyle style = FontStyle::normal);

    // An image over the whole screen, filled by the caller as rows from the top and stretched to the
    // screen; key names the caller, whose image memory is kept between frames. Its pixels are in the
    // target's order of colours: red, green, blue and alpha bytes, or blue, green, red and alpha when
    // `bgra` is passed to the fill.
    using OverlayFill = std::function<void(uint8_t* pixels, int pitch, bool bgra)>;
    void overlay(const void* key, int width, int height, const OverlayFill& fill);
    // The same, filled only when its image is new or was last filled with another stamp: a caller whose
    // picture has not changed passes the same stamp and pays for the copy to the screen alone.
    void overlay(const void* key, int width, int height, uint64_t stamp, const OverlayFill& fill);

    // The texture of a sprite for this target (null for placeholders or when not drawing); scale is the
    // screen pixels per sprite pixel it is drawn at, which picks the image of a vector sprite.
    SDL_Texture* texture(const Sprite& s, float scale) const;

private:
    void emit(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // The whole texture over the rectangle of the current space as a plain copy, when the space is not
    // turned (false then, and nothing is drawn): on the software target far cheaper than two triangles.
    bool copy(SDL_Texture* texture, const Rect& dest, Color tint, bool flipX, bool flipY);
    // The whole texture over a rectangle of target pixels (top down), flipped as asked.
    void copyPixels(SDL_Texture* texture, const SDL_Rect& to, Color tint, bool flipX, bool flipY);
    template <typename Copy>
    void tinted(SDL_Texture* texture, Color tint, const Copy& copy);
    void quadScreen(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col);
    // An untextured quad of one colour that is an axis-aligned rectangle of many pixels is copied from
    // an image of its colour: SDL's software target blends such a copy several times faster than it fills
    // triangles. False when the quad is no such rectangle (it is then drawn as triangles).
    bool fillLarge(const std::vector<SDL_Vertex>& vertices);
    static constexpr int kLargeFillPixels = 128 * 128;

    SDL_Renderer* renderer_;
    int width_, height_;
    struct PixelRect {
        int x, y, w, h;
    };
    PixelRect clip_;  // the clip rectangle in target pixels, top down; the whole target when none is set
    TextureCache* textures_;
    Affine transform_;
};

}  // namespace engine
