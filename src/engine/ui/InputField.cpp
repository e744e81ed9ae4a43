#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
size_t characters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) nextCodepoint(s, i);
    return n;
}
}  // namespace

void InputField::setText(std::string t) {
    if (t == m_text) return;
    m_text = std::move(t);
    show();
    m_onValueChanged.invoke(m_text);
}

void InputField::show() {
    if (Text* t = m_textComponent.get()) t->setText(m_text);
    if (GameObject* p = m_placeholder.get()) p->setActive(m_text.empty());
}

void InputField::onPointerClick(PointerEvent&) {
    if (!usable() || focused_) return;
    focused_ = true;
    focusedThisFrame_ = true;
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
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
    std::string t = m_text;
    for (size_t i = 0; i < in->inputString().size();) {
        size_t start = i;
        nextCodepoint(in->inputString(), i);
        if (m_characterLimit > 0 && characters(t) >= static_cast<size_t>(m_characterLimit)) break;
        t += in->inputString().substr(start, i - start);
    }
    if (in->getKeyDown(Key::Backspace) && !t.empty()) {
        size_t cut = t.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xc0) == 0x80) --cut;
        t.resize(cut);
    }
    setText(t);
    if (in->getKeyDown(Key::Return)) {
        endEdit();
        return;
    }
    // A tap on anything else ends the edit.
    if (justFocused) return;
    auto* es = engine().system<EventSystem>();
    for (const Touch& touch : in->touches()) {
        if (touch.phase != TouchPhase::began) continue;
        Graphic* hit = es ? es->raycast(touch.position) : nullptr;
        if (!hit || (!hit->gameObject().isChildOf(gameObject()) && &hit->gameObject() != &gameObject())) endEdit();
    }
}

}  // namespace engine::ui
