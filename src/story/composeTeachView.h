// The crafting lesson's page dialog (kind ui_view_dialog_ComposeTeachView, template "Prefabs/view/
// composeTeachView"): the page of one workbench kind (m_curShowIdx, a ControlBench_type) among the
// children of m_pawn, shown when a bench has just been built. Opened by the HUD when a bench's build
// dialog closes with the bench at level 0; the view stack owns it until keyExit closes it.
//
// Closing: the mechanics page shows talk cinema 36, the sewing page completes task 19, the chemistry
// page task 17, the cooking page neither; then, while the crafting lesson (5) is not done, the HUD
// points at its workbench button (excuteComposTeach), where the crafting dialog's lesson follows.
#pragma once

#include <cstdint>

#include "engine/scene/Ref.h"
#include "framework/BaseUI.h"

class composeTeachView : public kro::UI::BaseUI {
public:
    static constexpr int32_t kMechanicsCinema = 36, kSewingTask = 19, kChemistryTask = 17;

    int32_t m_curShowIdx = 0;                  // the page: a ControlBench_type
    int32_t complectTask = -1;                 // not read
    int32_t cinemaIdx = -1;                    // not read
    engine::Ref<engine::GameObject> m_pawn;    // its children are the pages, one per bench kind
    engine::Ref<engine::GameObject> m_RootBg;  // the dialog's panel, which drops in

    composeTeachView();
    engine::Routine initViewFinish() override;
    void keyExit();
};
