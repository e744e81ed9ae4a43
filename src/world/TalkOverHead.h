// A speech bubble: a short line of text in a sliced background that floats over a character or object
// in the world (the player's remarks, workbench hints, map messages, monster chatter). It wraps the text
// by the font's glyph widths to m_maxWith (1.8 times as wide for languages other than Chinese), grows
// the background by the tallest glyph for each added line, reveals the text letter by letter over
// m_tweenTime seconds of game time, stays upright above its parent, and after its show time destroys
// itself or hides.
//
//   auto* bubble = engine.instantiate("Prefabs/talkOverHead", speaker);
//   bubble->getComponent<TalkOverHead>()->showText(text, 3, true);   // gone after 3 s
//
// A component on the root of the template "Prefabs/talkOverHead" (a text mesh and a sliced sprite);
// it lives until it destroys itself or its parent goes. A bubble shown again with another message is
// measured and revealed again.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class TalkOverHead : public engine::Component {
public:
    engine::Ref<engine::TextMesh> m_textMesh;
    engine::Ref<engine::SpriteRenderer> m_spRender;  // the background, sized in world units
    float m_maxWith = 250;                           // line width limit, glyph units
    float m_minHeight = 46;                          // pixels, 100 a world unit
    engine::Vec3 m_localpos{};                       // offset from the parent, from the first frame
    bool m_isCalculationPos = false;
    std::string m_msgText;
    std::string m_showText;    // the message with its line breaks
    float m_tweenTime = 0.5f;  // seconds of the reveal
    float m_tweenTimeCount = 0;
    bool m_textTweenerCmpt = false;

    TalkOverHead();

    void start() override;
    void update() override;
    void lateUpdate() override;

    // Shows the message (and lets bubbles over the player show again); after showtime seconds the
    // bubble is destroyed, or hidden when isDestory is false.
    void showText(const std::string& msg, float showtime, bool isDestory);
    void hideGm();
    engine::Vec2 getSize() const;

    // Wraps m_msgText into m_showText and sizes the background.
    void CalculationSize();

private:
    bool m_started = false;
};
