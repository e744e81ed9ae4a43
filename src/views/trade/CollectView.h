// The pick-up dialog (kind ui_view_dialg_collectView, template "Prefabs/view/CollectView"): the goods of a
// gathering that do not go straight into the bag, or a task's reward, to be picked into the bag. Opened
// by the gathering and by the HUD's task tips; the view stack owns it until it closes, when it hands
// the goods still on offer to its close listeners.
//
//   auto* view = dynamic_cast<CollectView*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialg_collectView,
//   nullptr)); if (view) { view->isFromTask = true; view->m_onclose += onClose; view->setPickItem(reward, false); }
//
// So far it holds what its openers hand it before its first frame; its grid and picking come with the
// pick-up dialog's own code.
#pragma once

#include <cstdint>
#include <map>

#include "framework/BaseUI.h"
#include "framework/Delegate.h"

class CollectView : public kro::UI::BaseUI {
public:
    using OnClose = kro::Delegate<const std::map<int32_t, int32_t>&>;

    bool isFromTask = false;                  // a task's reward: leaving asks first
    OnClose m_onclose;                        // told the goods still on offer when the dialog closes
    std::map<int32_t, int32_t> m_pickedItem;  // item definition id to count
    bool m_isCollect = true;                  // gathered goods; false for a task's reward

    // The goods on offer; isCollect false shows the reward titles.
    void setPickItem(std::map<int32_t, int32_t> dic, bool isCollect);
};
