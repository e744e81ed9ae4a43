// A choice of one option from a list: its caption text shows the chosen option; a tap opens the list
// below it (above it when the screen has no room below; drawn above everything else; cut to the room
// there is, with the chosen option shown, and scrolled by dragging when it is taller), a tap on an option
// chooses it, closes the list and raises the value-changed event with the option's index when it
// changed. With no option chosen (clearSelection) the caption is empty and any option is a change. The
// open list is its child "DropdownList", of the options "Item0", "Item1", ... A component.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

class Dropdown final : public Selectable, public PointerClickHandler {
public:
    std::vector<std::string> m_options;
    int32_t m_value = 0;
    Ref<Text> m_captionText;
    UiEvent<int32_t> m_onValueChanged;

    int32_t value() const { return m_value; }
    void setValue(int32_t v);
    // No option chosen: value -1, an empty caption; raises nothing.
    void clearSelection();
    const std::vector<std::string>& options() const { return m_options; }
    void setOptions(std::vector<std::string> options);
    void refreshShownValue();
    UiEvent<int32_t>& onValueChanged() { return m_onValueChanged; }

    bool isExpanded() const { return static_cast<bool>(list_); }
    void show();
    void hide();

    void onPointerClick(PointerEvent& e) override;
    void start() override { refreshShownValue(); }
    void onDisable() override;

private:
    Ref<GameObject> list_;
};

}  // namespace engine::ui
