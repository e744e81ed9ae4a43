/*
 * Edits one line of text from the engine's input. A click only sets the focus; from then on update
 * gathers each frame's typing and backspaces into a copy, hands it to setText and moves the caret.
 * Return, a tap elsewhere or disabling the component leads to endEdit, which reports the final
 * text.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
constexpr float kBlinkSeconds = 0.5f;
constexpr float kRepeatDelay = 0.5f, kRepeatEvery = 0.05f;  // a held backspace

// Counts code points, not bytes, so the character limit treats a multi-byte letter as one.
size_t characters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) nextCodepoint(s, i);
    return n;
}

// Whether a tap on the object is a tap on this field: the field's own object, or one below it that is
// no field of its own (a field inside a field ends the outer one's edit).
bool tapsField(const GameObject& hit, const GameObject& field) {
    // The field itself is tested first, since it has an InputField too and would otherwise stop
    // the walk.
    for (const GameObject* o = &hit; o; o = o->parent()) {
        if (o == &field) return true;
        if (o->getComponent<InputField>()) return false;
    }
    return false;
}

void removeLastCharacter(std::string& t) {
    if (t.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for the bytes C3 A9
    // the cut goes from 1 to 0 and both are removed.
    size_t cut = t.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xc0) == 0x80) --cut;
    t.resize(cut);
}
}  // namespace

void InputField::setText(std::string t) {
    // An unchanged text raises no event and no refresh, so update calls show itself when just the
    // composition changed.
    if (t == m_text) return;
    m_text = std::move(t);
    show();
    m_onValueChanged.invoke(m_text);
}

void InputField::show() {
    if (Text* t = m_textComponent.get()) t->setText(focused_ ? m_text + composition_ : m_text);
    if (GameObject* p = m_placeholder.get()) p->setActive(m_text.empty() && composition_.empty());
}

void InputField::placeCaret(bool visible) {
    Text* t = m_textComponent.get();
    if (!visible || !t) {
        if (GameObject* c = caret_.get()) c->setActive(false);
        return;
    }
    if (!caret_) {
        GameObject* c = engine().createObject("Caret", &t->gameObject());
        auto* img = c->addComponent<Image>();
        // Otherwise the caret would take touches meant for the graphic behind it.
        img->setRaycastTarget(false);
        caret_.reset(c);
    }
    GameObject& c = *caret_;
    c.setActive(true);
    if (auto* img = c.getComponent<Image>()) img->setColor(t->color());
    // After the last character of the last line, as the text lays it out.
    const TextLayout l = t->layout();
    const float lineHeight =
        l.lineHeight > 0 ? l.lineHeight : TextLayout::build(" ", t->fontSize(), 0, false, {}).lineHeight;
    const size_t lines = l.lines.empty() ? 1 : l.lines.size();
    const float width = l.lines.empty() ? 0 : l.lines.back().width;
    const Rect r = t->rectTransform().rect();
    // Alignment counts row by row from the top left: 5 is column 2 (right), row 1 (middle).
    const int col = t->alignment() % 3, row = t->alignment() / 3;
    const float height = lineHeight * static_cast<float>(lines);
    // Top of the whole text block; taking its height off below gives the bottom of the last line.
    const float top = row == 0 ? r.max().y : row == 1 ? r.center().y + height / 2 : r.y + height;
    const float x = col == 0 ? r.x + width : col == 1 ? r.center().x + width / 2 : r.max().x;
    RectTransform& cr = RectTransform::of(c);
    // With both anchors at the text's own pivot, the reference point is the origin of the text's
    // local space, so x and y can be used as the anchored position directly.
    const Vec2 pivot = t->rectTransform().pivot();
    cr.setAnchorMin(pivot);
    cr.setAnchorMax(pivot);
    cr.setPivot({0, 0});
    cr.setSizeDelta({2, lineHeight});
    cr.setAnchoredPosition({x + 1, top - height});
}

void InputField::onPointerClick(PointerEvent&) {
    // A tap on a field already being edited leaves the edit and the blink as they are.
    if (!usable() || focused_) return;
    focused_ = true;
    focusedThisFrame_ = true;
    focusedFor_ = 0;
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that disables this field does not end the edit
    // twice. The unfinished composition is dropped, not added to the text.
    focused_ = false;
    composition_.clear();
    backspaceHeld_ = -1;
    show();
    placeCaret(false);
    m_onEndEdit.invoke(m_text);
}

void InputField::onDisable() {
    endEdit();
    Selectable::onDisable();
}

void InputField::update() {
    if (!focused_) return;
    Input* in = engine().system<Input>();
    if (!in) return;
    bool justFocused = focusedThisFrame_;
    focusedThisFrame_ = false;
    // Working on a copy makes a frame's typing and deleting raise at most one change event.
    std::string t = m_text;
    for (size_t i = 0; i < in->inputString().size();) {
        size_t start = i;
        nextCodepoint(in->inputString(), i);
        if (static_cast<unsigned char>(in->inputString()[start]) < 0x20) continue;  // one line, no control characters
        if (m_characterLimit > 0 && characters(t) >= static_cast<size_t>(m_characterLimit)) break;
        t += in->inputString().substr(start, i - start);
    }
    if (in->getKeyDown(Key::Backspace)) {
        removeLastCharacter(t);
        backspaceHeld_ = 0;
    } else if (backspaceHeld_ >= 0 && in->getKey(Key::Backspace)) {
        const float before = backspaceHeld_;
        backspaceHeld_ += Time::unscaledDeltaTime();
        const auto repeats = [](float held) {
            return held < kRepeatDelay ? 0 : std::floor((held - kRepeatDelay) / kRepeatEvery) + 1;
        };
        // Removes the repeats that fell due in this frame, whatever its length: from 0.48 to 0.62
        // seconds held the count goes from 0 to 3.
        for (float n = repeats(backspaceHeld_) - repeats(before); n > 0; --n) removeLastCharacter(t);
    } else {
        backspaceHeld_ = -1;
    }
    const bool composing = composition_ != in->compositionString();
    // Set before setText, so the text it shows already has the new composition.
    composition_ = in->compositionString();
    setText(t);
    if (composing) show();
    if (in->getKeyDown(Key::Return)) {
        endEdit();
        // Going on would show the caret again after endEdit hid it.
        return;
    }
    focusedFor_ += Time::unscaledDeltaTime();
    placeCaret(std::fmod(focusedFor_, 2 * kBlinkSeconds) < kBlinkSeconds);
    // A tap on anything else ends the edit.
    if (justFocused) return;
    auto* es = engine().system<EventSystem>();
    for (const Touch& touch : in->touches()) {
        if (touch.phase != TouchPhase::began) continue;
        Graphic* hit = es ? es->raycast(touch.position) : nullptr;
        if (!hit || !tapsField(hit->gameObject(), gameObject())) endEdit();
    }
}

}  // namespace engine::ui
