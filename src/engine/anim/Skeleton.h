// One posed instance of a skeleton's data: every bone's local pose and its place in the skeleton's own
// space, every slot's colour and shown attachment, the colours of the attachments, and the colour of the
// whole skeleton. Owned by the skeleton component that draws it; shares the data with every other
// instance. Positions are in the skeleton's space (the owning object's local space), angles in degrees.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton {
public:
    struct Bone {
        const SkeletonData::Bone* data;
        Vec2 position{};     // local pose, relative to the parent bone
        float rotation = 0;
        Vec2 scale{1, 1};
        Vec2 worldPosition{};  // in the skeleton's space, after updateWorldTransform
        float worldRotation = 0;
        Vec2 worldScale{1, 1};
    };
    struct Slot {
        const SkeletonData::Slot* data;
        Color color{};
        int32_t attachment = -1;  // index into data().attachments(); -1: nothing shown
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    // Empty skeletons (no data) have no bones and slots.
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    bool empty() const { return !data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    const Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name);

    // Shows the named attachment in the slot (from the current skin, else the default one); an empty
    // name shows nothing. False, with a warning, when the slot or the attachment does not exist.
    bool setAttachment(std::string_view slot, std::string_view attachment);
    // False, with a warning, for an unknown skin; the skin stays as it was.
    bool setSkin(std::string_view name);
    int32_t skin() const { return skin_; }

    // Colours of the attachments, by index into data().attachments(); multiplied into the drawing.
    Color attachmentColor(int32_t index) const;
    void setAttachmentColor(int32_t index, Color c);

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Places every bone in the skeleton's space from the local poses.
    void updateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Color> attachmentColors_;
    int32_t skin_ = 0;
    Color color_ = Color::white();
};

}  // namespace engine
