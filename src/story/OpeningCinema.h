// What the opening cinematics share: the timed captions (the list of the player's language, English
// for English and Chinese for every other, one start time per caption, each fading in over 1 s and out
// over 1 s after its stay time when that is above 0), standing where the camera looks, their music and
// their tutorial steps. Stateless helpers used by the cinematic views, which keep the lists and the
// caption on screen as their own fields.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class OpeningCinema {
public:
    // Picks the list; false, and no caption, when it is empty or (with an error line) when it has not
    // one start time per caption.
    static bool choose(const std::vector<std::string>& en, const std::vector<std::string>& ch, size_t startTimes,
                       std::vector<std::string>& chosen);
    // The next caption in white, fading in; false when there is none.
    static bool showNext(engine::ui::Text* text, const std::vector<std::string>& captions, int32_t& index);
    static void fadeOut(engine::ui::Text* text);
    // The cinematic stands where the main camera looks.
    static void followCamera(engine::Component& view);
    // The animation's end runs onEnd; its "playsound" event starts the second music.
    static void listen(engine::SkeletonAnimator& skeleton, std::function<void()> onEnd);
    // On the sound manager's default player.
    static void playMusic(const char* name);
    static void teachStep(std::string_view step);
};
