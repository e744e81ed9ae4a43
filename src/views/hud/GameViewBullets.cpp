// The HUD's ammunition loading panel: the weapon slots' ammunition buttons open it beside their slot;
// its rounds come from the storehouse at home and from the bag away. While the attack lesson runs, its
// overlay points at the first clip, and loading one ends the lesson's overlay.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "state/PlayerData.h"
#include "story/GuidView.h"
#include "views/hud/GameView.h"

namespace {}

void GameView::answerBulletPanel() {
    onMessage("keyChangeBullet", [this](const engine::Value& v) { keyChangeBullet(engine::valueAs<int32_t>(v, -1)); });
    onMessage("keyDisBulletSelectPanel", [this] { keyDisBulletSelectPanel(); });
}

void GameView::keyChangeBullet(int32_t idx) {
    m_bullets.keyChangeBullet(idx);
    engine::GameObject* panel = m_w.m_selectedBulletPanel.get();
    if (PlayerData::isTeachComplete(kro::teachIdx_atk) || !teachPanel() || !panel || !panel->activeSelf() || !m_Canvas)
        return;
    engine::GameObject* list = panel->find("bulletSelected");
    auto* scroll = list ? list->getComponent<engine::ui::ScrollRect>() : nullptr;
    engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    engine::GameObject* first =
        content && content->gameObject().childCount() ? content->gameObject().child(0) : nullptr;
    auto* guide = teachPanel()->getComponent<GuidView>();
    if (!first || !guide) return;
    // The list stands still, so the highlight needs no later re-clip.
    guide->setTargetObject(first, engine::ui::RectTransform::of(m_Canvas->gameObject()), false, false);
    if (auto* text = guide->mTxtPanel.get()) text->setActive(false);
}

void GameView::keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) {
    if (m_bullets.keyEquipBullet(wpidx, mbId, num) && !PlayerData::isTeachComplete(kro::teachIdx_atk) && teachPanel())
        removeTeachPanel();
}

void GameView::keyPutOffBullet(int32_t idx) { m_bullets.keyPutOffBullet(idx); }

void GameView::keyDisBulletSelectPanel() { m_bullets.keyDisBulletSelectPanel(); }

void GameView::bulletsChanged() { updatePlayerAttribute(); }

void GameView::showBagFull(const std::string& text) { showDefaultToast(text); }
