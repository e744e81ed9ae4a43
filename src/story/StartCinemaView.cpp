#include "story/StartCinemaView.h"

#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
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

namespace {

void teachStep(std::string_view step) {
    if (auto* sdk = talkingDataSdk::_instance()) sdk->teachData(step);
}

void playMusic(const char* name) { kro::AudioManager::playMusic(kro::AudioManager::m_defaultPlayer.get(), name); }

}  // namespace

StartCinemaView::StartCinemaView() {
    onMessage("Skip", [this] { Skip(); });
    onMessage("showText", [this] { showText(); });
    onMessage("disText", [this] { disText(); });
}

void StartCinemaView::start() {
    teachStep("1_donghua1jinru");
    BaseUI::start();
    if (auto* image = m_image.get()) engine::tween::fade(*image, 1, 3.5f);
    playMusic("bgm_StartCinemaOne");
    followCamera();
    if (auto* skele = m_skele.get()) {
        engine::Ref<StartCinemaView> owner(this);
        skele->state().addCompleteListener([owner](const engine::TrackEntry&) {
            if (auto* v = owner.get()) v->finish();
        });
        skele->state().addEventListener([owner](const engine::TrackEntry&, const engine::AnimEvent& e) {
            if (e.name == "playsound" && owner) playMusic("bgm_StartCinemaTwo");
        });
    }
    m_strMsg = kro::Global::m_curLanguage == kro::res_Location_en ? m_strMsg_en : m_strMsg_ch;
    if (m_strMsg.empty()) return;
    if (m_strMsg.size() != m_strMsgStartTime.size()) {
        engine::log::error("m_strMsg.Count!=m_strMsgStartTime.Length");
        return;
    }
    m_strIdex = -1;
    for (float at : m_strMsgStartTime) invoke("showText", at);
}

void StartCinemaView::update() { followCamera(); }

void StartCinemaView::followCamera() {
    if (auto* camera = engine::Camera::main()) {
        const engine::Vec3 p = camera->transform().position();
        transform().setPosition({p.x, p.y, 0});
    }
}

void StartCinemaView::showText() {
    auto* text = m_textContent.get();
    if (!text || m_strIdex + 1 >= static_cast<int32_t>(m_strMsg.size())) return;
    ++m_strIdex;
    text->setText(m_strMsg[static_cast<size_t>(m_strIdex)]);
    text->setColor({1, 1, 1, 0});
    engine::tween::fade(*text, 1, 1);
    if (m_strStayTime > 0) invoke("disText", m_strStayTime);
}

void StartCinemaView::disText() {
    if (auto* text = m_textContent.get()) engine::tween::fade(*text, 0, 1);
}

void StartCinemaView::Skip() { finish(); }

// Once: the skip button and the animation's end may both come, and the game must start only once.
void StartCinemaView::finish() {
    if (m_finished) return;
    m_finished = true;
    teachStep("2_donghua1jieshu");
    cmpletelistener();
    if (!m_isfirst) return;
    if (auto* gc = GameControl::s_Instance())
        gc->InitGame();
    else
        engine::log::error("no game controller; the new game cannot start");
    kro::UI::UIManager::DestoryView(this);
}

// The opening music ends with the view.
void StartCinemaView::onDisable() { kro::AudioManager::stopMusic(kro::AudioManager::m_defaultPlayer.get()); }
