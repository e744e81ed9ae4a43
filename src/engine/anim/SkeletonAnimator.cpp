/*
 * Joins skeleton data, a pose and an animation state in one component and turns the pose into a
 * draw list. awake loads the data and starts the first animation; update advances the state,
 * applies it to the bones and then computes their world values, in that order. draw and the bone
 * queries read those values and pass them through the object's transform.
 */
#include "engine/anim/SkeletonAnimator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"

namespace engine {

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

SkeletonAnimator::SkeletonAnimator() = default;
SkeletonAnimator::~SkeletonAnimator() = default;

void SkeletonAnimator::awake() {
    // Data handed over before awake takes precedence over the named one.
    if (!data_ && !m_skeletonData.empty()) {
        auto data = SkeletonData::load(engine().resources(), m_skeletonData);
        if (!data) log::error("'{}': its skeleton '{}' did not load", gameObject().path(), m_skeletonData);
        setSkeletonData(std::move(data));
    }
    state_.setTimeScale(m_timeScale);
    skeleton_.setColor(m_color);
    // setSkin leaves the shown attachments alone, so the slots are set up again to take theirs
    // from the new skin.
    if (valid() && !m_skin.empty() && skeleton_.setSkin(m_skin)) skeleton_.setSlotsToSetupPose();
    if (valid() && !m_animationName.empty()) state_.setAnimation(0, m_animationName, m_loop);
}

void SkeletonAnimator::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // The new Skeleton starts out white, so the colour is carried over; the skin and the
    // attachment colours are not.
    Color c = skeleton_.color();
    data_ = std::move(data);
    skeleton_ = Skeleton(data_);
    skeleton_.setColor(c);
    // Pose and state must share the same data, or apply leaves the bones in the setup pose.
    state_.setData(data_);
}

void SkeletonAnimator::update() {
    if (!valid()) return;
    state_.update(Time::deltaTime());
    if (skeleton_.dataPtr() != data_) return;  // a listener handed over other data: posed next frame
    state_.apply(skeleton_);
    skeleton_.updateWorldTransform();
}

Vec3 SkeletonAnimator::boneWorldPosition(const Skeleton::Bone& bone) const {
    return transform().transformPoint({bone.worldPosition.x, bone.worldPosition.y, 0});
}

float SkeletonAnimator::boneWorldRotation(const Skeleton::Bone& bone) const {
    // Through two points, so a mirrored object turns its bones the mirrored way.
    Vec2 along = bone.worldPosition + rotate({1, 0}, bone.worldRotation);
    Vec2 d = transform().transformPoint({along.x, along.y, 0}).xy() - boneWorldPosition(bone).xy();
    return std::atan2(d.y, d.x) * kRadToDeg;
}

void SkeletonAnimator::draw(SkeletonDrawList& out) const {
    // Sorting, depth and label position are filled in before the validity check, so a list without
    // data still has its place.
    out.clear();
    out.ui = isUi();
    out.sortingLayer = m_sortingLayer;
    out.sortingOrder = m_sortingOrder;
    Vec3 origin = transform().position();
    out.depth = origin.z;
    out.labelPosition = origin.xy();
    if (!valid()) return;
    out.bare = data_->attachments().empty();
    const Transform& t = transform();
    auto world = [&](Vec2 p) { return t.transformPoint({p.x, p.y, 0}).xy(); };
    auto inBone = [](const Skeleton::Bone& b, Vec2 p) {
        return b.worldPosition + rotate({p.x * b.worldScale.x, p.y * b.worldScale.y}, b.worldRotation);
    };
    for (const Skeleton::Slot& slot : skeleton_.slots()) {
        if (slot.attachment < 0) continue;
        const auto& a = data_->attachments()[static_cast<size_t>(slot.attachment)];
        Color c = times(times(skeleton_.color(), slot.color), skeleton_.attachmentColor(slot.attachment));
        // Only regions are drawn here, and one whose combined alpha is 0 adds no quad.
        if (a.type != SkeletonData::AttachmentType::Region || c.a <= 0) continue;
        const Skeleton::Bone& bone = skeleton_.bones()[static_cast<size_t>(slot.data->bone)];
        SkeletonDrawList::Quad q;
        Vec2 half = a.size * 0.5f;
        const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        // Each corner is turned and moved by the attachment, then by the bone, then by the object.
        // A size of 4 by 2 starts from the corners (-2, -1), (2, -1), (2, 1) and (-2, 1).
        for (int i = 0; i < 4; ++i) q.corners[static_cast<size_t>(i)] = world(inBone(bone, a.position + rotate(corners[i], a.rotation)));
        q.color = c;
        q.path = a.path;
        out.quads.push_back(std::move(q));
    }
    // Each bone becomes a line from its origin to the point its length away along its own x axis.
    for (const Skeleton::Bone& b : skeleton_.bones())
        out.bones.push_back({world(b.worldPosition), world(inBone(b, {b.data->length, 0}))});
    if (auto e = state_.current(0)) out.label = e->animationName();
}

}  // namespace engine
