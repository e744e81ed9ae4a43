// The task journal (kind ui_view_dialg_taskView, template "Prefabs/view/taskView"): the main, side and
// completed tasks, and the choice of the side task to follow. Opened by the HUD's task button; the view
// stack owns it until it closes.
//
// So far it holds the refresh its opener sets before its first frame; the lists come with the journal's
// own code.
#pragma once

#include <optional>

#include "framework/BaseUI.h"
#include "framework/Callback.h"

class TaskView : public kro::UI::BaseUI {
public:
    std::optional<kro::Callback<>> m_flushUI;  // told when the followed side task changes
};
