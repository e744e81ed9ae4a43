/*
 * Derives the current language's sprite path from the template's path when the image awakes, loads
 * that sprite and releases the one it replaced.
 */
#include "framework/CustomImage.h"

#include <cctype>
#include <string_view>

#include "data/Global.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using kro::UI::CustomImage;
    engine::ui::addImage<CustomImage>(reg, "CustomImage")
        .field("m_defaultanguage", &CustomImage::m_defaultanguage)
        .field("m_defaultImgpath", &CustomImage::m_defaultImgpath)
        .field("m_isLocationSprite", &CustomImage::m_isLocationSprite);
});

namespace kro::UI {

namespace {
bool isLanguage(res_Location l) { return l == res_Location_en || l == res_Location_cht || l == res_Location_ch; }

// Letters, digits and the bytes of non-ASCII characters make up a token; anything else separates.
bool inToken(char c) {
    // A plain char may be negative, which isalnum must not be given.
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u) != 0;
}

// Copies separators as they are and compares whole tokens, case-sensitively: from "en" to "ch",
// "ui/en-2/open" becomes "ui/ch-2/open", because "open" is a token of its own.
std::string swapToken(std::string_view path, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size();) {
        if (!inToken(path[i])) {
            out += path[i++];
            continue;
        }
        size_t end = i;
        while (end < path.size() && inToken(path[end])) ++end;
        std::string_view token = path.substr(i, end - i);
        out += token == from ? to : token;
        i = end;
    }
    return out;
}
}  // namespace

void CustomImage::awake() {
    Image::awake();
    cheackLocationSprite();
}

void CustomImage::cheackLocationSprite() {
    if (!m_isLocationSprite || m_defaultImgpath.empty() || !isLanguage(m_defaultanguage)) return;
    const res_Location current = Global::m_curLanguage;
    if (!isLanguage(current)) return;
    std::string path = swapToken(m_defaultImgpath, languageSuffix(m_defaultanguage), languageSuffix(current));
    // Holding the old sprite keeps it alive through setSprite, for the comparison and its path.
    engine::SpritePtr before = m_sprite;
    setSprite(engine::Sprite::load(path));
    // An unchanged sprite is still on display and must not be released.
    if (!before || before == m_sprite) return;
    std::string oldPath = before->path();
    // The path is copied first, then this reference goes, so that it does not count as a holder
    // during the release.
    before.reset();
    engine().resources().release<const engine::Sprite>(oldPath);
}

}  // namespace kro::UI
