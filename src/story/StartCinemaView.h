// The first opening cinematic: a skeletal animation over the map's place with timed captions in the
// player's language, its own music and a skip button. The full-screen view of kind
// ui_view_view_startCinema (template "Prefabs/view/StartCinemaView"), opened by the save-slot dialog for
// a new game. Its end (the animation's completion or the skip button, whichever comes first; the
// other is then ignored) raises the end listeners and, in its first use, starts the game and closes the
// view.
//
// The template sets the captions of both languages, one start time per caption (seconds after the
// first frame), how long a caption stays before it fades (0 or less: until the next one), the
// skeleton, the caption text and the image that fades in at the start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/WorldSkeleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/Delegate.h"

class StartCinemaView : public kro::UI::BaseUI {
public:
    using StartCinemaViewEnd = kro::Delegate<>;

    bool m_isfirst = true;               // the first use starts the game at the end
    StartCinemaViewEnd cmpletelistener;  // told at the end
    engine::Ref<engine::WorldSkeleton> m_skele;
    std::vector<std::string> m_strMsg_ch;
    std::vector<std::string> m_strMsg_en;
    std::vector<std::string> m_strMsg;  // the captions in use
    std::vector<float> m_strMsgStartTime;
    float m_strStayTime = 0;
    engine::Ref<engine::ui::Text> m_textContent;
    engine::Ref<engine::ui::Image> m_image;
    int32_t m_strIdex = -1;  // the caption on screen

    StartCinemaView();

    void start() override;
    void update() override;
    void onDisable() override;

    void Skip();
    void showText();
    void disText();
    // True once the cinematic has ended.
    bool finished() const { return m_finished; }

private:
    void finish();

    bool m_finished = false;
};
