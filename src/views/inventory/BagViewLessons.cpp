// The lessons that run inside the bag dialog alone: the equip lesson (2), which points at the first
// weapon of the grid when the bag opens, then at the popup's equip button and, once equipped, at the
// exit; and the teammate lesson (6) in teammate mode.
#include "data/GameData.h"
#include "data/TextKey.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "story/GuidView.h"
#include "views/inventory/BagView.h"

namespace {
constexpr float kTextDelay = 0.3f;
}  // namespace

// The grid's cell of the first weapon on the normal page, or null.
engine::GameObject* BagView::firstWeaponCell() const {
    auto* grid = m_listView.get();
    if (!grid || m_curPage != page_normal) return nullptr;
    const int32_t perRow = std::max(m_numOfRow, 1);
    for (size_t p = 0; p < m_normalSlot.size(); ++p) {
        const auto mb = PlayerData::m_bagData.m_normalGoods.find(m_normalSlot[p].m_mbIdx);
        if (!dynamic_cast<const Weapon*>(mb.get())) continue;
        engine::GameObject* row = grid->getCellAtIdx(static_cast<int32_t>(p) / perRow);
        return row ? row->child(p % static_cast<size_t>(perRow)) : nullptr;
    }
    return nullptr;
}

void BagView::startEquipLesson() {
    if (!m_isRole || PlayerData::isTeachComplete(kro::teachIdx_equipWp)) return;
    m_teachTargetObj.reset(firstWeaponCell());
    if (m_teachTargetObj) startRoutine(excuteTeach());
}

engine::Routine BagView::excuteTeach() {
    GuidView* guide = GuidView::open(gameObject(), mTeachPanel);
    if (!guide) co_return;
    // The bag slides in: the guide closes in on the cell once it stands.
    guide->point(m_teachTargetObj.get(), gameObject());
    if (GuidView* still = GuidView::of(mTeachPanel))
        still->setDescrib(kro::Common::GameData::getMsgByKey(TextKey::key_teach_equipwp), kTextDelay, false);
    co_return;
}

void BagView::equipLessonStep() {
    if (!GuidView::of(mTeachPanel)) return;
    PlayerData::completeTeach(kro::teachIdx_equipWp);
    GuidView* guide = GuidView::of(mTeachPanel);
    engine::GameObject* exit = m_Canvas ? m_Canvas->gameObject().find("Panel/btn_exit") : nullptr;
    if (!guide || !exit) return;
    if (auto* panel = guide->mTxtPanel.get()) panel->setActive(false);
    guide->point(exit, gameObject());
}

void BagView::teammateTeach(int32_t idx) {
    if (m_isRole) return;
    engine::GameObject* bg = m_Canvas ? m_Canvas->gameObject().find("Panel/bg") : nullptr;
    engine::GameObject* one = bg ? bg->find("teammate_teach1") : nullptr;
    engine::GameObject* two = bg ? bg->find("teammate_teach2") : nullptr;
    if (!mTeachPanel) {
        GuidView* guide = GuidView::open(gameObject(), mTeachPanel);
        if (!guide) return;
        if (one) one->setActive(true);
        guide->point(one, gameObject());
        if (GuidView* still = GuidView::of(mTeachPanel)) {
            still->setDescrib(kro::Common::GameData::getMsgByKey(TextKey::key_teammate_teach), kTextDelay, false);
            still->setTextPanelPos({100, 0});
        }
        return;
    }
    if (idx == 1) {
        if (one) one->setActive(false);
        if (two) two->setActive(true);
        if (GuidView* guide = GuidView::of(mTeachPanel)) {
            guide->point(two, gameObject());
            if (GuidView* still = GuidView::of(mTeachPanel))
                still->setDescrib(kro::Common::GameData::getMsgByKey(TextKey::key_teammate_teach1), kTextDelay, false);
        }
        return;
    }
    GuidView::close(mTeachPanel);
    PlayerData::completeTeach(kro::teachIdx_teammate);
}
