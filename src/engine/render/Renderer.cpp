#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DarknessPass.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

Affine Affine::of(const Transform& t) {
    Transform::Pose at = t.worldPose();
    return trs(at.position.xy(), at.rotation, {at.scale.x, at.scale.y});
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend) : engine_(&engine) {
    setBackend(std::move(backend));
}

Renderer* Renderer::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<Renderer>() : nullptr;
}

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    textures_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
    if (backend_->renderer()) textures_ = std::make_unique<TextureCache>(backend_->renderer());
}

void Renderer::addCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Renderer::removeCamera(Camera* c) { std::erase(cameras_, c); }

// A renderer knows its place in the list, so that joining and leaving cost the same however many there
// are: one that leaves leaves a hole, which the next sort closes.
void Renderer::addWorldRenderer(WorldRenderer* r) {
    if (r->listed_ != WorldRenderer::kUnlisted) return;
    // Frames that draw nothing (headless) sort nothing: the holes are closed here once they are half the list.
    if (holes_ > 16 && holes_ * 2 > worldRenderers_.size()) closeHoles();
    r->sequence_ = nextSequence_++;
    r->listed_ = worldRenderers_.size();
    worldRenderers_.push_back(r);
}
void Renderer::removeWorldRenderer(WorldRenderer* r) {
    if (r->listed_ == WorldRenderer::kUnlisted || r->listed_ >= worldRenderers_.size() ||
        worldRenderers_[r->listed_] != r)
        return;
    worldRenderers_[r->listed_] = nullptr;
    r->listed_ = WorldRenderer::kUnlisted;
    ++holes_;
}

Renderer::~Renderer() {
    for (WorldRenderer* r : worldRenderers_)
        if (r) r->listed_ = WorldRenderer::kUnlisted;
}

void Renderer::closeHoles() {
    std::erase(worldRenderers_, nullptr);
    holes_ = 0;
    for (size_t i = 0; i < worldRenderers_.size(); ++i) worldRenderers_[i]->listed_ = i;
}

void Renderer::sortWorldRenderers() {
    if (holes_ > 0) closeHoles();
    sortKeys_.clear();
    for (WorldRenderer* r : worldRenderers_)
        sortKeys_.push_back({r->sortingLayerIndex(), r->m_sortingOrder, r->sequence_, r});
    // Sequences differ, so this is a total order: the result is that of a stable sort by layer and order.
    auto before = [](const SortKey& a, const SortKey& b) {
        return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
    };
    if (std::is_sorted(sortKeys_.begin(), sortKeys_.end(), before)) return;
    std::sort(sortKeys_.begin(), sortKeys_.end(), before);
    for (size_t i = 0; i < sortKeys_.size(); ++i) {
        worldRenderers_[i] = sortKeys_[i].renderer;
        worldRenderers_[i]->listed_ = i;
    }
}

void Renderer::drawCamera(Camera& camera, Painter& painter, bool fillBackground) {
    Rect px = camera.pixelRect();
    painter.setClip(&px);
    painter.setTransform({});
    if (fillBackground) painter.fillRect(px, camera.m_backgroundColor);
    sortWorldRenderers();
    Affine view = camera.worldToScreen();
    for (WorldRenderer* r : worldRenderers_) {
        if (!r) continue;  // left while the list was drawn
        painter.setTransform(view * Affine::of(r->transform()));
        r->draw(painter);
    }
    if (auto* dark = camera.gameObject().getComponent<DarknessPass>(); dark && dark->isActiveAndEnabled()) {
        painter.setTransform({});
        dark->draw(painter);
    }
    painter.setClip(nullptr);
}

void Renderer::render() {
    SDL_Renderer* sdl = backend_->renderer();
    if (!sdl || !drawing_) return;
    backend_->beginFrame();
    Painter painter(sdl, backend_->width(), backend_->height(), textures_.get());
    // An opaque first camera over the whole screen paints every pixel: its background is what the
    // screen is cleared to, and it fills nothing more.
    Camera* first = cameras_.empty() ? nullptr : cameras_.front();
    Rect px = first ? first->pixelRect() : Rect{};
    bool firstCovers = first && first->m_backgroundColor.a >= 1 && px.x <= 0 && px.y <= 0 &&
                       px.max().x >= static_cast<float>(backend_->width()) &&
                       px.max().y >= static_cast<float>(backend_->height());
    painter.clear(firstCovers ? first->m_backgroundColor : Color::black());
    for (Camera* c : std::vector<Camera*>(cameras_)) drawCamera(*c, painter, !(firstCovers && c == first));
    painter.setTransform({});
    if (screenPass_) screenPass_(painter);
}

void Renderer::endFrame() {
    if (backend_->renderer() && drawing_) {
        if (capture_) backend_->captureFrame();
        backend_->endFrame();
        textures_->endFrame();
    }
    if (Input* in = engine_->system<Input>()) backend_->pollEvents(*in);
    if (!backend_->isOpen()) engine_->quit();
}

}  // namespace engine
