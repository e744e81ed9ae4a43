// The workbench build and upgrade dialog (kind ui_view_dialg_ctlBenchBuildView, template
// "Prefabs/view/ControlBenchBuild") for one bench kind. Opened by the HUD's workbench button for a bench
// not built yet and by the crafting dialog's upgrade button; the view stack owns it until it closes.
//
// So far it holds the bench its opener sets before its first frame; building and upgrading come with
// the dialog's own code.
#pragma once

#include "data/ControlBench_type.h"
#include "framework/BaseUI.h"

class WorkBnechBuildView : public kro::UI::BaseUI {
public:
    ControlBench_type m_type = ControlBench_type_none;

    void setType(ControlBench_type type) { m_type = type; }
};
