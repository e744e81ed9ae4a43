// The rest dialog: at home the player picks whole hours on a slider; resting trades 10 power per hour
// for 8 HP, moves the game clock on, clears fatigue, shows the black resting screen and saves the game.
// A dialog of the view stack (kind ui_view_dialog_sleepView, template "Prefabs/view/sleepView"),
// opened by the HUD's rest button; the game clock stands still from its first frame until it is
// destroyed. The black screen (kind ui_view_dialog_blacktips) outlives it, saves and closes itself.
//
//   kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_sleepView, nullptr);
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"

class sleepingView : public kro::UI::BaseUI {
  public:
    static constexpr int32_t kHpPerHour = 8;
    static constexpr int32_t kPowerPerHour = 10;
    static constexpr int32_t kSecondsPerHour = 3600;

    engine::Ref<engine::GameObject> m_root;  // the sliding panel
    engine::Ref<engine::ui::Slider> m_slider;
    engine::Ref<engine::ui::Text> m_minTime, m_maxTime;  // captions of the slider's ends
    engine::Ref<engine::ui::Text> m_seleTime, m_endTime, m_costPower, m_getHp;
    int32_t minTime = 0, maxTime = 0;  // the allowed hours
    int32_t m_curSeletTime = 0;        // the hours chosen

    sleepingView();

    void start() override;
    void onDestroy() override;

    // The range from the player's power (at least 70 for a rest), the slider at its longest rest.
    void initData();
    // The slider moved: the texts and the hours chosen follow it.
    void onvalueChange();
    // Steps the hours chosen by num within minTime..maxTime.
    void addtime(int32_t num);
    // Rests m_curSeletTime hours; none only closes the dialog.
    void sleep();
    void keyExit();
    // The saved toast of the game controller.
    static void showSave();
};
