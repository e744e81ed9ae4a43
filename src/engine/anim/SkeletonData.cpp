/*
 * Turns the JSON text of a skeleton into lists joined by index, so that users follow numbers
 * instead of names. The small readers take one field each, give a default when its key is missing
 * and throw when its value has the wrong form. The parser runs through bones, slots, skins and
 * animations in that order, because each section looks up names in the lists filled before it. A
 * throw anywhere ends in one handler that logs the place and gives back null, so a half-filled
 * skeleton never gets out. Loading by path puts the resource cache in front of the same parser.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Derives from std::runtime_error so that the handler in parse catches it together with the
// exceptions of the libraries.
struct BadSkeleton : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback covers a missing key only; a value that can't be converted throws instead of
// quietly becoming the fallback.
float number(const Json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    auto n = JsonText::float32(*it);
    if (!n) throw BadSkeleton(std::string("'") + key + "' must be a number a float holds");
    return *n;
}

int32_t wholeNumber(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return 0;
    auto n = JsonText::int32(*it);
    if (!n) throw BadSkeleton(std::string("'") + key + "' must be a whole number an int holds");
    return *n;
}

// Null counts as missing here, which lets an attachment key say "name": null to hide its slot.
// Callers that need a name must test for the empty string themselves.
std::string text(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (!it->is_string()) throw BadSkeleton(std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

// Missing means white, which leaves colours multiplied with it unchanged. Three channels or six
// hex digits get an alpha of 1. Numbers in an array are taken as they are, without clamping to
// 0..1.
Color colour(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return Color::white();
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        auto channel = [&](size_t i) {
            auto v = JsonText::float32((*it)[i]);
            if (!v) throw BadSkeleton(std::string("'") + key + "' must hold numbers");
            return *v;
        };
        return {channel(0), channel(1), channel(2), it->size() == 4 ? channel(3) : 1.0f};
    }
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            // Reads two hex digits from position i: in "#FF8000", byte(3) reads "80", which is 128
            // / 255, about 0.502.
            auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
            // The digits are checked before byte runs, because std::stoi would accept a sign or
            // stop early at a bad character instead of failing.
            if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
                return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
    }
    throw BadSkeleton(std::string("'") + key + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

// Returns a reference into obj or to the static empty list, never to a temporary, so callers can
// loop over the result directly as long as obj lives.
const Json& list(const Json& obj, const char* key) {
    static const Json empty = Json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) throw BadSkeleton(std::string("'") + key + "' must be a list");
    return *it;
}

// The object counterpart of list. The static fallback matters for .items() too, which refers to
// the object it walks and doesn't copy it.
const Json& table(const Json& obj, const char* key) {
    static const Json empty = Json::object();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_object()) throw BadSkeleton(std::string("'") + key + "' must be an object");
    return *it;
}

template <typename Key>
void sortByTime(std::vector<Key>& keys) {
    // A stable sort keeps keys of equal time in file order. Afterwards back() holds the latest
    // key, which parse relies on for the duration.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view json, const std::string& name) {
    auto data = std::make_shared<SkeletonData>();
    data->name_ = name;
    // Says which item is being read, for the log line; it is still empty while the text itself is
    // parsed.
    std::string where;
    try {
        Json root = JsonText::parse<Json>(json);
        if (!root.is_object()) throw BadSkeleton("the file must hold one object");

        for (const Json& b : list(root, "bones")) {
            where = "bone '" + text(b, "name") + "'";
            Bone bone;
            bone.name = text(b, "name");
            if (bone.name.empty()) throw BadSkeleton("a bone has no name");
            // The bone isn't in the list yet, so a hit here is an earlier bone with the same name.
            if (data->findBone(bone.name) >= 0) throw BadSkeleton("the name is used twice");
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                // Only bones already stored can be found, so a parent's index is lower than its
                // child's. That rules out cycles and a bone being its own parent, and lets a
                // single forward pass compute parents before children.
                bone.parent = data->findBone(parent);
                if (bone.parent < 0) throw BadSkeleton("its parent '" + parent + "' is not listed before it");
            }
            bone.position = {number(b, "x", 0), number(b, "y", 0)};
            bone.rotation = number(b, "rotation", 0);
            bone.scale = {number(b, "scaleX", 1), number(b, "scaleY", 1)};
            bone.length = number(b, "length", 0);
            data->bones_.push_back(std::move(bone));
        }

        for (const Json& s : list(root, "slots")) {
            where = "slot '" + text(s, "name") + "'";
            Slot slot;
            slot.name = text(s, "name");
            if (slot.name.empty()) throw BadSkeleton("a slot has no name");
            // A slot without a "bone" fails here too: the empty name matches nothing, since bones
            // must have names.
            slot.bone = data->findBone(text(s, "bone"));
            if (slot.bone < 0) throw BadSkeleton("its bone '" + text(s, "bone") + "' does not exist");
            slot.color = colour(s, "color");
            slot.attachment = text(s, "attachment");
            data->slots_.push_back(std::move(slot));
        }

        // Skin 0 exists even when the file has no skins; the setup check below and
        // findAttachment(0, ...) count on that index.
        data->skins_.push_back("default");
        for (const auto& [skinName, slots] : table(root, "skins").items()) {
            where = "skin '" + skinName + "'";
            // A "default" in the file finds index 0 and fills it; other names are appended. With
            // "default" and "winter", the indices are 0 and 1.
            int32_t skin = data->findSkin(skinName);
            if (skin < 0) {
                skin = static_cast<int32_t>(data->skins_.size());
                data->skins_.push_back(skinName);
            }
            if (!slots.is_object()) throw BadSkeleton("a skin maps slots to attachments");
            for (const auto& [slotName, attachments] : slots.items()) {
                where = "skin '" + skinName + "', slot '" + slotName + "'";
                int32_t slot = data->findSlot(slotName);
                if (slot < 0) throw BadSkeleton("no such slot");
                if (!attachments.is_object()) throw BadSkeleton("a slot maps names to attachments");
                for (const auto& [attachmentName, a] : attachments.items()) {
                    Attachment att;
                    att.skin = skin;
                    att.slot = slot;
                    att.name = attachmentName;
                    std::string type = text(a, "type");
                    if (type.empty() || type == "region")
                        att.type = AttachmentType::Region;
                    else if (type == "point")
                        att.type = AttachmentType::Point;
                    else
                        throw BadSkeleton("attachment '" + attachmentName + "' has the unknown type '" + type + "'");
                    // Without a "path" the attachment's own name serves as its image. A path given
                    // as null or "" stays empty, and paintSkeleton then draws a placeholder.
                    att.path = a.contains("path") ? text(a, "path") : attachmentName;
                    att.position = {number(a, "x", 0), number(a, "y", 0)};
                    att.rotation = number(a, "rotation", 0);
                    att.size = {number(a, "width", 0), number(a, "height", 0)};
                    att.color = colour(a, "color");
                    data->attachments_.push_back(std::move(att));
                }
            }
        }
        // Waits until every skin is read, since attachments_ is complete only then. Just skin 0 is
        // searched, so an attachment found solely in another skin can't be a slot's setup
        // attachment.
        for (const Slot& s : data->slots_)
            if (!s.attachment.empty() && data->findAttachment(0, data->findSlot(s.name), s.attachment) < 0)
                throw BadSkeleton("slot '" + s.name + "' shows '" + s.attachment + "', which the default skin lacks");

        for (const auto& [animName, a] : table(root, "animations").items()) {
            where = "animation '" + animName + "'";
            Animation anim;
            anim.name = animName;
            // Collects the latest time over all timelines and events, starting from 0 so that the
            // duration can't be negative.
            float last = 0;
            for (const auto& [boneName, timelines] : table(a, "bones").items()) {
                BoneTimeline tl;
                tl.bone = data->findBone(boneName);
                if (tl.bone < 0) throw BadSkeleton("no bone '" + boneName + "'");
                for (const Json& k : list(timelines, "rotate")) tl.rotate.push_back({number(k, "time", 0), number(k, "angle", 0)});
                for (const Json& k : list(timelines, "translate"))
                    tl.translate.push_back({number(k, "time", 0), {number(k, "x", 0), number(k, "y", 0)}});
                sortByTime(tl.rotate);
                sortByTime(tl.translate);
                // Must follow the sort, or back() would be merely the last key in the file; the
                // test for empty guards back().
                if (!tl.rotate.empty()) last = std::max(last, tl.rotate.back().time);
                if (!tl.translate.empty()) last = std::max(last, tl.translate.back().time);
                anim.bones.push_back(std::move(tl));
            }
            for (const auto& [slotName, timelines] : table(a, "slots").items()) {
                SlotTimeline tl;
                tl.slot = data->findSlot(slotName);
                if (tl.slot < 0) throw BadSkeleton("no slot '" + slotName + "'");
                for (const Json& k : list(timelines, "attachment")) {
                    std::string shown = text(k, "name");
                    // An empty name hides the slot and needs no match. Otherwise an attachment of
                    // this slot in any skin will do, unlike the setup attachment, which has to be
                    // in the default skin.
                    bool known = shown.empty() || std::any_of(data->attachments_.begin(), data->attachments_.end(),
                                                              [&](const Attachment& att) {
                                                                  return att.slot == tl.slot && att.name == shown;
                                                              });
                    if (!known) throw BadSkeleton("slot '" + slotName + "' has no attachment '" + shown + "'");
                    tl.attachment.push_back({number(k, "time", 0), shown});
                }
                sortByTime(tl.attachment);
                if (!tl.attachment.empty()) last = std::max(last, tl.attachment.back().time);
                anim.slots.push_back(std::move(tl));
            }
            for (const Json& e : list(a, "events")) {
                AnimEvent ev;
                ev.time = number(e, "time", 0);
                ev.name = text(e, "name");
                if (ev.name.empty()) throw BadSkeleton("an event has no name");
                ev.stringValue = text(e, "string");
                ev.intValue = wholeNumber(e, "int");
                ev.floatValue = number(e, "float", 0);
                if (ev.time < 0) throw BadSkeleton("event '" + ev.name + "' comes before the start");
                // Events are sorted only after the loop, so each one is compared as it comes.
                last = std::max(last, ev.time);
                anim.events.push_back(std::move(ev));
            }
            sortByTime(anim.events);
            // The given duration can lengthen the animation but not cut off keys: with the last
            // key at 0.5 and an event at 0.75, a duration of 0.6 becomes 0.75, while 1 stays 1.
            anim.duration = std::max(number(a, "duration", 0), last);
            data->animations_.push_back(std::move(anim));
        }
    } catch (const std::exception& e) {
        // Gives lines such as: skeleton 'anim/boar', bone 'arm': the name is used twice.
        log::error("skeleton '{}'{}{}: {}", name, where.empty() ? "" : ", ", where, e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(Resources& res, std::string_view path) {
    // The lambda holds res and path by reference, so it must run before load returns.
    return res.cached<const SkeletonData>(path, [&]() -> std::shared_ptr<const SkeletonData> {
        auto file = res.loadText(path);
        if (!file) return nullptr;
        // The path doubles as the skeleton's name, so log lines from parse point to the resource.
        return parse(file->text, std::string(path));
    });
}

// A linear search that parse also uses on the half-built list. The index stays valid for the
// skeleton's life, since nothing changes the lists after parsing.
int32_t SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t SkeletonData::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t SkeletonData::findSkin(std::string_view name) const {
    for (size_t i = 0; i < skins_.size(); ++i)
        if (skins_[i] == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t SkeletonData::findAttachment(int32_t skin, int32_t slot, std::string_view name) const {
    for (size_t i = 0; i < attachments_.size(); ++i) {
        const Attachment& a = attachments_[i];
        // All three must match, because the same attachment name may occur in several slots and
        // skins.
        if (a.skin == skin && a.slot == slot && a.name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// The pointer leads into animations_ and is good only while this skeleton lives. TrackEntry keeps
// such a pointer without owning the data, so whoever plays it must hold the skeleton.
const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
