/*
 * Plays the ship cinematic and hands over to the next map when it ends. The first use listens to
 * the skeleton from start, while the second holds the skeleton and captions back in awake until an
 * image has faded in. Skip, finish and the animation's completion all come to end, where m_ended
 * lets the map change run once. The view outlives that change by a short delay.
 */
#include "story/StartCinemaView2.h"

#include <cstdint>

#include "actors/player/PlayerLogic.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiTweens.h"
#include "framework/LayerTypes.h"
#include "story/OpeningCinema.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/LightManager.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<StartCinemaView2>("StartCinemaView2")
        .field("m_isfirst", &StartCinemaView2::m_isfirst)
        .field("m_skele", &StartCinemaView2::m_skele)
        .field("m_strMsg_ch", &StartCinemaView2::m_strMsg_ch)
        .field("m_strMsg_en", &StartCinemaView2::m_strMsg_en)
        .field("m_strMsgStartTime", &StartCinemaView2::m_strMsgStartTime)
        .field("m_strStayTime", &StartCinemaView2::m_strStayTime)
        .field("m_textContent", &StartCinemaView2::m_textContent)
        .field("hideImg", &StartCinemaView2::hideImg)
        .field("m_canves", &StartCinemaView2::m_canves)
        .field("m_skipbut", &StartCinemaView2::m_skipbut);
});

namespace {

constexpr float kFadeIn = 1.5f;     // seconds of the second use's fade
constexpr float kSkipAfter = 8;     // seconds before the second use offers its skip button
constexpr float kDestroyAfter = 1;  // seconds after the end

GameHud* hud() { return GameControl::runningHud(); }

// Takes a set of button bits, so several can be switched in one call; without a running HUD it
// does nothing.
void setInteractable(bool on, uint32_t buttons) {
    if (GameHud* view = hud()) view->setButtonsInteractable(buttons, on);
}

}  // namespace

StartCinemaView2::StartCinemaView2() {
    onMessage("Skip", [this] { Skip(); });
    onMessage("finish", [this] { finish(); });
    onMessage("showShip", [this] { showShip(); });
    onMessage("showText", [this] { showText(); });
    onMessage("disText", [this] { disText(); });
}

void StartCinemaView2::awake() {
    BaseUI::awake();
    OpeningCinema::teachStep("11_donghua2kaishi");
    OpeningCinema::followCamera(*this);
    // The cinematic is drawn by the main camera, under the night: while it plays there is none, whatever
    // the hour (the landing puts the hour's darkness back, the boat has none).
    LightManager::clearByteach();
    LightManager::closeDarekEft();
    // The second use needs hideImg: the completion of its fade is what turns the skeleton and the
    // caption canvas on again.
    if (!m_isfirst) {
        if (auto* canvas = m_canves.get()) canvas->setActive(false);
        if (auto* skele = m_skele.get()) skele->setEnabled(false);
        if (auto* image = hideImg.get()) {
            // The view may be destroyed during the fade, so the callback holds a Ref and checks
            // it.
            engine::Ref<StartCinemaView2> owner(this);
            engine::tween::fade(*image, 1, kFadeIn).onComplete([owner] {
                auto* v = owner.get();
                if (!v) return;
                if (auto* skele = v->m_skele.get()) {
                    skele->setEnabled(true);
                    // The skeleton is given its own data again and the animation set on track 0,
                    // so that it plays from the beginning now that it can be seen. The listeners
                    // are added last, to the state that plays this run.
                    skele->setSkeletonData(skele->skeletonData());
                    skele->state().setAnimation(0, skele->m_animationName, false);
                    v->listen();
                }
                if (auto* canvas = v->m_canves.get()) canvas->setActive(true);
                if (auto* img = v->hideImg.get()) img->gameObject().setActive(false);
            });
        }
        // Counted from awake, not from the end of the fade: the canvas appears after 1.5 s and the
        // skip button after 8 s.
        invoke("showShip", kSkipAfter);
    }
    setInteractable(false, GameHud::Button_miniMap);
}

void StartCinemaView2::listen() {
    if (auto* skele = m_skele.get()) {
        engine::Ref<StartCinemaView2> owner(this);
        OpeningCinema::listen(*skele, [owner] {
            if (auto* v = owner.get()) v->Skip();
        });
    }
}

void StartCinemaView2::start() {
    if (GameHud* view = hud()) view->hideControlWidget();
    BaseUI::start();
    // The second use is left out because its fade callback calls listen; doing it here too would
    // add the listeners twice.
    if (m_isfirst) listen();
    OpeningCinema::playMusic("bgm_StartCinemaOne");
    if (!OpeningCinema::choose(m_strMsg_en, m_strMsg_ch, m_strMsgStartTime.size(), m_strMsg)) return;
    m_strIdex = -1;
    // The times count from start, so in the second use they must allow for the 1.5 s fade: a
    // caption due at 1 s would begin while the canvas is still off.
    for (float at : m_strMsgStartTime) invoke("showText", at);
}

void StartCinemaView2::update() { OpeningCinema::followCamera(*this); }

void StartCinemaView2::onDestroy() {
    m_skele.reset();
    BaseUI::onDestroy();
}

void StartCinemaView2::showShip() {
    if (auto* skip = m_skipbut.get()) skip->setActive(true);
}

void StartCinemaView2::showText() {
    if (OpeningCinema::showNext(m_textContent.get(), m_strMsg, m_strIdex) && m_strStayTime > 0)
        invoke("disText", m_strStayTime);
}

void StartCinemaView2::disText() { OpeningCinema::fadeOut(m_textContent.get()); }

void StartCinemaView2::Skip() {
    // This stops repeated skips only; when finish has come first, the check of m_ended in end
    // stops this path.
    if (isClickSkip) return;
    isClickSkip = true;
    end();
}

void StartCinemaView2::finish() {
    // Done before end, so the caption is hidden even if the cinematic has already ended.
    if (auto* text = m_textContent.get()) text->gameObject().setActive(false);
    end();
}

// However it ends, the player comes out of it without his backpack.
void StartCinemaView2::end() {
    if (m_ended) return;
    // Set before anything else happens, so a second call cannot repeat the tutorial step or the
    // map change.
    m_ended = true;
    OpeningCinema::teachStep("12_donghua2jieshu");
    if (auto* text = m_textContent.get()) text->gameObject().setActive(false);
    // Scheduled before the controller is looked up, so the view goes even when there is none. The
    // delay keeps it on screen for 1 s while the map changes beneath it.
    engine().destroy(&gameObject(), kDestroyAfter);
    auto* gc = GameControl::s_Instance();
    if (!gc) return;
    if (auto* player = gc->playerControl()) player->disableBag();
    // The first use returns before the buttons are enabled, so the mini-map button that awake
    // turned off is not turned on here for the boat.
    if (m_isfirst) {
        gc->changeMapTech2();
        return;
    }
    // Enables the head and shop buttons as well as the mini-map, although awake disabled only the
    // latter.
    setInteractable(true, GameHud::Button_miniMap | GameHud::Button_head | GameHud::Button_shop);
    gc->changeStartMap();
}
