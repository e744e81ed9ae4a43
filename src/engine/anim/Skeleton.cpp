/*
 * Keeps one changeable pose over shared skeleton data. The constructor makes a bone, a slot and an
 * attachment colour for each one in the data, in the same order, so an index into the data also
 * fits the lists here. Local poses are changed first and updateWorldTransform is called
 * afterwards; until then the world values are those of the earlier pose.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    // Bones and slots point into the data, which data_ keeps alive.
    for (const auto& b : data_->bones()) bones_.push_back({&b});
    for (const auto& s : data_->slots()) slots_.push_back({&s});
    for (const auto& a : data_->attachments()) attachmentColors_.push_back(a.color);
    setToSetupPose();
    updateWorldTransform();
}

Skeleton::Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

const Skeleton::Bone* Skeleton::findBone(std::string_view name) const {
    return const_cast<Skeleton*>(this)->findBone(name);
}

Skeleton::Slot* Skeleton::findSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

bool Skeleton::setAttachment(std::string_view slot, std::string_view attachment) {
    int32_t index = data_ ? data_->findSlot(slot) : -1;
    if (index < 0) {
        log::warn("skeleton '{}' has no slot '{}'", data_ ? data_->name() : "", slot);
        return false;
    }
    if (attachment.empty()) {
        slots_[static_cast<size_t>(index)].attachment = -1;
        return true;
    }
    int32_t found = data_->findAttachment(skin_, index, attachment);
    // Skin 0 is the fallback for what the current skin lacks.
    if (found < 0) found = data_->findAttachment(0, index, attachment);
    if (found < 0) {
        log::warn("skeleton '{}' has no attachment '{}' for slot '{}'", data_->name(), attachment, slot);
        return false;
    }
    slots_[static_cast<size_t>(index)].attachment = found;
    return true;
}

bool Skeleton::setSkin(std::string_view name) {
    int32_t index = data_ ? data_->findSkin(name) : -1;
    if (index < 0) {
        log::warn("skeleton '{}' has no skin '{}'", data_ ? data_->name() : "", name);
        return false;
    }
    // Only later lookups use the new skin; slots keep what they show until setSlotsToSetupPose or
    // setAttachment runs.
    skin_ = index;
    return true;
}

// An index out of range gives white, which changes nothing when multiplied in.
Color Skeleton::attachmentColor(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < attachmentColors_.size() ? attachmentColors_[static_cast<size_t>(index)]
                                                                              : Color::white();
}

void Skeleton::setAttachmentColor(int32_t index, Color c) {
    if (index >= 0 && static_cast<size_t>(index) < attachmentColors_.size()) attachmentColors_[static_cast<size_t>(index)] = c;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.position = b.data->position;
        b.rotation = b.data->rotation;
        b.scale = b.data->scale;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        s.attachment = -1;
        if (s.data->attachment.empty()) continue;
        int32_t found = data_->findAttachment(skin_, static_cast<int32_t>(i), s.data->attachment);
        // When neither skin has the attachment the index stays negative and the slot shows
        // nothing, without a warning.
        s.attachment = found >= 0 ? found : data_->findAttachment(0, static_cast<int32_t>(i), s.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& b : bones_) {
        if (b.data->parent < 0) {
            b.worldPosition = b.position;
            b.worldRotation = b.rotation;
            b.worldScale = b.scale;
            continue;
        }
        // The parent's world values are read as already computed, so a parent must come before its
        // children in the list.
        const Bone& p = bones_[static_cast<size_t>(b.data->parent)];
        // The parent's scale applies first, then its rotation, then its position: a bone at (10,
        // 0) under an unrotated parent at (5, 5) with scale 2 lands at (25, 5).
        b.worldPosition = p.worldPosition + rotate({b.position.x * p.worldScale.x, b.position.y * p.worldScale.y}, p.worldRotation);
        b.worldRotation = p.worldRotation + b.rotation;
        b.worldScale = {p.worldScale.x * b.scale.x, p.worldScale.y * b.scale.y};
    }
}

}  // namespace engine
