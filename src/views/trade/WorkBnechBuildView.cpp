/*
 * Fills the dialog for one workbench, then runs the build behind a progress fill. flushView asks
 * PlayerData for the next level's entry, makes the cost cells through showCost and binds the build
 * button to Make. Each short cost clears the shared flag isCanUpgrade, which Make reads to refuse
 * before any fill starts. When the fill ends, buildFilled lets PlayerData decide again and, on
 * success, saves, reports to the HUD and closes the dialog.
 */
#include "views/trade/WorkBnechBuildView.h"

#include <algorithm>
#include <string>

#include "data/CodeTexts.h"
#include "data/ControlBenchData.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/CustomButton.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

// The object only exists so that its constructor registers the view for the play layer. It is
// const at namespace scope and so private to this file, which lets other views use the same name.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<WorkBnechBuildView>("WorkBnechBuildView")
        .field("m_root", &WorkBnechBuildView::m_root)
        .field("m_materialBg", &WorkBnechBuildView::m_materialBg)
        .field("m_materialItem", &WorkBnechBuildView::m_materialItem)
        .field("m_name", &WorkBnechBuildView::m_name)
        .field("m_describ", &WorkBnechBuildView::m_describ)
        .field("m_icon", &WorkBnechBuildView::m_icon)
        .field("m_btnMake", &WorkBnechBuildView::m_btnMake)
        .field("m_desPanel", &WorkBnechBuildView::m_desPanel)
        .field("m_loadPanel", &WorkBnechBuildView::m_loadPanel);
});

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

constexpr float kFillSeconds = 2;
constexpr int32_t kToastFontSize = 20;
constexpr float kCellSpacing = 10;  // canvas units between two cost cells

// Returns a borrowed pointer that GameData continues to own, or null for an unknown id, so callers
// have to test it.
const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

using viewkit::setText;

// Null when the panel, the node or its Image is missing. Make then builds at once, without the
// wait.
engine::ui::Image* fillImage(engine::GameObject* loadPanel) {
    engine::GameObject* o = loadPanel ? loadPanel->find("img_Loading/Image") : nullptr;
    return o ? o->getComponent<engine::ui::Image>() : nullptr;
}

}  // namespace

WorkBnechBuildView::WorkBnechBuildView() {
    onMessage("keyExit", [this] { keyExit(); });
}

void WorkBnechBuildView::start() {
    BaseUI::start();
    flushView();
}

// Cells and button handlers are treated differently on a repeated call: the handler is replaced,
// but a cell that already exists is kept with the numbers it was given.
void WorkBnechBuildView::flushView() {
    const int32_t level = PlayerData::getWorkBenchLevel(m_type);
    // True when no level is left to reach. If kTopLevel were 3, a bench at level 2 would still get
    // a working button and one at level 3 would not.
    const bool top = level + 1 > ControlBenchData::kTopLevel;
    const WorkBenchUpgrade* data = PlayerData::nextWorkBenchEntry(m_type);
    // Cleared before the test on data, so a bench without a next entry is left with a button that
    // does nothing, and a second call does not make one press build twice.
    if (auto* button = m_btnMake.get()) button->onClick().removeAll();
    if (!data) return;
    if (auto* icon = m_icon.get()) icon->setSprite(engine::Sprite::load(data->m_uiIcon));
    if (auto* name = m_name.get()) name->setText(GameData::getMsgByKey(data->m_NameKey));
    if (auto* des = m_describ.get()) des->setText(GameData::getMsgByKey(data->m_DescribKey));

    engine::GameObject* costs = m_materialBg.get();
    // Ids and counts are parallel lists, and the shorter one sets the limit: three ids with two
    // counts give two cells.
    const size_t n = std::min(data->m_materiaIdx.size(), data->m_materiaNum.size());
    for (size_t j = 0; costs && j < n; ++j) {
        if (costs->childCount() > j) continue;
        engine::GameObject* cell = engine().instantiate(m_materialItem.path(), costs);
        if (!cell) continue;
        cell->transform().setLocalScale({1, 1, 1});
        showCost(*cell, data->m_materiaIdx[j], data->m_materiaNum[j]);
    }
    // The cells side by side, centred in their row.
    if (costs && costs->childCount() > 0) {
        // The first cell's width stands for all of them. Three cells 90 wide give a step of 100
        // and positions -100, 0 and 100; a single cell sits at 0.
        const float w = engine::ui::RectTransform::of(*costs->child(0)).size().x + kCellSpacing;
        const float first = -w * static_cast<float>(costs->childCount() - 1) / 2;
        for (size_t j = 0; j < costs->childCount(); ++j)
            engine::ui::RectTransform::of(*costs->child(j)).setAnchoredPosition({first + w * static_cast<float>(j), 0});
    }

    if (auto* button = m_btnMake.get(); button && !top) {
        engine::Ref<WorkBnechBuildView> owner(this);
        // The entry is copied into the handler, so a later press does not depend on the pointer
        // that flushView received.
        button->onClick().add([owner, entry = *data] {
            if (auto* v = owner.get()) v->Make(entry);
        });
    }
}

// Fills one cell and also records whether its cost can be met. isCanUpgrade only ever goes from
// true to false here, so one short cost blocks the build whatever the other cells find.
void WorkBnechBuildView::showCost(engine::GameObject& cell, int32_t id, int32_t need) {
    const MaterialData* item = definitionOf(id);
    if (engine::GameObject* image = cell.find("Image"))
        if (auto* img = image->getComponent<engine::ui::Image>(); img && item)
            img->setSprite(engine::Sprite::load(item->m_icon));
    const int32_t have = playerMaterialManager::Intance().getUsableNum(id);
    setText(&cell, "Text1", std::to_string(have));
    setText(&cell, "Text2", "/" + std::to_string(need));
    // Exactly enough is enough: 5 of 5 passes, while 4 of 5 turns the count red and blocks the
    // build.
    if (have < need) {
        if (engine::GameObject* text = cell.find("Text1"))
            if (auto* t = text->getComponent<engine::ui::Text>()) t->setColor(kro::Global::m_red);
        isCanUpgrade = false;
    }
    if (auto* button = cell.getComponent<kro::UI::CustomButton>()) {
        engine::Ref<WorkBnechBuildView> owner(this);
        engine::Ref<engine::GameObject> at(&cell);
        // Both the dialog and the cell are tested through their Refs when the press comes, since
        // showDescription works on both.
        button->onPointDown.add([owner, at, id] {
            if (auto* v = owner.get(); v && at) v->showDescription(*at.get(), id);
        });
        button->onPointUp.add([owner] {
            if (auto* v = owner.get()) v->hideDescription();
        });
    }
}

// One panel serves all cells by moving under the cell being held. The new parent has to be set
// before the position, because the local position 0 is meant relative to that cell.
void WorkBnechBuildView::showDescription(engine::GameObject& cell, int32_t id) {
    engine::GameObject* panel = m_desPanel.get();
    const MaterialData* item = definitionOf(id);
    if (!panel || !item) return;
    setText(panel, "name", item->m_Name);
    setText(panel, "des", item->m_Describ);
    panel->setParent(&cell, false);
    panel->transform().setLocalPosition({0, 0, 0});
    panel->setActive(true);
}

// The panel is only switched off and stays under the last cell until another one is held.
void WorkBnechBuildView::hideDescription() {
    if (auto* panel = m_desPanel.get()) panel->setActive(false);
}

void WorkBnechBuildView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialg_ctlBenchBuildView, false);
}

// The costs are tested on the first frame; a second press while the fill runs is not a second build.
void WorkBnechBuildView::Make(const WorkBenchUpgrade& data) {
    // The button stays pressable during the fill, so this flag is what stops a second fill and a
    // second payment.
    if (m_isBuilding) return;
    if (!isCanUpgrade) {
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientMaterial));
        return;
    }
    m_isBuilding = true;
    kro::AudioManager::playAudio("au_Upgrade");
    if (auto* panel = m_loadPanel.get()) panel->setActive(true);
    engine::ui::Image* fill = fillImage(m_loadPanel.get());
    if (!fill) {
        buildFilled(data);
        return;
    }
    engine::Ref<WorkBnechBuildView> owner(this);
    // The entry is copied again because the fill outlives this call. If the dialog has gone by the
    // time it completes, the test on owner skips buildFilled, so this dialog takes no cost and
    // raises no level.
    engine::tween::fillAmount(*fill, 1, kFillSeconds).onComplete([owner, data] {
        if (auto* v = owner.get()) v->buildFilled(data);
    });
}

// The store may have changed during the fill, so the build tests the costs again.
void WorkBnechBuildView::buildFilled(const WorkBenchUpgrade& data) {
    if (auto* panel = m_loadPanel.get()) panel->setActive(false);
    // Emptied so that another attempt after a refusal fills from 0 again.
    if (auto* fill = fillImage(m_loadPanel.get())) fill->setFillAmount(0);
    m_isBuilding = false;
    if (!PlayerData::buildWorkBench(m_type)) {
        // Remembers the refusal, so the next press shows the shortage at once instead of running
        // the fill again.
        isCanUpgrade = false;
        toast(kro::Common::CodeTexts::get(kro::Common::CodeText::insufficientMaterial));
        return;
    }
    PlayerData::saveToFile();
    // The dialog closes now, so the news goes to the HUD.
    const std::string done = kro::Common::CodeTexts::get(kro::Common::CodeText::constructionComplete) +
                             GameData::getMsgByKey(data.m_NameKey);
    if (GameView* hud = GameView::current()) hud->showDefaultToast(done);
    // Closing comes last because it asks the view stack to destroy this dialog, so no member
    // should be used after it.
    keyExit();
}

// Needs this dialog's own canvas; without one the message is dropped.
void WorkBnechBuildView::toast(const std::string& text) {
    if (auto* canvas = m_Canvas.get())
        ShowToast(engine::ui::RectTransform::of(canvas->gameObject()), text, engine::Color::white(), kToastFontSize);
}
