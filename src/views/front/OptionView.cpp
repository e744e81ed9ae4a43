/*
 * Connects the options dialog to the static switches and volumes of AudioManager, which hold the
 * state; the view keeps no copy. The key handlers flip a switch and call flushView(), which
 * redraws both knobs from it, while the slider handlers copy the slider's value into the volume.
 */
#include "views/front/OptionView.h"

#include "data/Global.h"
#include "data/TextKey.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "framework/CustomText.h"
#include "framework/DesktopControls.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<OptionView>("OptionView")
        .field("m_MusicBtn", &OptionView::m_MusicBtn)
        .field("m_ClipBtn", &OptionView::m_ClipBtn)
        .field("m_MusicSlider", &OptionView::m_MusicSlider)
        .field("m_ClipSlider", &OptionView::m_ClipSlider)
        .field("m_helpText", &OptionView::m_helpText);
});

using kro::AudioManager;

OptionView::OptionView() {
    onMessage("keyMusic", [this] { keyMusic(); });
    onMessage("keyClip", [this] { keyClip(); });
    onMessage("changeMusicVolume", [this] { changeMusicVolume(); });
    onMessage("changeSoundVolume", [this] { changeSoundVolume(); });
    onMessage("keyExit", [this] { keyExit(); });
}

void OptionView::start() {
    BaseUI::start();
    // The first run starts the knobs' slides, the second finishes them: the dialog opens with both in place.
    flushView();
    flushView();
    // Uses the setter that raises no change event, so filling in the stored volumes does not run
    // the volume handlers.
    if (auto* s = m_MusicSlider.get()) s->setValueWithoutNotify(AudioManager::m_musicVolume);
    if (auto* s = m_ClipSlider.get()) s->setValueWithoutNotify(AudioManager::m_soundVolume);
    if (auto* help = m_helpText.get()) {
        help->setText(kro::DesktopControls::text(kro::Global::isChinese()));
        help->gameObject().setActive(kro::DesktopControls::kShown);
    }
}

void OptionView::keyMusic() {
    AudioManager::playAudio("au_Click");
    // The switch flips before closeBG() and flushView(), so both run with the new state in place.
    AudioManager::m_musicEnable = !AudioManager::m_musicEnable;
    AudioManager::closeBG();
    flushView();
}

void OptionView::keyClip() {
    AudioManager::playAudio("au_Click");  // before the switch: turning sound off still clicks
    AudioManager::m_soundEnable = !AudioManager::m_soundEnable;
    flushView();
}

void OptionView::changeMusicVolume() {
    if (auto* s = m_MusicSlider.get()) AudioManager::m_musicVolume = s->value();
    AudioManager::changeBGVal();
}

void OptionView::changeSoundVolume() {
    if (auto* s = m_ClipSlider.get()) AudioManager::m_soundVolume = s->value();
}

void OptionView::keyExit() {
    AudioManager::playAudio("au_Click");
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_optionView, false);
}

void OptionView::flushView() {
    flushKnob(m_ClipBtn.get(), AudioManager::m_soundEnable);
    flushKnob(m_MusicBtn.get(), AudioManager::m_musicEnable);
}

void OptionView::flushKnob(engine::GameObject* knob, bool on) {
    if (!knob) return;
    // Must come before the position is read. If a knob on its way to -30 is tapped at x = 5, it
    // first jumps to -30, then differs from the new target 30 and slides back; read at 5, the old
    // slide would still be running.
    engine::tween::complete(*knob);
    if (engine::GameObject* label = knob->find("Text"))
        if (auto* text = label->getComponent<kro::UI::CustomText>())
            text->flushTextKey(on ? TextKey::key_open : TextKey::key_close);
    // The exact comparison holds because a finished slide leaves the knob on the constant itself.
    // A knob already there gets no new slide.
    const float target = on ? kKnobOn : kKnobOff;
    if (knob->transform().localPosition().x != target) engine::tween::localMoveX(*knob, target, kKnobSeconds);
}
