// The shared, read-only description of one skeleton, read from assets/anim/<name>.json: bones (each with
// its parent, position, rotation, scale and length), slots (the drawing order; each on a bone with a
// colour and a default attachment), skins (attachments by slot and name) and animations (a duration,
// keyed bone rotations and positions, keyed slot attachments, and timed events with a name and values).
// Loaded once per path and cached by the resources; every skeleton made from it shares it.
//
// File layout (lists keep their order; every field but the names may be left out):
//   { "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 0, "y": 0.5, "rotation": 90,
//                 "scaleX": 1, "scaleY": 1, "length": 0.4} ],
//     "slots": [ {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#FFFFFF"} ],
//     "skins": { "default": { "arm": { "arm": {"type": "region", "path": "arm", "x": 0, "y": 0,
//                                              "rotation": 0, "width": 0.2, "height": 0.5, "color": [1,1,1,1]} } } },
//     "animations": { "wave": { "duration": 1,
//         "bones": { "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 0.5, "angle": 30} ],
//                             "translate": [ {"time": 0, "x": 0, "y": 0} ] } },
//         "slots": { "arm": { "attachment": [ {"time": 0.5, "name": null} ] } },
//         "events": [ {"time": 0.25, "name": "playsound", "string": "au_wave", "int": 0, "float": 0} ] } } }
// Keyed angles and positions are added to the bone's own (setup) values.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimEvent.h"
#include "engine/core/Math.h"

namespace engine {

class Resources;

class SkeletonData {
public:
    struct Bone {
        std::string name;
        int32_t parent = -1;  // always listed before its children
        Vec2 position{};
        float rotation = 0;   // degrees
        Vec2 scale{1, 1};
        float length = 0;     // world units, for drawing
    };
    struct Slot {
        std::string name;
        int32_t bone = 0;
        Color color{};
        std::string attachment;  // shown in the setup pose; empty: none
    };
    enum class AttachmentType { Region, Point };
    struct Attachment {
        int32_t skin = 0;
        int32_t slot = 0;
        std::string name;
        AttachmentType type = AttachmentType::Region;
        std::string path;  // the image it stands for
        Vec2 position{};   // in its bone's space
        float rotation = 0;
        Vec2 size{};
        Color color{};
    };
    struct RotateKey {
        float time;
        float angle;
    };
    struct TranslateKey {
        float time;
        Vec2 offset;
    };
    struct AttachmentKey {
        float time;
        std::string name;  // empty: hides the slot
    };
    struct BoneTimeline {
        int32_t bone;
        std::vector<RotateKey> rotate;
        std::vector<TranslateKey> translate;
    };
    struct SlotTimeline {
        int32_t slot;
        std::vector<AttachmentKey> attachment;
    };
    struct Animation {
        std::string name;
        float duration = 0;  // seconds: the given one, at least the last key or event
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
        std::vector<AnimEvent> events;  // by time
    };

    // Null, with a log line naming the file and the fault, when the text is not a valid skeleton.
    static std::shared_ptr<const SkeletonData> parse(std::string_view json, const std::string& name);
    // The skeleton at a resource path ("anim/boar"), cached by the resources.
    static std::shared_ptr<const SkeletonData> load(Resources& resources, std::string_view path);

    const std::string& name() const { return name_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<std::string>& skins() const { return skins_; }  // "default" first
    const std::vector<Attachment>& attachments() const { return attachments_; }
    const std::vector<Animation>& animations() const { return animations_; }

    // -1 / null when there is none of that name.
    int32_t findBone(std::string_view name) const;
    int32_t findSlot(std::string_view name) const;
    int32_t findSkin(std::string_view name) const;
    // Index into attachments(): the one of that name for the slot in the skin.
    int32_t findAttachment(int32_t skin, int32_t slot, std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;

private:
    std::string name_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<std::string> skins_;
    std::vector<Attachment> attachments_;
    std::vector<Animation> animations_;
};

}  // namespace engine
