/*
 * Runs a dialog whose single index, m_curShowIdx, decides both which page is visible and what
 * follows when the dialog closes. Once the view is ready, initViewFinish drops the panel in and
 * switches the pages. The "keyExit" message registered in the constructor later leads to keyExit,
 * which starts the follow-up for that index and then has the view destroyed. The index therefore
 * has to be set before initViewFinish runs.
 */
#include "story/composeTeachView.h"

#include "data/ControlBench_type.h"
#include "engine/tween/Tweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "world/GameControl.h"
#include "world/GameHud.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<composeTeachView>("composeTeachView")
        .field("m_curShowIdx", &composeTeachView::m_curShowIdx)
        .field("complectTask", &composeTeachView::complectTask)
        .field("cinemaIdx", &composeTeachView::cinemaIdx)
        .field("m_pawn", &composeTeachView::m_pawn)
        .field("m_RootBg", &composeTeachView::m_RootBg);
});

namespace {
constexpr float kDrop = 500, kDropSeconds = 0.5f;
}  // namespace

composeTeachView::composeTeachView() {
    onMessage("keyExit", [this] { keyExit(); });
}

engine::Routine composeTeachView::initViewFinish() {
    // The panel's authored position is the landing point: a panel laid out at y 20 is lifted to
    // 520 and moves back to 20 in half a second, with outBack carrying it slightly past before it
    // settles.
    if (engine::GameObject* root = m_RootBg.get()) {
        const engine::Vec3 at = root->transform().localPosition();
        root->transform().setLocalPosition(at + engine::Vec3{0, kDrop, 0});
        engine::tween::localMoveY(*root, at.y, kDropSeconds).ease(engine::Ease::outBack);
    }
    // Pages are matched by child order, so moving a child changes which index shows it; an index
    // beyond the last child leaves every page hidden.
    if (engine::GameObject* pages = m_pawn.get())
        for (int32_t i = 0; i < static_cast<int32_t>(pages->childCount()); ++i)
            pages->child(static_cast<size_t>(i))->setActive(i == m_curShowIdx);
    co_return;
}

void composeTeachView::keyExit() {
    GameControl* gc = GameControl::s_Instance();
    if (gc) {
        switch (m_curShowIdx) {
            case ControlBench_type_mechanics:
                gc->showCinema(kMechanicsCinema);
                break;
            case ControlBench_type_sewing:
                gc->completeTask(kSewingTask);
                break;
            case ControlBench_type_chemistry:
                gc->completeTask(kChemistryTask);
                break;
            default:
                break;
        }
    }
    if (!PlayerData::isTeachComplete(kro::teachIdx_hecheng))
        if (GameHud* hud = gc ? gc->hud() : nullptr) hud->excuteComposTeach();
    kro::AudioManager::playAudio("au_Click");
    // Destroying the view comes last because the steps above still read its members.
    kro::UI::UIManager::DestoryView(this);
}
