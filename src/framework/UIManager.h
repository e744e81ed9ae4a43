// The stack of the game's screens and dialogs. The first scene holds one manager (no code creates it);
// the static operations work on it and do nothing (or give null) without one. A full-screen view
// replaces the whole stack, a dialog is pushed on top; the top view has the focus, and each newly
// focused view takes the next canvas sorting order so that it draws above the others. A view belongs to
// the stack from its push until the operation that removes it, which destroys its object.
//
//   UIManager::setNextView(ui_view_game);
//   UIManager::loadView(nullptr);                                  // the HUD, alone on the stack
//   auto p = std::make_shared<uiParam>();
//   p->PutObjectValue("NpcScript", npc);
//   UIManager::LoadDialg(ui_view_dialg_shopView, p);               // null when the kind has no template
//   UIManager::DestoryTopWithType(ui_view_dialg_shopView, false);  // a dialog closes itself
//
// Anyone may open a dialog by broadcasting "BROADCAST_addDialg" with "type" (an int kind) and "param"
// (a std::shared_ptr<uiParam>); the manager listens from its first frame until it is destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/BaseUI.h"
#include "framework/DataBundle.h"
#include "framework/ProcessStatic.h"
#include "framework/uiParam.h"
#include "framework/ui_view.h"

namespace kro::UI {

class UIManager : public engine::Component {
  public:
    static inline engine::Ref<UIManager> instance;   // the scene's manager, null without one
    static inline const kro::ProcessStatic<engine::Ref<UIManager>> s_instanceAtStart{instance};
    static inline int32_t m_maxCanvasSortLayer = 0;  // the next canvas sorting order to hand out
    static inline const kro::ProcessStatic<int32_t> s_sortLayerAtStart{m_maxCanvasSortLayer};
    // Told the analytics step when the attack lesson opens; wired to the analytics wrapper at start-up.
    static inline std::function<void(const std::string&)> onTeachStep;
    static inline const kro::ProcessStatic<std::function<void(const std::string&)>> s_teachStepAtStart{onTeachStep};

    // The open views, bottom first; the last is the focused top.
    std::vector<engine::Ref<BaseUI>> m_views;
    ui_view mNextView = ui_view_mian;   // the full-screen view the next loadView opens; -1 after one opened
    ui_view mNextDialg = ui_view_none;  // the dialog the next LoadDialg opens; -1 when none is pending

    static void setNextView(ui_view view);
    static void setNextDialg(ui_view dialg);
    // Closes every view and opens the pending full-screen view alone; null (with the stack emptied) when
    // the kind is not a full-screen view with a template whose root holds a view.
    static BaseUI* loadView(std::shared_ptr<uiParam> param);
    static BaseUI* loadView(ui_view vtype, std::shared_ptr<uiParam> param);
    // Pushes the pending dialog with the focus; null, with the stack and the pending kind left alone, when
    // the kind is not a dialog with a template whose root holds a view.
    static BaseUI* LoadDialg(std::shared_ptr<uiParam> param);
    static BaseUI* LoadDialg(ui_view vtype, std::shared_ptr<uiParam> param);
    // The object of the top view; null when none is open.
    static engine::GameObject* GetCurrViewObj();
    // Closes the top view and gives the focus to the one below.
    static void DestoryCurActived();
    // Closes the top view when it is of the kind; with loop, as long as the new top is of it too.
    static void DestoryTopWithType(ui_view type, bool loop);
    // Closes every view of the kind wherever it stands; the top's focus moves only when the top went.
    static void DestoryAllByType(ui_view type);
    // Closes one view: the focused top as DestoryCurActived, any other without telling it.
    static void DestoryView(BaseUI* view);
    // Fades bui out over time seconds of game time, then opens next_View alone; a later loadView(null)
    // opens back_View.
    static void loadViewWithFade(ui_view next_View, ui_view back_View, BaseUI* bui, float time,
                                 std::shared_ptr<uiParam> param);

    ui_view NextView() const { return mNextView; }
    // Empties the stack (top first, each view told onDisAppear) and restarts the sorting orders at 0.
    void clearAllViews();
    bool isTopView(const BaseUI* view) const;
    // The focus step: takes the focus from the top and moves bui to the top when it is on the stack.
    void setToTop(BaseUI* bui);

    void awake() override;
    void start() override;
    // Esc (the desktop's keyboard) taps the focused view's close button, the one showing the cross.
    void update() override;
    void onDestroy() override;

  private:
    void onBroadcast(const std::string& name, DataBundle* bundle);
    BaseUI* openView(std::shared_ptr<uiParam> param);
    BaseUI* openDialg(std::shared_ptr<uiParam> param);
    // Instantiates the kind's template as a root; null, leaving nothing behind, when it has no view.
    BaseUI* instantiateView(ui_view kind);
    engine::Routine fadeThenLoad(float time, std::shared_ptr<uiParam> param, ui_view back);
    BaseUI* top() const;
    // Drops views whose objects were destroyed behind the stack's back.
    void prune();
    static void destroyView(BaseUI& view);
};

}  // namespace kro::UI
