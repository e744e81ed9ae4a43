// The ship cinematic: a skeletal animation at the camera's place with timed captions, its music and a
// skip button. Its first use ("Prefabs/view/StartCinemaView3", made by the tutorial's end) leads from
// the tutorial map onto the boat (GameControl::changeMapTech2); its second use
// ("Prefabs/view/StartCinemaView2", m_isfirst false, made at the end of the boat's last talk) fades in
// and leads to the first landing (GameControl::changeStartMap). While it plays the HUD's controls are
// hidden and the mini-map button is off. It ends once, by the skip button or the animation, and is
// destroyed 1 s later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/WorldSkeleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/Delegate.h"

class StartCinemaView2 : public kro::UI::BaseUI {
public:
    bool m_isfirst = true;
    engine::Ref<engine::WorldSkeleton> m_skele;
    kro::Delegate<> cmpletelistener;
    std::vector<std::string> m_strMsg;  // the captions in use
    std::vector<std::string> m_strMsg_ch;
    std::vector<std::string> m_strMsg_en;
    std::vector<float> m_strMsgStartTime;
    float m_strStayTime = 0;
    engine::Ref<engine::ui::Text> m_textContent;
    int32_t m_strIdex = -1;
    engine::Ref<engine::ui::Image> hideImg;    // fades the second use in
    engine::Ref<engine::GameObject> m_canves;  // the captions and buttons
    engine::Ref<engine::GameObject> m_skipbut;
    bool isClickSkip = false;

    StartCinemaView2();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The skip button and the animation's end: the end, once.
    void Skip();
    // The end by the view's content; like Skip it ends the cinematic once, so the map change after it
    // runs once however the two come.
    void finish();
    void showShip();
    void showText();
    void disText();

private:
    void end();
    void listen();

    bool m_ended = false;
};
