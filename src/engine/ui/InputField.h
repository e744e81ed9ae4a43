// A line of text the player types: a tap focuses it, typed text is added (up to the character limit, 0
// for none; line breaks and other control characters are left out), backspace removes the last
// character (held, it goes on removing), return or a tap elsewhere ends the edit. Its text object shows
// the text, its placeholder object shows while the text is empty. While it is focused a blinking caret
// stands after the text, and the text an input method is composing (the letters of a Chinese word not
// yet chosen) shows after the text until it is typed. A component.
#pragma once

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

class InputField final : public Selectable, public PointerClickHandler {
public:
    std::string m_text;
    Ref<Text> m_textComponent;
    Ref<GameObject> m_placeholder;
    int32_t m_characterLimit = 0;
    UiEvent<std::string> m_onValueChanged, m_onEndEdit;

    const std::string& text() const { return m_text; }
    void setText(std::string t);
    bool isFocused() const { return focused_; }
    UiEvent<std::string>& onValueChanged() { return m_onValueChanged; }
    UiEvent<std::string>& onEndEdit() { return m_onEndEdit; }

    void onPointerClick(PointerEvent& e) override;
    void start() override { show(); }
    void update() override;
    void onDisable() override;

private:
    void show();
    void endEdit();
    // Places the caret after the shown text, or hides it.
    void placeCaret(bool visible);
    bool focused_ = false;
    bool focusedThisFrame_ = false;
    std::string composition_;  // shown after the text while focused
    Ref<GameObject> caret_;
    float focusedFor_ = 0;      // unscaled seconds since the edit began, for the blink
    float backspaceHeld_ = -1;  // seconds backspace has been held, -1 when it is up
};

}  // namespace engine::ui
