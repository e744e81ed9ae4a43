// A line of text the player types: a tap focuses it, typed text is added (up to the character limit, 0
// for none), backspace removes the last character, return or a tap elsewhere ends the edit. Its text
// object shows the text, its placeholder object shows while the text is empty. A component.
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
    bool focused_ = false;
    bool focusedThisFrame_ = false;
};

}  // namespace engine::ui
