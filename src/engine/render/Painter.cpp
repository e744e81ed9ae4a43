#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
SDL_Color sdlColor(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}
constexpr int kCircleSegments = 40;

// An image drawn once for a tint at full strength is drawn in the tint and copied as it is: SDL's software
// target copies a tinted image through its slow general loop. A tint that lets the image through in part
// stays the copy's (the image is drawn white), so that fades share one image.
bool inTint(Color tint) { return sdlColor(tint).a == 255; }
uint32_t drawnIn(Color tint) {
    if (!inTint(tint)) return TextureCache::kWhite;
    const SDL_Color c = sdlColor(tint);
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Screen pixels per sprite pixel of a mesh: where it shows the sprite least stretched (a sliced mesh's
// corners), and along the more stretched axis there. 1 when no triangle maps the sprite.
float meshScale(const Sprite& s, const Affine& toScreen, const std::vector<Vertex>& v, const std::vector<int>& idx) {
    const Vec2 px{static_cast<float>(s.width()), static_cast<float>(s.height())};
    const size_t n = idx.empty() ? v.size() : idx.size();
    auto at = [&](size_t i) -> const Vertex& { return v[idx.empty() ? i : static_cast<size_t>(idx[i])]; };
    float best = 0;
    for (size_t i = 0; i + 2 < n; i += 3) {
        const Vertex &a = at(i), &b = at(i + 1), &c = at(i + 2);
        Vec2 e1 = toScreen.applyVector(b.position - a.position), e2 = toScreen.applyVector(c.position - a.position);
        Vec2 f1{(b.uv.x - a.uv.x) * px.x, (b.uv.y - a.uv.y) * px.y},
            f2{(c.uv.x - a.uv.x) * px.x, (c.uv.y - a.uv.y) * px.y};
        float det = f1.x * f2.y - f1.y * f2.x;
        if (std::abs(det) < 1e-6f) continue;
        // The screen vectors of one sprite pixel along u and along v.
        Vec2 du = (e1 * f2.y - e2 * f1.y) * (1 / det), dv = (e2 * f1.x - e1 * f2.x) * (1 / det);
        float stretch = std::max(du.length(), dv.length());
        if (best == 0 || stretch < best) best = stretch;
    }
    return best > 0 ? best : 1;
}
// SDL's software renderer reads past its target when a textured triangle reaches beyond the clip
// rectangle (or the target), and may crash; an axis-aligned textured quad, as every UI image and sprite
// is, is cut to the clip rectangle here, its texture coordinates following. False when nothing is left.
// Other shapes pass unchanged.
bool clipQuad(std::vector<SDL_Vertex>& v, float cx0, float cy0, float cx1, float cy1) {
    if (v.size() != 4) return true;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return true;
    if (x0 >= cx0 && x1 <= cx1 && y0 >= cy0 && y1 <= cy1) return true;
    // Texture coordinates at the quad's edges: u along x and v along y only, else it is no plain quad.
    constexpr float eps = 1e-2f;  // pixels
    std::optional<float> uLeft, uRight, vTop, vBottom;
    for (const SDL_Vertex& p : v) {
        const bool left = std::abs(p.position.x - x0) < eps, right = std::abs(p.position.x - x1) < eps;
        const bool top = std::abs(p.position.y - y0) < eps, bottom = std::abs(p.position.y - y1) < eps;
        if ((!left && !right) || (!top && !bottom)) return true;
        auto same = [](std::optional<float>& slot, float value) {
            if (slot && std::abs(*slot - value) > 1e-4f) return false;
            slot = value;
            return true;
        };
        if (!same(left ? uLeft : uRight, p.tex_coord.x) || !same(top ? vTop : vBottom, p.tex_coord.y)) return true;
    }
    if (!uLeft || !uRight || !vTop || !vBottom) return true;
    const float nx0 = std::max(x0, cx0), nx1 = std::min(x1, cx1), ny0 = std::max(y0, cy0), ny1 = std::min(y1, cy1);
    if (nx0 >= nx1 || ny0 >= ny1) return false;
    for (SDL_Vertex& p : v) {
        const bool left = std::abs(p.position.x - x0) < eps, top = std::abs(p.position.y - y0) < eps;
        p.position.x = left ? nx0 : nx1;
        p.position.y = top ? ny0 : ny1;
        p.tex_coord.x = *uLeft + (*uRight - *uLeft) * (p.position.x - x0) / (x1 - x0);
        p.tex_coord.y = *vTop + (*vBottom - *vTop) * (p.position.y - y0) / (y1 - y0);
    }
    return true;
}

// The target pixels (top down, rounded) a rectangle covers through the transform when it is not turned,
// and whether it comes out flipped; none when turned, empty or larger than an image may be. `asTriangles`:
// the pixels two triangles over it fill on SDL's software target, which takes its corners down to whole
// pixels (the plain rounding gives an edge past a pixel's centre to the next pixel).
struct PixelCover {
    SDL_Rect to;
    bool flipX, flipY;
};
std::optional<PixelCover> pixelCover(const Affine& transform, int targetHeight, const Rect& dest,
                                     int maxSide = TextureCache::kMaxVectorSide, bool asTriangles = false) {
    if (transform.b != 0 || transform.c != 0) return std::nullopt;
    const Vec2 p0 = transform.apply(dest.min()), p1 = transform.apply(dest.max());
    auto edge = [asTriangles](float v) { return asTriangles ? std::floor(v) : std::round(v); };
    const float x0 = edge(std::min(p0.x, p1.x)), x1 = edge(std::max(p0.x, p1.x));
    const float y0 = edge(static_cast<float>(targetHeight) - std::max(p0.y, p1.y));
    const float y1 = edge(static_cast<float>(targetHeight) - std::min(p0.y, p1.y));
    const float w = x1 - x0, h = y1 - y0;
    if (!(w >= 1 && h >= 1 && w <= static_cast<float>(maxSide) && h <= static_cast<float>(maxSide)))
        return std::nullopt;
    return PixelCover{{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(w), static_cast<int>(h)},
                      p1.x < p0.x,
                      p1.y < p0.y};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, int width, int height, TextureCache* textures)
    : renderer_(renderer), width_(width), height_(height), clip_{0, 0, width, height}, textures_(textures) {}

void Painter::setClip(const Rect* screen) {
    if (!renderer_) return;
    if (!screen) {
        clip_ = {0, 0, width_, height_};
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(screen->x)), static_cast<int>(std::floor(height_ - screen->max().y)),
               static_cast<int>(std::ceil(screen->width)), static_cast<int>(std::ceil(screen->height))};
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // clipped away entirely
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    clip_ = {x0, y0, std::max(std::min(r.x + r.w, width_) - x0, 0), std::max(std::min(r.y + r.h, height_) - y0, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::clear(Color c) {
    if (!renderer_) return;
    SDL_Color col = sdlColor(c);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderClear(renderer_);
}

SDL_Texture* Painter::texture(const Sprite& s, float scale) const {
    return renderer_ && textures_ ? textures_->sprite(s, scale) : nullptr;
}

void Painter::emit(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (!renderer_ || vertices.empty()) return;
    std::vector<SDL_Vertex> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vec2 p = transform_.apply(vertices[i].position);
        out[i] = {{p.x, static_cast<float>(height_) - p.y},
                  sdlColor(vertices[i].color),
                  {vertices[i].uv.x, vertices[i].uv.y}};
    }
    if (texture && indices.size() == 6 &&
        !clipQuad(out, static_cast<float>(clip_.x), static_cast<float>(clip_.y), static_cast<float>(clip_.x + clip_.w),
                  static_cast<float>(clip_.y + clip_.h)))
        return;
    if (!texture && indices.size() == 6 && fillLarge(out)) return;
    SDL_RenderGeometry(renderer_, texture, out.data(), static_cast<int>(out.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

bool Painter::fillLarge(const std::vector<SDL_Vertex>& v) {
    if (v.size() != 4 || !textures_) return false;
    const SDL_Color c = v[0].color;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return false;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    // An axis-aligned rectangle: every corner on two of its edges, no two corners alike.
    constexpr float eps = 1e-2f;  // pixels
    int corners = 0;
    for (const SDL_Vertex& p : v) {
        const bool left = std::abs(p.position.x - x0) < eps, right = std::abs(p.position.x - x1) < eps;
        const bool top = std::abs(p.position.y - y0) < eps, bottom = std::abs(p.position.y - y1) < eps;
        if ((left == right) || (top == bottom)) return false;
        corners |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
    }
    if (corners != 0xf) return false;
    // Triangles fill the pixels whose centres they cover: the rounded edges, cut to the clip rectangle.
    const int px0 = std::max(static_cast<int>(std::lround(x0)), clip_.x);
    const int px1 = std::min(static_cast<int>(std::lround(x1)), clip_.x + clip_.w);
    const int py0 = std::max(static_cast<int>(std::lround(y0)), clip_.y);
    const int py1 = std::min(static_cast<int>(std::lround(y1)), clip_.y + clip_.h);
    if (px1 <= px0 || py1 <= py0) return true;
    const int w = px1 - px0, h = py1 - py0;
    if (w * h < kLargeFillPixels || c.a == 0) return c.a == 0;
    SDL_Texture* t = textures_->solid(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b, w, h);
    if (!t) return false;
    const SDL_Rect from{0, 0, w, h}, to{px0, py0, w, h};
    SDL_SetTextureAlphaMod(t, c.a);
    if (c.a == 255) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, t, &from, &to);
    if (c.a == 255) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void Painter::fillRect(const Rect& r, Color c) {
    emit(nullptr, {{r.min(), {}, c}, {{r.max().x, r.y}, {}, c}, {r.max(), {}, c}, {{r.x, r.max().y}, {}, c}},
         {0, 1, 2, 2, 3, 0});
}

void Painter::quadScreen(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color col) {
    Affine keep = transform_;
    transform_ = {};
    emit(nullptr, {{a, {}, col}, {b, {}, col}, {c, {}, col}, {d, {}, col}}, {0, 1, 2, 2, 3, 0});
    transform_ = keep;
}

void Painter::line(Vec2 a, Vec2 b, Color c, float widthPixels) {
    if (!renderer_) return;
    Vec2 sa = transform_.apply(a), sb = transform_.apply(b);
    Vec2 dir = (sb - sa).normalized();
    if (dir.sqrLength() == 0) dir = {1, 0};
    Vec2 n = Vec2{-dir.y, dir.x} * (widthPixels / 2);
    quadScreen(sa + n, sb + n, sb - n, sa - n, c);
}

void Painter::strokeRect(const Rect& r, Color c, float widthPixels) {
    Vec2 p[4] = {r.min(), {r.max().x, r.y}, r.max(), {r.x, r.max().y}};
    for (int i = 0; i < 4; ++i) line(p[i], p[(i + 1) % 4], c, widthPixels);
}

void Painter::fillCircle(Vec2 centre, float radius, Color c) { fillSector(centre, radius, 0, 360, c); }

void Painter::strokeCircle(Vec2 centre, float radius, Color c, float widthPixels) {
    strokeArc(centre, radius, 0, 360, c, widthPixels);
}

namespace {
// The points of an arc, as many as a whole circle's segments would give that part of it (one at least).
std::vector<Vec2> arcPoints(Vec2 centre, float radius, float fromDegrees, float sweepDegrees) {
    const float sweep = std::min(sweepDegrees, 360.0f);
    const int segments = std::max(1, static_cast<int>(std::ceil(kCircleSegments * sweep / 360.0f)));
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float a = (fromDegrees + sweep * static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}
}  // namespace

void Painter::fillSector(Vec2 centre, float radius, float fromDegrees, float sweepDegrees, Color c) {
    if (!(sweepDegrees > 0) || !(radius > 0)) return;
    std::vector<Vertex> v{{centre, {}, c}};
    std::vector<int> idx;
    for (Vec2 p : arcPoints(centre, radius, fromDegrees, sweepDegrees)) {
        v.push_back({p, {}, c});
        const int i = static_cast<int>(v.size()) - 1;
        if (i > 1) idx.insert(idx.end(), {0, i - 1, i});
    }
    emit(nullptr, v, idx);
}

void Painter::strokeArc(Vec2 centre, float radius, float fromDegrees, float sweepDegrees, Color c, float widthPixels) {
    if (!(sweepDegrees > 0) || !(radius > 0)) return;
    const std::vector<Vec2> points = arcPoints(centre, radius, fromDegrees, sweepDegrees);
    for (size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i], c, widthPixels);
}

void Painter::text(std::string_view str, Vec2 centre, float height, Color c) {
    if (!renderer_) return;
    constexpr int kSize = 32;  // drawn at this size and scaled to the height asked for
    TextLayout layout = TextLayout::build(str, kSize, 0, false, c);
    float scale = height / kSize;
    textLayout(layout, {centre.x - layout.width * scale / 2, centre.y + layout.height * scale / 2}, kSize, scale, 0,
               layout.width * scale);
}

void Painter::sprite(const Sprite& s, const Rect& dest, Color tint, bool flipX, bool flipY) {
    if (!renderer_) return;
    if (sdlColor(tint).a == 0) return;  // blending it would change no pixel
    // A vector sprite not turned is drawn from an image of the very pixels it covers, copied as it is.
    if (s.isVector() && textures_)
        if (const std::optional<PixelCover> px = pixelCover(transform_, height_, dest))
            if (SDL_Texture* exact = textures_->vectorAt(s, px->to.w, px->to.h, drawnIn(tint))) {
                copyPixels(exact, px->to, inTint(tint) ? Color::white() : tint, flipX != px->flipX, flipY != px->flipY);
                return;
            }
    SDL_Texture* t =
        texture(s, std::max(transform_.applyVector({dest.width, 0}).length() / static_cast<float>(s.width()),
                            transform_.applyVector({0, dest.height}).length() / static_cast<float>(s.height())));
    if (!t && !s.isPlaceholder()) return;
    if (!t) {
        Color pc = s.placeholderColor();
        fillRect(dest, {pc.r * tint.r, pc.g * tint.g, pc.b * tint.b, pc.a * tint.a});
        strokeRect(dest, {0, 0, 0, 0.6f * tint.a});
        return;
    }
    if (copy(t, dest, tint, flipX, flipY)) return;
    float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = flipY ? 0.f : 1.f, v1 = 1 - v0;  // v0: bottom edge
    emit(t,
         {{dest.min(), {u0, v0}, tint},
          {{dest.max().x, dest.y}, {u1, v0}, tint},
          {dest.max(), {u1, v1}, tint},
          {{dest.x, dest.max().y}, {u0, v1}, tint}},
         {0, 1, 2, 2, 3, 0});
}

// Runs the copy with the texture tinted; an opaque image copied at full strength covers what is below
// whether blended or not, and is copied without blending.
template <typename Copy>
void Painter::tinted(SDL_Texture* t, Color tint, const Copy& copy) {
    const SDL_Color col = sdlColor(tint);
    const bool tinted = col.r != 255 || col.g != 255 || col.b != 255 || col.a != 255;
    const bool plain = col.a == 255 && textures_ && textures_->isOpaque(t);
    if (tinted) {
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
    }
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    copy();
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (tinted) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
}

namespace {
SDL_RendererFlip flipOf(bool x, bool y) {
    return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) | (y ? SDL_FLIP_VERTICAL : 0));
}
}  // namespace

void Painter::copyPixels(SDL_Texture* t, const SDL_Rect& to, Color tint, bool flipX, bool flipY) {
    tinted(t, tint, [&] {
        if (flipX || flipY)
            SDL_RenderCopyEx(renderer_, t, nullptr, &to, 0, nullptr, flipOf(flipX, flipY));
        else
            SDL_RenderCopy(renderer_, t, nullptr, &to);
    });
}

bool Painter::copy(SDL_Texture* t, const Rect& dest, Color tint, bool flipX, bool flipY) {
    if (transform_.b != 0 || transform_.c != 0) return false;
    Vec2 p0 = transform_.apply(dest.min()), p1 = transform_.apply(dest.max());
    bool fx = flipX != (p1.x < p0.x), fy = flipY != (p1.y < p0.y);
    SDL_FRect dst{std::min(p0.x, p1.x), static_cast<float>(height_) - std::max(p0.y, p1.y), std::abs(p1.x - p0.x),
                  std::abs(p1.y - p0.y)};
    tinted(t, tint, [&] {
        if (fx || fy)
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, 0, nullptr, flipOf(fx, fy));
        else
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    });
    return true;
}

void Painter::slicedSprite(const Sprite& s, const Rect& dest, Color tint, float borderScale) {
    if (s.isPlaceholder() || s.border() == Border{}) {
        sprite(s, dest, tint);
        return;
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    slicedMesh(s, dest, Color::white(), borderScale, v, idx);
    SDL_Texture* t = renderer_ ? texture(s, meshScale(s, transform_, v, idx)) : nullptr;
    // Not turned nor flipped, and as wide in screen pixels per unit along both axes: the nine parts are
    // composed once into an image of the pixels they cover, and that image is copied.
    const float sx = transform_.a, sy = transform_.d;
    // Of any size here (a map's ground is larger than the screen): the cache refuses what it cannot hold.
    const std::optional<PixelCover> px = pixelCover(transform_, height_, dest, std::numeric_limits<int>::max(), true);
    if (t && px && !px->flipX && !px->flipY && sx > 0 && std::abs(sx - sy) <= 1e-4f * sx) {
        const float scale = borderScale * sx;  // screen pixels per sprite pixel of the borders
        const int edges = static_cast<int>(std::lround(scale * 4096));
        const uint32_t rgb = drawnIn(tint);
        const SDL_Color drawn{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                              255};
        std::vector<Vertex> local;
        std::vector<int> localIdx;
        const Rect image{0, 0, static_cast<float>(px->to.w), static_cast<float>(px->to.h)};
        slicedMesh(s, image, Color::white(), scale, local, localIdx);
        // Within the borders (the mesh's inner corners are its vertices 5 and 10), in whole pixels top down.
        const int inX0 = static_cast<int>(std::ceil(local[5].position.x)),
                  inX1 = static_cast<int>(std::floor(local[10].position.x));
        const int inY0 = static_cast<int>(std::ceil(image.height - local[10].position.y)),
                  inY1 = static_cast<int>(std::floor(image.height - local[5].position.y));
        const SDL_Rect inside{inX0, inY0, inX1 - inX0, inY1 - inY0};
        SDL_Texture* whole = textures_->composed(s, t, px->to.w, px->to.h, edges, rgb, inside, [&] {
            std::vector<SDL_Vertex> out(local.size());
            for (size_t i = 0; i < local.size(); ++i)
                out[i] = {
                    {local[i].position.x, image.height - local[i].position.y}, drawn, {local[i].uv.x, local[i].uv.y}};
            SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), localIdx.data(),
                               static_cast<int>(localIdx.size()));
        });
        if (whole) {
            // Only the part within the clip rectangle (a map's ground reaches far beyond the screen).
            SDL_Rect shown;
            const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
            if (!SDL_IntersectRect(&px->to, &clip, &shown)) return;
            auto copyPart = [&](const SDL_Rect& to) {
                if (to.w <= 0 || to.h <= 0) return;
                const SDL_Rect from{to.x - px->to.x, to.y - px->to.y, to.w, to.h};
                SDL_RenderCopy(renderer_, whole, &from, &to);
            };
            // The opaque part within the borders is copied without blending (it covers what is below either
            // way), the rest blended: on a map's ground, most of the screen is the one and only its rim the
            // other.
            SDL_Rect solid = textures_->opaquePart(whole);
            solid.x += px->to.x;
            solid.y += px->to.y;
            if (!inTint(tint) || textures_->isOpaque(whole) || !SDL_IntersectRect(&shown, &solid, &solid)) {
                tinted(whole, inTint(tint) ? Color::white() : tint, [&] { copyPart(shown); });
                return;
            }
            SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_NONE);
            copyPart(solid);
            SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_BLEND);
            copyPart({shown.x, shown.y, shown.w, solid.y - shown.y});                                // above
            copyPart({shown.x, solid.y + solid.h, shown.w, shown.y + shown.h - solid.y - solid.h});  // below
            copyPart({shown.x, solid.y, solid.x - shown.x, solid.h});                                // left
            copyPart({solid.x + solid.w, solid.y, shown.x + shown.w - solid.x - solid.w, solid.h});  // right
            return;
        }
    }
    for (Vertex& vertex : v) vertex.color = tint;
    mesh(&s, v, idx);
}

void Painter::slicedMesh(const Sprite& s, const Rect& dest, Color tint, float borderScale, std::vector<Vertex>& v,
                         std::vector<int>& idx) {
    Border b = s.border();
    // Borders never overlap: when the rectangle is smaller than both borders, they shrink together.
    float l = static_cast<float>(b.left) * borderScale, r = static_cast<float>(b.right) * borderScale;
    float bo = static_cast<float>(b.bottom) * borderScale, to = static_cast<float>(b.top) * borderScale;
    if (l + r > dest.width && l + r > 0) {
        float k = dest.width / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + to > dest.height && bo + to > 0) {
        float k = dest.height / (bo + to);
        bo *= k;
        to *= k;
    }
    float xs[4] = {dest.x, dest.x + l, dest.max().x - r, dest.max().x};
    float ys[4] = {dest.y, dest.y + bo, dest.max().y - to, dest.max().y};
    float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    float us[4] = {0, b.left / w, 1 - b.right / w, 1};
    float vs[4] = {1, 1 - b.bottom / h, b.top / h, 0};
    int base = static_cast<int>(v.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v.push_back({{xs[i], ys[j]}, {us[i], vs[j]}, tint});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = base + j * 4 + i;
            idx.insert(idx.end(), {a, a + 1, a + 5, a + 5, a + 4, a});
        }
}

void Painter::mesh(const Sprite* s, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    SDL_Texture* t = s && renderer_ ? texture(*s, meshScale(*s, transform_, vertices, indices)) : nullptr;
    if (s && !t && !s->isPlaceholder()) return;  // not drawing, or an image the target could not take
    if (s && !t) {
        std::vector<Vertex> tinted = vertices;
        Color pc = s->placeholderColor();
        for (auto& v : tinted) v.color = {v.color.r * pc.r, v.color.g * pc.g, v.color.b * pc.b, v.color.a};
        emit(nullptr, tinted, indices);
        return;
    }
    emit(t, vertices, indices);
}

namespace {
// Fills a streaming texture; false when it cannot be written.
bool fillTexture(SDL_Texture* t, const Painter::OverlayFill& fill) {
    uint32_t format = 0;
    void* pixels;
    int pitch;
    if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0)
        return false;
    fill(static_cast<uint8_t*>(pixels), pitch, format == SDL_PIXELFORMAT_BGRA32);
    SDL_UnlockTexture(t);
    return true;
}
}  // namespace

void Painter::overlay(const void* key, int width, int height, const OverlayFill& fill) {
    if (!renderer_ || !textures_) return;
    SDL_Texture* t = textures_->streaming(key, width, height);
    if (!t || !fillTexture(t, fill)) return;
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
}

void Painter::overlay(const void* key, int width, int height, uint64_t stamp, const OverlayFill& fill) {
    if (!renderer_ || !textures_) return;
    bool stale = true;
    SDL_Texture* t = textures_->streaming(key, width, height, stamp, stale);
    if (!t || (stale && !fillTexture(t, fill))) return;
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
}

void Painter::textLayout(const TextLayout& layout, Vec2 topLeft, int fontSize, float pxScale, int align, float boxWidth,
                         float alpha, FontStyle style) {
    if (!renderer_ || !textures_) return;
    float y = topLeft.y;
    for (const TextLine& line : layout.lines) {
        float lineX = topLeft.x + (align == 1   ? (boxWidth - line.width * pxScale) / 2
                                   : align == 2 ? boxWidth - line.width * pxScale
                                                : 0);
        for (const TextRun& run : line.runs) {
            int w = 0, h = 0;
            SDL_Texture* t = textures_->text(run.text, fontSize, style, w, h);
            if (!t) continue;
            float x0 = lineX + run.x * pxScale, x1 = x0 + static_cast<float>(w) * pxScale;
            float y1 = y, y0 = y - static_cast<float>(h) * pxScale;
            Color c{run.color.r, run.color.g, run.color.b, run.color.a * alpha};
            if (copy(t, {x0, y0, x1 - x0, y1 - y0}, c, false, false)) continue;
            emit(t, {{{x0, y0}, {0, 1}, c}, {{x1, y0}, {1, 1}, c}, {{x1, y1}, {1, 0}, c}, {{x0, y1}, {0, 0}, c}},
                 {0, 1, 2, 2, 3, 0});
        }
        y -= layout.lineHeight * pxScale;
    }
}

}  // namespace engine
