// The options dialog: switches for music and sound effects and a volume slider for each. It changes the
// sound manager's switches and volumes at once (music as the slider moves, effects from the next sound
// played); they hold for the rest of the run. A dialog of the view stack (kind ui_view_dialg_optionView,
// template "Prefabs/view/OptionView"), opened by the HUD's option button through the game controller;
// the stack owns it until its close button.
//
// Below them, on the desktop, the help names the keyboard and mouse controls.
//
// Each switch has a knob that stands at x = 30 when on and -30 when off, its child "Text" saying so
// (key_open, key_close); a tap slides it across in 0.2 s, and a second tap first finishes the first slide.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"

class OptionView : public kro::UI::BaseUI {
public:
    static constexpr float kKnobOn = 30, kKnobOff = -30, kKnobSeconds = 0.2f;

    engine::Ref<engine::GameObject> m_MusicBtn;  // the music switch's knob
    engine::Ref<engine::GameObject> m_ClipBtn;   // the sound switch's knob
    engine::Ref<engine::ui::Slider> m_MusicSlider;
    engine::Ref<engine::ui::Slider> m_ClipSlider;
    engine::Ref<engine::ui::Text> m_helpText;  // the desktop's controls; hidden where there are none

    OptionView();

    void start() override;

    void keyMusic();
    void keyClip();
    void changeMusicVolume();
    void changeSoundVolume();
    void keyExit();
    // Brings both knobs to their switches: finishes their slides, sets their texts and starts the slide
    // of a knob that stands on the other side.
    void flushView();

private:
    static void flushKnob(engine::GameObject* knob, bool on);
};
