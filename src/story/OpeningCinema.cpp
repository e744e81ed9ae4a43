/*
 * Supplies the steps that the cinematic views run: choosing captions, showing and fading them,
 * following the camera and reacting to the skeleton. No state is kept here; the caller passes its
 * own list and index, and showNext advances that index.
 */
#include "story/OpeningCinema.h"

#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "services/talkingDataSdk.h"

bool OpeningCinema::choose(const std::vector<std::string>& en, const std::vector<std::string>& ch, size_t startTimes,
                           std::vector<std::string>& chosen) {
    // The list is copied before the checks, so chosen is overwritten even when the result is
    // false.
    chosen = kro::Global::m_curLanguage == kro::res_Location_en ? en : ch;
    if (chosen.empty()) return false;
    if (chosen.size() != startTimes) {
        engine::log::error("m_strMsg.Count!=m_strMsgStartTime.Length");
        return false;
    }
    return true;
}

bool OpeningCinema::showNext(engine::ui::Text* text, const std::vector<std::string>& captions, int32_t& index) {
    // The index starts at -1 and names the caption on screen: with three captions, index 2 gives 3
    // >= 3 and nothing changes.
    if (!text || index + 1 >= static_cast<int32_t>(captions.size())) return false;
    ++index;
    text->setText(captions[static_cast<size_t>(index)]);
    // Alpha goes back to 0 first, since the previous caption may have left it at 1 and the fade
    // would then not be seen.
    text->setColor({1, 1, 1, 0});
    engine::tween::fade(*text, 1, 1);
    return true;
}

void OpeningCinema::fadeOut(engine::ui::Text* text) {
    if (text) engine::tween::fade(*text, 0, 1);
}

void OpeningCinema::followCamera(engine::Component& view) {
    if (auto* camera = engine::Camera::main()) {
        const engine::Vec3 p = camera->transform().position();
        // Only x and y come from the camera; its depth is dropped and the view is put at z 0.
        view.transform().setPosition({p.x, p.y, 0});
    }
}

void OpeningCinema::playMusic(const char* name) {
    kro::AudioManager::playMusic(kro::AudioManager::m_defaultPlayer.get(), name);
}

void OpeningCinema::teachStep(std::string_view step) {
    if (auto* sdk = talkingDataSdk::_instance()) sdk->teachData(step);
}

void OpeningCinema::listen(engine::SkeletonAnimator& skeleton, std::function<void()> onEnd) {
    skeleton.state().addCompleteListener([onEnd](const engine::TrackEntry&) { onEnd(); });
    skeleton.state().addEventListener([](const engine::TrackEntry&, const engine::AnimEvent& e) {
        if (e.name == "playsound") playMusic("bgm_StartCinemaTwo");
    });
}
