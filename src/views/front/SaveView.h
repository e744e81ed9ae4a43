// The save-slot dialog: shows the three save slots and saves the running game into one, loads one, or
// starts a new game in one. A dialog of the view stack (kind ui_view_dialg_save, template
// "Prefabs/view/SaveView"), opened by the title screen in new-game or load mode and otherwise in save
// mode; the stack owns it until its close button or until a starting game replaces the stack.
//
//   auto p = std::make_shared<kro::UI::uiParam>();
//   p->PutObjectValue("m_funtype", static_cast<int32_t>(SaveView::functionType_newGame));
//   kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_save, p);
//
// Each slot button has the children "Text" (the caption of an empty or a damaged slot), "headIcon",
// "lastTime" (the save time) and "GameTime" (the survived days). A slot whose save is damaged shows
// "Damaged save" unless the previous good save stands in for it. Slot folders are copied and emptied
// only when they are one of the three slot folders, and one game start at most runs from a dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/BaseUI.h"

class SaveView : public kro::UI::BaseUI {
  public:
    enum functionType : int32_t {
        functionType_save = 0,
        functionType_load = 1,
        functionType_newGame = 2,
    };

    functionType m_funtype = functionType_save;
    std::function<void(int32_t)> m_saveAction;   // a callback with a slot; nothing calls it yet
    engine::Ref<engine::GameObject> converView;  // the title screen's object, when its resume button opened the dialog
    std::vector<engine::Ref<engine::ui::Button>> m_buttons;  // one per slot, in slot order
    engine::Ref<engine::GameObject> m_saveTip;  // the overwrite prompt; its parent is the sliding panel
    bool isLoading = false;                     // a game start from this dialog is under way
    int32_t currIndex = -1;                     // the slot waiting for the prompt's answer

    SaveView();

    void start() override;

    // Reads every slot's header and binds the slot buttons to the mode's handlers.
    void flushView();
    // Saves the running game into slot i, whose files are replaced by the current slot's and the new
    // player save. False (the player is told) when the save could not be made: every slot is then as it
    // was and the current slot stays the one before.
    bool saveTofile(int32_t i);
    // Builds the current slot's game and starts it: the opening cinematic for a new game, else the game.
    void loadFromFile();
    void keyNewGame();
    void keyExitSaveTip();
    void keyExit();

    // "Survive Days:12" ("生存天数:12" in Chinese); day 1 for a save that holds only its time.
    static std::string dayText(int32_t day, bool onlyTime);

  protected:
    void initView(std::shared_ptr<kro::UI::uiParam> param) override;

  private:
    void emptySlot(int32_t j);
    void usedSlot(int32_t j);
    // Makes slot j current and starts its game, unless a start is already under way.
    void startSlot(int32_t j);
    engine::GameObject* slidingPanel() const;
};
