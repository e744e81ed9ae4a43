#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>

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
    Vec3 s = t.lossyScale();
    return trs(t.position().xy(), t.rotation(), {s.x, s.y});
}

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend) : engine_(&engine) {
    setBackend(std::move(backend));
}

Renderer::~Renderer() = default;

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

void Renderer::addWorldRenderer(WorldRenderer* r) {
    if (std::find(worldRenderers_.begin(), worldRenderers_.end(), r) != worldRenderers_.end()) return;
    r->sequence_ = nextSequence_++;
    worldRenderers_.push_back(r);
}
void Renderer::removeWorldRenderer(WorldRenderer* r) { std::erase(worldRenderers_, r); }

void Renderer::drawCamera(Camera& camera, Painter& painter) {
    Rect px = camera.pixelRect();
    painter.setClip(&px);
    painter.setTransform({});
    painter.fillRect(px, camera.m_backgroundColor);
    std::stable_sort(worldRenderers_.begin(), worldRenderers_.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
        int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
        if (la != lb) return la < lb;
        if (a->m_sortingOrder != b->m_sortingOrder) return a->m_sortingOrder < b->m_sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    Affine view = camera.worldToScreen();
    for (WorldRenderer* r : worldRenderers_) {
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
    if (!sdl) return;
    backend_->beginFrame();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    Painter painter(sdl, backend_->width(), backend_->height(), textures_.get());
    for (Camera* c : std::vector<Camera*>(cameras_)) drawCamera(*c, painter);
    painter.setTransform({});
    if (screenPass_) screenPass_(painter);
}

void Renderer::endFrame() {
    if (backend_->renderer()) {
        if (capture_) backend_->captureFrame();
        backend_->endFrame();
        textures_->endFrame();
    }
    if (Input* in = engine_->system<Input>()) backend_->pollEvents(*in);
    if (!backend_->isOpen()) engine_->quit();
}

}  // namespace engine
