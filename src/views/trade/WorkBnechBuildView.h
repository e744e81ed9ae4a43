// The workbench build and upgrade dialog: what the next level of one bench costs against the home store,
// and, when the store covers every cost, the build behind a 2-second progress fill. A dialog of the view
// stack (kind ui_view_dialg_ctlBenchBuildView, template "Prefabs/view/ControlBenchBuild"), opened by the
// HUD's workbench button for a bench not built yet and by the crafting dialog's upgrade button, which
// call setType before its first frame; the stack owns it until keyExit. It reads the level and the stock
// once, on its first frame; the build itself (costs tested again, taken, the level raised) is the player
// state's (PlayerData::buildWorkBench), and the game is saved after it.
//
//   auto* build = dynamic_cast<WorkBnechBuildView*>(UIManager::LoadDialg(ui_view_dialg_ctlBenchBuildView, nullptr));
//   if (build) build->setType(ControlBench_type_cooking);
//
// A cost cell (template m_materialItem) has "Image" (the item's icon), "Text1" (the store's count) and
// "Text2" ("/" and the count needed); holding it down shows the item's name and description in
// m_desPanel ("name", "des").
#pragma once

#include "data/ControlBench_type.h"
#include "data/WorkBenchUpgrade.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"

class WorkBnechBuildView : public kro::UI::BaseUI {
public:
    ControlBench_type m_type = ControlBench_type_none;  // the bench shown
    engine::Ref<engine::GameObject> m_root;
    engine::Ref<engine::GameObject> m_materialBg;  // one cost cell per cost
    engine::TemplateRef m_materialItem;
    engine::Ref<engine::ui::Text> m_name;
    engine::Ref<engine::ui::Text> m_describ;
    engine::Ref<engine::ui::Image> m_icon;
    engine::Ref<engine::ui::Button> m_btnMake;
    engine::Ref<engine::GameObject> m_desPanel;
    engine::Ref<engine::GameObject> m_loadPanel;  // its fill image is "img_Loading/Image"
    bool isCanUpgrade = true;                     // false once a cost is found short
    bool m_isBuilding = false;                    // the fill runs: the build button waits for it

    WorkBnechBuildView();

    void setType(ControlBench_type type) { m_type = type; }
    void start() override;
    // Fills the dialog from the bench's level and the store: the entry of the level to build or reach.
    void flushView();
    // The close button, and the end of a build.
    void keyExit();
    // The build button: the shortage toast, or the fill after which the bench is built.
    void Make(const WorkBenchUpgrade& data);

private:
    void buildFilled(const WorkBenchUpgrade& data);
    void showCost(engine::GameObject& cell, int32_t id, int32_t need);
    void showDescription(engine::GameObject& cell, int32_t id);
    void hideDescription();
    void toast(const std::string& text);
};
