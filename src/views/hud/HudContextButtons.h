// The HUD's context buttons, which the world's triggers switch on and off: change map with its entrance
// choice, workbench, rest, collect with the fishing bite ring, talk, the teammate panel and buttons, and
// the bag, storehouse, world map, mini-map and shop buttons that open their dialogs. None survives a
// map (resetContextButtons). A part of GameView, which forwards the game's calls.
#pragma once

#include <string>

#include "data/ControlBench_type.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/Callback.h"

namespace engine::ui {
class Button;
}
class GameView;
struct HudWidgets;

class HudContextButtons {
public:
    HudContextButtons(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    void answer();
    // The change-map button, locked (isShowStopEnter) or open; left alone while the main task is 2.
    void changeMapBtnVisiable(bool visiable, bool isShowStopEnter);
    // The entrance choice: go to mpname (uatarget) or open the world map (uabigmap); both close it.
    void showMapEntanceSwitch(const std::string& mpname, kro::Callback<> uatarget, kro::Callback<> uabigmap);
    void keyChangeMap();
    void keyDisMapEntranceSwitch();
    // The workbench the player stands at (when isactive) and its button.
    void WorckBenchActiveChanged(ControlBench_type type, bool isactive, engine::SpritePtr icon);
    // The last bench entered.
    ControlBench_type activeBench() const { return m_curActivedControlBench; }
    // Before task 3 a talk; an unbuilt bench opens its build dialog, a built one the crafting dialog.
    void keyWorkBenchClicked();
    // The rest button asks the model's rule (Stamina::restRefusal).
    void keySleepBtnClicked();
    // Shows or hides the rest button.
    void SaveBtnActiveChanged(bool isactive);
    void setCollectHandVisiable(bool visiable, bool increable);
    void setCollectIcon(engine::SpritePtr icon);
    void keyCollect();
    void showFishCountDown(engine::Vec3 pos);
    void hideFishCountDown();
    void addCinemaClickListener(kro::Callback<> callback);
    void disCinemaBtn();
    void setUINodeEnable(const std::string& name, bool enable);
    void resetContextButtons();
    void showTeamerState(bool isHp);
    void CloseTeamerPancel();
    void showTeamHouseButton(bool show);
    void showTeammateButton(bool show);
    void setBagBtnShowBag();
    void setBagBtnShowStoreHouse();
    void keyBag();
    void keyStoreHouse();
    void keyMinMap();
    void showBigMap();
    void showPickUpView();
    void showMainShop();

private:
    // The entrance choice panel hides, its buttons lose their listeners.
    void closeEntranceSwitch(bool withSound);

    GameView& m_hud;
    const HudWidgets& m_w;
    ControlBench_type m_curActivedControlBench = ControlBench_type_none;  // the last bench entered
    engine::Ref<engine::ui::Button> m_entranceMapBtn;                     // the panel's "btn_taret", found on first use
    engine::Ref<engine::ui::Button> m_entanceBigMapbtn;                   // and its "btn_ddt"
};
