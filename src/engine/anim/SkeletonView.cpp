#include "engine/anim/SkeletonView.h"

#include "engine/anim/SkeletonAnimator.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

namespace engine {

void paintSkeleton(Painter& painter, const SkeletonDrawList& list, const Affine& toScreen) {
    if (!painter.drawing()) return;
    Affine saved = painter.transform();
    painter.setTransform(toScreen);
    // Corners run counter-clockwise from the bottom left; texture rows run down from the top.
    static constexpr Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    bool placeholders = list.quads.empty() && list.bare;
    for (const auto& q : list.quads) {
        SpritePtr art = q.path.empty() ? nullptr : Sprite::load(q.path);
        const bool drawnArt = art && !art->isPlaceholder();
        std::vector<Vertex> v;
        for (size_t i = 0; i < 4; ++i) v.push_back({q.corners[i], drawnArt ? uv[i] : Vec2{}, q.color});
        painter.mesh(drawnArt ? art.get() : nullptr, v, {0, 1, 2, 0, 2, 3});
        if (drawnArt) continue;
        placeholders = true;
        for (size_t i = 0; i < 4; ++i) painter.line(q.corners[i], q.corners[(i + 1) % 4], {0, 0, 0, q.color.a * 0.6f});
    }
    // Bones and the animation's name show only while some of the skeleton has no art yet.
    if (placeholders) {
        for (const auto& b : list.bones) painter.line(b.from, b.to, {1, 1, 1, 0.5f});
        if (!list.label.empty()) painter.text(list.label, list.labelPosition + Vec2{0, -0.15f}, 0.14f, Color::white());
    }
    painter.setTransform(saved);
}

// The painter's transform maps the object's local space; the draw list is in its parent space
// (world or canvas units), so undo the object's own transform.
static Affine listSpace(const Painter& painter, const Transform& t) {
    return painter.transform() * Affine::of(t).inverse();
}

void WorldSkeletonView::draw(Painter& painter) {
    auto* skeleton = gameObject().getComponent<SkeletonAnimator>();
    if (!skeleton || !skeleton->isActiveAndEnabled()) return;
    setSortingLayerName(skeleton->m_sortingLayer);
    setSortingOrder(skeleton->m_sortingOrder);
    skeleton->draw(list_);
    paintSkeleton(painter, list_, listSpace(painter, transform()));
}

void UISkeletonView::draw(Painter& painter) {
    auto* skeleton = gameObject().getComponent<SkeletonAnimator>();
    if (!skeleton || !skeleton->isActiveAndEnabled()) return;
    skeleton->draw(list_);
    paintSkeleton(painter, list_, listSpace(painter, transform()));
}

}  // namespace engine
