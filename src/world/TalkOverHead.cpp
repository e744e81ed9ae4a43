/*
 * Turns a message into a wrapped, gradually revealed bubble. The text moves from m_msgText through
 * CalculationSize, which puts the line breaks into m_showText and sets the background's height, to
 * update, which hands the mesh a growing prefix. The offset over the parent is derived from the
 * background's size, so measuring has to come before the first update. lateUpdate then places the
 * bubble again each frame. A message given before start is measured by start; a later one is
 * measured by showText itself.
 */
#include "world/TalkOverHead.h"

#include <algorithm>

#include "data/Global.h"
#include "engine/render/Font.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "framework/LayerTypes.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<TalkOverHead>("TalkOverHead")
        .field("m_textMesh", &TalkOverHead::m_textMesh)
        .field("m_spRender", &TalkOverHead::m_spRender)
        .field("m_maxWith", &TalkOverHead::m_maxWith)
        .field("m_minHeight", &TalkOverHead::m_minHeight);
});

namespace {

constexpr float kNarrowestGlyph = 15;  // glyph units a character counts at least
constexpr float kWideLanguage = 1.8f;  // lines of other languages than Chinese are this much wider
constexpr float kPixelsPerUnit = 100;
constexpr float kAboveParent = 0.3f;  // world units between the parent and the bubble

// The first n characters (code points) of a UTF-8 text.
std::string firstCharacters(const std::string& text, size_t n) {
    // nextCodepoint moves i past a whole character, so the cut can't split a multi-byte one; an n
    // beyond the text returns all of it.
    size_t i = 0;
    for (size_t k = 0; k < n && i < text.size(); ++k) engine::nextCodepoint(text, i);
    return text.substr(0, i);
}

size_t characterCount(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) engine::nextCodepoint(text, i);
    return n;
}

}  // namespace

TalkOverHead::TalkOverHead() {
    // The name must match the string that showText passes to invoke, or the delayed hiding would
    // not reach this handler.
    onMessage("hideGm", [this] { hideGm(); });
}

void TalkOverHead::showText(const std::string& msg, float showtime, bool isDestory) {
    m_msgText = msg;
    if (auto* text = m_textMesh.get()) text->setText(msg);
    if (auto* gc = GameControl::s_Instance()) gc->canShowHeadTip();
    // Before start there is nothing to reset: the reveal fields still have their initial values
    // and start does the measuring.
    if (m_started) {
        // Shown again: the new message is measured and revealed like the first.
        CalculationSize();
        m_isCalculationPos = false;
        m_tweenTimeCount = 0;
        m_textTweenerCmpt = false;
    }
    if (isDestory)
        engine().destroy(&gameObject(), showtime);
    else
        invoke("hideGm", showtime);
}

void TalkOverHead::hideGm() { gameObject().setActive(false); }

engine::Vec2 TalkOverHead::getSize() const {
    const auto* bg = m_spRender.get();
    // Without a background the size is zero, which leaves only kAboveParent as the bubble's
    // offset.
    return bg ? bg->size() : engine::Vec2{};
}

void TalkOverHead::start() {
    m_started = true;
    if (auto* text = m_textMesh.get()) {
        text->setSortingLayerName("top");
        text->setSortingOrder(9999);
    }
    CalculationSize();
}

void TalkOverHead::CalculationSize() {
    const auto* mesh = m_textMesh.get();
    const bool chinese = kro::Global::isChinese();
    float h = m_minHeight, w = 0, tallest = 0;
    std::string out;
    for (size_t i = 0; i < m_msgText.size();) {
        const size_t from = i;
        const char32_t c = engine::nextCodepoint(m_msgText, i);
        engine::GlyphMetrics g;
        // A character without metrics, or a bubble without a mesh, falls back to default metrics;
        // the floor of kNarrowestGlyph still makes it count toward the line width.
        if (!mesh || !mesh->glyphMetrics(c, g)) g = {};
        const float scale = mesh ? mesh->m_characterSize * 10 : 1;
        const float cw = std::max(scale * static_cast<float>(g.width()), kNarrowestGlyph);
        tallest = std::max(tallest, static_cast<float>(g.height()));
        w += cw;
        // The break goes in front of the character that would overflow, and that character's width
        // starts the new line. With the limit at 250 and characters of 15, a Chinese line holds 16
        // (240) and the 17th (255) wraps; in other languages 31 characters (465 / 1.8 = 258) are
        // too many.
        if (chinese ? w > m_maxWith : w / kWideLanguage > m_maxWith) {
            out += '\n';
            h += tallest;
            w = cw;
        }
        out.append(m_msgText, from, i - from);
    }
    m_showText = out;
    // Only the height changes, the width stays as it was. Two breaks with a tallest glyph of 30
    // give 46 + 60 = 106 pixels, or 1.06 world units.
    if (auto* bg = m_spRender.get()) bg->setSize({bg->size().x, std::max(h, m_minHeight) / kPixelsPerUnit});
}

void TalkOverHead::update() {
    // Worked out once for each message, since showText clears the flag after measuring again. A
    // background 1.06 high gives a vertical offset of 0.53 + 0.3 = 0.83.
    if (!m_isCalculationPos) {
        const engine::Vec2 size = getSize();
        m_localpos = {size.x * 0.5f, size.y * 0.5f + kAboveParent, 0};
        m_isCalculationPos = true;
    }
    if (!m_textTweenerCmpt) {
        m_tweenTimeCount += engine::Time::deltaTime();
        const size_t length = characterCount(m_showText);
        // 20 characters over 0.5 s make 40 a second, so after 0.11 s 4 are shown. A reveal time of
        // zero or less avoids the division and shows the whole text at once.
        size_t shown = m_tweenTime > 0
                           ? static_cast<size_t>(m_tweenTimeCount * (static_cast<float>(length) / m_tweenTime))
                           : length;
        // Ends on the exact length whatever the rounding, and stops further mesh updates until
        // showText restarts the reveal.
        if (m_tweenTimeCount >= m_tweenTime) {
            m_textTweenerCmpt = true;
            shown = length;
        }
        if (auto* text = m_textMesh.get()) text->setText(firstCharacters(m_showText, std::min(shown, length)));
    }
}

// After the frame's tweens have turned the parent: upright and at its offset, however it turns or mirrors.
void TalkOverHead::lateUpdate() {
    transform().setRotation(0);
    if (engine::Transform* parent = transform().parent()) {
        const engine::Vec3 flip = parent->lossyScale();
        engine::Vec3 s = transform().localScale();
        // Gives the bubble's scale the sign of the parent's, so that the two multiply to a
        // positive one and the letters stay readable: under a parent at -1, a local 1 becomes -1.
        // Once the signs agree, later frames change nothing.
        s.x = (flip.x < 0) == (s.x < 0) ? s.x : -s.x;
        s.y = (flip.y < 0) == (s.y < 0) ? s.y : -s.y;
        transform().setLocalScale(s);
        transform().setPosition(parent->position() + m_localpos);
    }
}
