/*
 * Sets up the title screen's starting state and then plays its intro. start() makes the chosen
 * logo and the background transparent, hides the buttons that may not be offered and shifts the
 * others right; initViewFinish() later fades and slides the same objects into place. The two must
 * agree on kButtonShift and on which buttons are active. The button handlers play a click and hand
 * over to the save dialog, the engine's quit or the title music.
 */
#include "views/front/ConverView.h"

#include <algorithm>
#include <filesystem>

#include "data/Global.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AddDialogEvent.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/StartFault.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "views/front/SaveView.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<ConverView>("ConverView")
        .field("m_logo_en", &ConverView::m_logo_en)
        .field("m_logo_ch", &ConverView::m_logo_ch)
        .field("m_bg", &ConverView::m_bg)
        .field("m_buttons", &ConverView::m_buttons)
        .field("m_logoBg", &ConverView::m_logoBg);
});

using kro::Global;
using kro::UI::UIManager;

namespace {

// With three buttons the slides begin 0.5, 0.7 and 0.9 s after the splash wait and last 0.5 s
// each, so the last one lands at 1.4 s.
constexpr float kSplashSeconds = 2, kFadeSeconds = 0.5f, kSlideSeconds = 0.5f;
constexpr float kFirstDelay = 0.5f, kNextDelay = 0.2f;
constexpr const char* kNoticeSprite = "ui/Toast";
constexpr int32_t kNoticeFontSize = 26;
constexpr float kNoticeY = -215, kNoticeWidth = 760;  // below the buttons

// Moves at once and relative to the current place, so a second call shifts the object again.
void moveX(engine::GameObject& o, float dx) {
    engine::Vec3 p = o.transform().localPosition();
    o.transform().setLocalPosition({p.x + dx, p.y, p.z});
}

}  // namespace

ConverView::ConverView() {
    onMessage("keyNewGame", [this] { keyNewGame(); });
    onMessage("keyResumeGame", [this] { keyResumeGame(); });
    onMessage("keyExit", [this] { keyExit(); });
    onMessage("tapToContinue", [this] { tapToContinue(); });
    onMessage("ChangeSence", [this](const engine::Value& v) { ChangeSence(engine::valueAs<int32_t>(v, 0)); });
}

bool ConverView::hasAnySave() {
    // The error_code form keeps is_regular_file from throwing; a path that cannot be examined
    // counts as no save. The file name is appended as it is, so each folder string must end with
    // its own separator.
    std::error_code ec;
    for (const auto& folder : Global::mSavePath)
        if (!folder.empty() && std::filesystem::is_regular_file(folder + "gamedata.assets", ec)) return true;
    return false;
}

void ConverView::start() {
    // Any language other than English gets the second logo. Both are hidden on the template, so
    // only the chosen one is switched on.
    m_logo = Global::m_curLanguage == kro::res_Location_en ? m_logo_en : m_logo_ch;
    if (auto* logo = m_logo.get()) logo->gameObject().setActive(true);
    BaseUI::start();
    engine::Color clear = engine::Color::white();
    clear.a = 0;
    if (auto* bg = m_bg.get()) bg->setColor(clear);
    if (auto* logo = m_logo.get()) logo->setColor(clear);

    // On broken content nothing may start: the title tells which file, and only the exit is offered.
    const bool refused = kro::StartFault::file().has_value();
    if (refused) {
        // Indices 0 and 1 are resume and new game; index 2, the exit, stays. The min keeps a
        // shorter list within bounds.
        for (size_t i = 0; i < std::min<size_t>(m_buttons.size(), 2); ++i)
            if (auto* b = m_buttons[i].get()) b->setActive(false);
        if (auto* canvas = m_Canvas.get())
            ShowNotice(engine::ui::RectTransform::of(canvas->gameObject()), kro::StartFault::message(), kNoticeSprite,
                       kNoticeFontSize, kNoticeY, kNoticeWidth);
    }
    // On a refusal the folders are not even looked at, and the false result also hides resume
    // below.
    const bool saved = !refused && hasAnySave();
    if (auto* overlay = m_logoBg.get()) {
        auto* splash = overlay->children().empty()
                           ? nullptr
                           : overlay->children().front()->getComponent<engine::ui::Image>();
        // The fade ends two seconds later, when the overlay may be gone, so the callback holds a
        // Ref and checks it instead of keeping a raw pointer.
        engine::Ref<engine::GameObject> ref(overlay);
        auto hide = [ref] {
            if (auto* o = ref.get()) o->setActive(false);
        };
        if (splash)
            engine::tween::fade(*splash, 1, kSplashSeconds).onComplete(hide);
        else
            hide();
    }
    // Starts at 1 because resume is shifted below, and only when there is a save to resume.
    for (size_t i = 1; i < m_buttons.size(); ++i)
        if (auto* b = m_buttons[i].get()) moveX(*b, kButtonShift);
    if (auto* resume = m_buttons.empty() ? nullptr : m_buttons[0].get()) {
        if (saved)
            moveX(*resume, kButtonShift);
        else
            resume->setActive(false);
    }
    kro::AudioManager::playMusic(kro::AudioManager::m_defaultPlayer.get(), "bgm_Cover");
}

engine::Routine ConverView::initViewFinish() {
    co_await engine::nextFrame();
    // Waits as long as the splash fade started in start(), so the logo and the buttons come in
    // about when the overlay is hidden.
    co_await engine::seconds(kSplashSeconds);
    if (auto* bg = m_bg.get()) engine::tween::fade(*bg, 1, kFadeSeconds);
    if (auto* logo = m_logo.get()) engine::tween::fade(*logo, 1, kFadeSeconds);
    int n = 0;
    for (auto& ref : m_buttons) {
        auto* b = ref.get();
        // n counts only the buttons that slide: with resume hidden, new game takes the first delay
        // of 0.5 s instead of 0.7 s.
        if (!b || !b->activeSelf()) continue;
        // Undoes the shift made in start(): a button placed at x = 100 waits at 700 and slides
        // back to 100. One that was never shifted would end 600 too far left.
        engine::tween::localMoveX(*b, b->transform().localPosition().x - kButtonShift, kSlideSeconds)
            .delay(kFirstDelay + kNextDelay * static_cast<float>(n))
            .ease(engine::Ease::outBack);
        ++n;
    }
}

void ConverView::keyNewGame() {
    kro::AudioManager::playAudio("au_Click");
    if (auto* td = talkingDataSdk::_instance()) td->newGameClick();
    auto p = std::make_shared<kro::UI::uiParam>();
    p->PutObjectValue("m_funtype", static_cast<int32_t>(SaveView::functionType_newGame));
    kro::UI::AddDialogEvent{kro::UI::ui_view_dialg_save, p}.send();
}

void ConverView::keyResumeGame() {
    kro::AudioManager::playAudio("au_Click");
    UIManager::setNextDialg(kro::UI::ui_view_dialg_save);
    // Opened without a parameter, the dialog has no mode to read in its initView(), so the load
    // mode is written into it here. The cast also covers a null result or a view of another type.
    if (auto* save = dynamic_cast<SaveView*>(UIManager::LoadDialg(nullptr))) {
        save->m_funtype = SaveView::functionType_load;
        save->converView.reset(&gameObject());
    }
}

void ConverView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    engine().quit();
}

void ConverView::tapToContinue() {
    kro::AudioManager::playAudio("au_Click");
    kro::AudioManager::playMusic(kro::AudioManager::m_defaultPlayer.get(), "bgm_Main");
}

void ConverView::ChangeSence(int32_t /*scene*/) { engine().loadScene("Scenes/GameScene"); }
