/*
 * Runs a captioned cinematic from start, which sets off the image fade, the music, the completion
 * listener and one delayed "showText" message per caption. Each caption shown can in turn schedule
 * its own "disText". Skipping and completion both lead to finish, which tells the listeners before
 * it starts the game.
 */
#include "story/StartCinemaView.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "story/OpeningCinema.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<StartCinemaView>("StartCinemaView")
        .field("m_isfirst", &StartCinemaView::m_isfirst)
        .field("m_skele", &StartCinemaView::m_skele)
        .field("m_strMsg_ch", &StartCinemaView::m_strMsg_ch)
        .field("m_strMsg_en", &StartCinemaView::m_strMsg_en)
        .field("m_strMsgStartTime", &StartCinemaView::m_strMsgStartTime)
        .field("m_strStayTime", &StartCinemaView::m_strStayTime)
        .field("m_textContent", &StartCinemaView::m_textContent)
        .field("m_image", &StartCinemaView::m_image);
});

StartCinemaView::StartCinemaView() {
    // These names must match the strings given to invoke below.
    onMessage("Skip", [this] { Skip(); });
    onMessage("showText", [this] { showText(); });
    onMessage("disText", [this] { disText(); });
}

void StartCinemaView::start() {
    OpeningCinema::teachStep("1_donghua1jinru");
    BaseUI::start();
    if (auto* image = m_image.get()) engine::tween::fade(*image, 1, 3.5f);
    OpeningCinema::playMusic("bgm_StartCinemaOne");
    OpeningCinema::followCamera(*this);
    if (auto* skele = m_skele.get()) {
        engine::Ref<StartCinemaView> owner(this);
        OpeningCinema::listen(*skele, [owner] {
            if (auto* v = owner.get()) v->finish();
        });
    }
    // The music and the completion listener are already set, so a refused caption list only leaves
    // the cinematic without text.
    if (!OpeningCinema::choose(m_strMsg_en, m_strMsg_ch, m_strMsgStartTime.size(), m_strMsg)) return;
    m_strIdex = -1;
    // With start times 1 and 6 and a stay time of 3, the captions appear at 1 s and 6 s and begin
    // to fade at 4 s and 9 s.
    for (float at : m_strMsgStartTime) invoke("showText", at);
}

void StartCinemaView::update() { OpeningCinema::followCamera(*this); }

void StartCinemaView::showText() {
    // All captions share one text, so the stay time should be shorter than the gap between starts;
    // otherwise the fade meant for one caption falls on the next.
    if (OpeningCinema::showNext(m_textContent.get(), m_strMsg, m_strIdex) && m_strStayTime > 0)
        invoke("disText", m_strStayTime);
}

void StartCinemaView::disText() { OpeningCinema::fadeOut(m_textContent.get()); }

void StartCinemaView::Skip() { finish(); }

// Once: the skip button and the animation's end may both come, and the game must start only once.
void StartCinemaView::finish() {
    if (m_finished) return;
    // Set before the listeners run, so one that calls Skip comes back at once instead of ending
    // twice.
    m_finished = true;
    OpeningCinema::teachStep("2_donghua1jieshu");
    cmpletelistener();
    // A later use only tells the listeners; closing the view is then left to them or to others.
    if (!m_isfirst) return;
    if (auto* gc = GameControl::s_Instance())
        gc->InitGame();
    else
        engine::log::error("no game controller; the new game cannot start");
    // Reached with or without a game controller, so the view does not stay over the screen after a
    // failure.
    kro::UI::UIManager::DestoryView(this);
}

// The opening music ends with the view.
void StartCinemaView::onDisable() { kro::AudioManager::stopMusic(kro::AudioManager::m_defaultPlayer.get()); }
