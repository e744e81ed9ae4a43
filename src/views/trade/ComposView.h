// The crafting and cooking dialog (kind ui_view_dialg_compositeView, template "Prefabs/view/CompositeView")
// of one built workbench. Opened by the HUD's workbench button; the view stack owns it until it closes.
//
// So far it holds the bench its opener sets before its first frame; the recipes and production come
// with the dialog's own code.
#pragma once

#include "data/ControlBench_type.h"
#include "framework/BaseUI.h"

class ComposView : public kro::UI::BaseUI {
public:
    ControlBench_type m_curType = ControlBench_type_none;

    void setBench(ControlBench_type type) { m_curType = type; }
};
