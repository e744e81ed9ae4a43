// A skeleton on a scene object: its pose (Skeleton) played by an animation state, both made from the data
// named in the template (or handed over at run time, to build a skeleton from another's data). Each frame
// it advances the animations by scaled time, tells the listeners, and poses the bones; bone positions and
// rotations in world space follow the object's transform. WorldSkeleton draws it in the world,
// UISkeleton in the UI; the renderer collects them and asks for their draw lists. Owned by its object.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class SkeletonAnimator : public Component {
public:
    std::string m_skeletonData;   // resource path of the data, "anim/boar"
    std::string m_skin;           // empty: the default skin
    std::string m_animationName;  // played on track 0 from creation; empty: none
    bool m_loop = true;
    float m_timeScale = 1;
    Color m_color = Color::white();
    std::string m_sortingLayer = "Default";
    int32_t m_sortingOrder = 0;

    SkeletonAnimator();
    ~SkeletonAnimator() override;

    void awake() override;
    void update() override;

    // False until data was loaded or handed over.
    bool valid() const { return data_ != nullptr; }
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    // A new pose in the setup pose with every track cleared; the state's listeners stay.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

    float timeScale() const { return state_.timeScale(); }
    void setTimeScale(float s) { state_.setTimeScale(s); }
    Color color() const { return skeleton_.color(); }
    void setColor(Color c) { skeleton_.setColor(c); }

    // The bone's place in the world, through the object's transform.
    Vec3 boneWorldPosition(const Skeleton::Bone& bone) const;
    float boneWorldRotation(const Skeleton::Bone& bone) const;

    virtual bool isUi() const = 0;
    void draw(SkeletonDrawList& out) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_{nullptr};
    AnimationState state_{nullptr};
};

}  // namespace engine
