// The widgets of the HUD's template ("Prefabs/view/GameUI") that its code reaches: one template field each,
// read when the HUD is made and never set again. GameView owns them and hands them to its panels as
// const (a panel works the widgets, it never points a field elsewhere); tests and other views may read
// them through GameView::widgets().
#pragma once

#include "engine/input/VirtualJoystick.h"
#include "engine/render/Sprite.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct HudWidgets {
    // Controls.
    engine::Ref<engine::VirtualJoystick> m_moveStick;
    engine::Ref<engine::VirtualJoystick> m_atkStick;
    engine::Ref<engine::ui::Button> m_WalkStateBtn;  // its image shows one of the next two sprites
    engine::SpritePtr m_walkStateImg;
    engine::SpritePtr m_runStateImg;
    engine::Ref<engine::GameObject> m_objForDisInput;  // while shown, HUD input is off
    engine::Ref<engine::GameObject> m_cancelTrs;       // the attack's cancel area
    engine::Ref<engine::ui::Button> m_optionBtn;
    engine::Ref<engine::ui::Button> m_minMapBtn;
    engine::Ref<engine::GameObject> m_teachRunImg;  // the run lesson's picture
    // Status panel.
    engine::Ref<engine::GameObject> m_headicon;  // children "hp_p", "power_p" (bars), "txt_hp", "txt_power"
    engine::Ref<engine::ui::Image> m_naiLiIcon;  // stamina, filled by the controller
    engine::Ref<engine::ui::Text> m_timeText;
    engine::Ref<engine::ui::Text> m_dayText;
    engine::Ref<engine::ui::Image> m_weatherImg;
    engine::Ref<engine::ui::Text> m_goldText;
    engine::Ref<engine::GameObject> m_healthBut;     // the healthy badge; its first child describes it
    engine::Ref<engine::GameObject> m_noHealthBut;   // the fatigued badge, the same
    engine::Ref<engine::GameObject> m_damageEffect;  // each child is an image that flashes on damage
    engine::Ref<engine::ui::Button> m_fishingBtn;    // instead of the attack stick while a rod is held
    engine::Ref<engine::GameObject> m_changeWeaponTechImage;
    // Ammunition loading panel: its child "bulletSelected" lists the clips.
    engine::Ref<engine::GameObject> m_selectedBulletPanel;
    engine::TemplateRef m_bulletSelectedItem;  // one clip's cell
    // Quick-use bar: the button with "icon"/"Text", the list "select"/"content" and the arrow "btnSpare".
    engine::Ref<engine::ui::Button> m_quickUseBtn;
    engine::Ref<engine::GameObject> m_quickUseMask;  // shown while the list is open
    engine::Ref<engine::GameObject> m_teachEatImg;   // the eat lesson's picture
    // Task tracker.
    engine::Ref<engine::ui::Text> m_mianTaskText;
    engine::Ref<engine::ui::Text> m_childTaskText;
    engine::Ref<engine::GameObject> m_missionFlashText;  // the tip's title; its parent is the tip panel
    // Context buttons.
    engine::Ref<engine::ui::Button> m_btnCollectHnad;
    engine::Ref<engine::GameObject> m_btnCollectHnadBG;
    engine::Ref<engine::ui::Button> m_changeMapBtn;
    engine::Ref<engine::GameObject> m_teach_changeMap;      // the change-map lesson's second target
    engine::Ref<engine::GameObject> m_EntranceSwitchPanel;  // its parent is shown and hidden
    engine::Ref<engine::ui::Button> m_btnTeamMate;
    engine::Ref<engine::ui::Button> m_btnTeamHouse;
    engine::Ref<engine::GameObject> m_teamPancel;  // children "btn_give" and "btn_trea"
    engine::Ref<engine::ui::Button> m_workBenctBtn;
    engine::Ref<engine::GameObject> m_workBenctBtnBg;
    engine::Ref<engine::GameObject> m_saveSleep;
    engine::Ref<engine::GameObject> m_fishCountDown;  // the bite ring; its image "njd" drains
    engine::Ref<engine::ui::Button> m_btnCinema;      // the talk button
    engine::Ref<engine::ui::Button> m_btnBag;
    engine::Ref<engine::ui::Button> m_headBut;  // the portrait; it opens what the bag button opens
    engine::Ref<engine::ui::Button> m_shopBut;  // opens the shop (showMainShop)
    // Death, the progress bar and the tips.
    engine::Ref<engine::GameObject> roleDiedPancel;
    engine::Ref<engine::GameObject> roleDiedMask;
    engine::Ref<engine::GameObject> m_tipLoading;      // children "Image" (filled) and "Text"
    engine::Ref<engine::GameObject> m_unlockSafeRoom;  // its first child is the card that drops in
    engine::Ref<engine::GameObject> m_shareTip;
    engine::Ref<engine::GameObject> m_rewardTip;
    // The quick return home.
    engine::Ref<engine::GameObject> m_returnHomeBut;
    engine::Ref<engine::GameObject> m_stopReturnBtn;
    engine::TemplateRef m_returnBack;  // the return-home countdown
    // Development.
    engine::Ref<engine::GameObject> m_addMaterialBtn;
};
