// The title screen: a splash, then the logo in the player's language over the background, and the
// resume (only when some slot holds a player save), new-game and exit buttons sliding in from the right,
// with the title music. The first full-screen view of the game (kind ui_view_mian, template
// "Prefabs/view/StartView"), opened by the view manager as it wakes; it lives until a starting game
// replaces the view stack. New game and resume open the save-slot dialog in their modes.
//
// The template sets every field; both logos are hidden on it and m_buttons holds resume, new game and
// exit in that order. The view base's sliding panel stays unset: this view animates its own parts.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/BaseUI.h"

class ConverView : public kro::UI::BaseUI {
  public:
    static constexpr float kButtonShift = 600;  // how far right the buttons start

    engine::Ref<engine::ui::Image> m_logo;  // the logo in use, chosen on the first frame
    engine::Ref<engine::ui::Image> m_logo_en;
    engine::Ref<engine::ui::Image> m_logo_ch;
    engine::Ref<engine::ui::Image> m_bg;
    std::vector<engine::Ref<engine::GameObject>> m_buttons;  // resume, new game, exit
    engine::Ref<engine::GameObject> m_logoBg;  // the splash overlay; its first child is the splash image

    ConverView();

    void start() override;

    void keyNewGame();
    void keyResumeGame();
    void keyExit();
    void tapToContinue();
    void ChangeSence(int32_t scene);

    // True when "gamedata.assets" exists in one of the three slot folders.
    static bool hasAnySave();

  protected:
    engine::Routine initViewFinish() override;
};
