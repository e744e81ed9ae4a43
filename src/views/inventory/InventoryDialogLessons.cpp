// The lessons that run inside the bag and the storehouse dialogs: the repair lesson, and the step of the
// detail popup that carries the bag's equip and teammate lessons on to the popup's button.
#include "data/CodeTexts.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "state/PlayerData.h"
#include "story/GuidView.h"
#include "views/inventory/InventoryDialog.h"
#include "views/inventory/ItemDetailPopup.h"

using kro::Common::CodeText;
using kro::Common::CodeTexts;

namespace {
constexpr float kRepairEndAfter = 3.5f;  // game seconds from step 2 to the end
constexpr float kTipPopSeconds = 0.35f;
constexpr float kDetailSlide = 0.45f;  // the popup has slid in
}  // namespace

// Step 1, as soon as the popup of the axe is up: the repair button. The popup slides in, so the guide
// closes in on the button once it stands.
engine::Routine InventoryDialog::excuteTeachRepair() {
    co_await engine::nextFrame();
    GuidView* guide = GuidView::open(gameObject(), mTeachPanel);
    engine::ui::RectTransform* canvas = GuidView::canvasOf(gameObject());
    if (!guide || !canvas) co_return;
    guide->setTargetObject(repairObjOne.get(), *canvas, true, false);
    if (GuidView* still = GuidView::of(mTeachPanel); still && still->mDescrib)
        still->mDescrib->setText(CodeTexts::get(CodeText::lessonRepairHere));
    co_await engine::realSeconds(kDetailSlide);
    if (GuidView* still = GuidView::of(mTeachPanel)) still->updateClip();
}

void InventoryDialog::teachRepairTwo() {
    GuidView* guide = GuidView::of(mTeachPanel);
    if (!guide) return;
    if (hidesClipAtRepairTwo())
        if (engine::GameObject* clip = guide->mClip.get()) clip->setActive(false);
    guide->point(repairObjTwo.get(), gameObject());
    if (GuidView* still = GuidView::of(mTeachPanel); still && still->mDescrib)
        still->mDescrib->setText(CodeTexts::get(CodeText::lessonRepairKits));
    invoke("compoleteRepairTeach", kRepairEndAfter);
}

// The end also comes when another lesson's end took the overlay first: the player has seen both steps.
void InventoryDialog::compoleteRepairTeach() {
    GuidView::close(mTeachPanel);
    PlayerData::completeTeach(kro::teachIdx_Repair);
    engine::GameObject* tip = repairTip.get();
    if (!tip) return;
    tip->setActive(true);
    if (engine::GameObject* card = tip->child(0)) {
        card->transform().setLocalScale({0, 0, 1});
        engine::tween::scale(*card, 1, kTipPopSeconds).ease(engine::Ease::outBack);
    }
}

void InventoryDialog::hideRepairTip() {
    if (engine::GameObject* tip = repairTip.get()) tip->setActive(false);
}

void InventoryDialog::pointAtDetailAction() {
    GuidView* guide = GuidView::of(mTeachPanel);
    engine::GameObject* popup = m_detailPanel.get();
    if (isExeuatTeach || !guide || !popup) return;
    engine::GameObject* button = popup->find("bg/btn_use");
    if (!button || !button->activeSelf()) button = popup->find("bg/btn_equip");
    engine::ui::RectTransform* canvas = GuidView::canvasOf(gameObject());
    if (!canvas) return;
    if (auto* panel = guide->mTxtPanel.get()) panel->setActive(true);
    guide->setTargetObject(button, *canvas, true, false);
    if (GuidView* still = GuidView::of(mTeachPanel)) {
        still->setDescrib(CodeTexts::get(CodeText::lessonUseItem), 0.3f, false);
        // The popup has slid in by then.
        still->startRoutine([](engine::Ref<GuidView> g) -> engine::Routine {
            co_await engine::realSeconds(kDetailSlide);
            if (GuidView* v = g.get()) v->updateClip();
        }(engine::Ref<GuidView>(still)));
    }
}
