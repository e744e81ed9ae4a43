// The crafting lesson (kind ui_view_dialog_ComposeTeachView, template "Prefabs/view/composeTeachView"):
// the page of one workbench kind (m_curShowIdx), shown once the bench is built. Opened by the HUD when a
// bench's build dialog closes with the bench just built; the view stack owns it until it closes.
//
// So far it holds the page its opener sets before its first frame; the pages come with the lesson's own
// code.
#pragma once

#include <cstdint>

#include "framework/BaseUI.h"

class composeTeachView : public kro::UI::BaseUI {
public:
    int32_t m_curShowIdx = 0;  // the page: a ControlBench_type
};
