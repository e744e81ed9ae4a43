// The crafting and cooking dialog of one built workbench: the recipes the bench can make, in groups by
// kind (weapons by range) sorted by stars, the selected recipe's ingredients against the home store with
// an amount stepper, and the make button. Sewing and chemistry recipes, and mechanics recipes without a
// make time, are made behind a 2-second fill; cooking recipes and timed mechanics recipes go to the
// bench's production slot (ProductionSlot), whose panel in this dialog shows the job and collects or
// cancels it. Every make, collect and cancel saves the game.
//
// A dialog of the view stack (kind ui_view_dialg_compositeView, template "Prefabs/view/CompositeView"),
// opened only by the HUD's workbench button, which calls setBench before its first frame; the stack owns
// it until keyClose. The item arithmetic is the store's (playerMaterialManager) and the production rules
// the slot's: the dialog shows them and passes the player's choices on.
//
//   auto* crafting = dynamic_cast<ComposView*>(UIManager::LoadDialg(ui_view_dialg_compositeView, nullptr));
//   if (crafting) crafting->setBench(ControlBench_type_cooking);
//
// A group block (m_cellList) has the title "title" ("Text", and the fold button "btn_spread" with its
// arrow "Image") and then its row blocks (m_cellItem): five recipe cells ("icon", "stars") as children 0
// to 4 and their selection frames as children 5 to 9. The rows of m_needBg hold four ingredient cells
// each ("Icon", "Text1", "Text2"; the first of the first row is the bench's), and its last child
// "Button" holds the make controls "btnMake", "txtNum", "btnRed", "btnAdd" and the busy tip "makeTip"
// (its "cookingDes" with one child).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ControlBench_type.h"
#include "data/MaterialData.h"
#include "engine/resources/FieldReaders.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/CustomText.h"
#include "state/ProductionSlot.h"

class ComposView : public kro::UI::BaseUI {
public:
    // Group keys of weapons, by range; the other groups are keyed by their material_type.
    enum atkDistance_type : int32_t { atkDistance_type_remote = 10000, atkDistance_type_melee = 10001 };
    using Recipes = std::vector<std::shared_ptr<const kro::Common::MaterialData>>;

    ControlBench_type m_curType = ControlBench_type_none;
    engine::TemplateRef m_cellList;  // a group block
    engine::TemplateRef m_cellItem;  // a row block
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_detailBg;  // "detailIcon", "detailName", "detailDes"
    engine::Ref<engine::GameObject> m_needBg;
    engine::Ref<engine::GameObject> m_loadPanel;        // its fill image is "img_Loading/Image"
    std::vector<std::pair<int32_t, Recipes>> m_mdList;  // group key -> recipes, in display order
    engine::Ref<engine::GameObject> m_upgradeBut;
    int32_t m_curLevel = 0;  // the bench level last shown, at most 2
    // The production panel, for the stove and the mechanics bench.
    engine::Ref<engine::GameObject> m_finshTipImg;
    engine::Ref<kro::UI::CustomText> m_cookDes;
    engine::Ref<engine::GameObject> currSelectGm;
    engine::Ref<engine::GameObject> currSelectGmTx;
    int32_t m_curSelectIdx = -1;  // the selected recipe's definition id
    engine::Ref<engine::GameObject> m_grid, m_slider, m_makePancel;
    bool isClickDown = false;                           // + is held
    bool isClickDele = false;                           // - is held
    float clickTimer = 0;                               // seconds since the last repeat of a held button
    float m_makeTimer = 5;                              // seconds since the time left was last written
    engine::Ref<engine::GameObject> m_caliliaoContent;  // the job's ingredient cells: "icon", "num", a button
    engine::Ref<engine::ui::Slider> m_shengyuSlider;    // the unit in progress
    engine::Ref<engine::ui::Text> m_shengyuDes;
    engine::Ref<engine::ui::Text> m_MainTime;
    engine::Ref<engine::GameObject> m_finFood;  // the job's product: "icon", "finsh", "main"
    engine::Ref<engine::GameObject> m_needCancel;
    float m_lastVal = -1;  // the progress last given to the bar
    engine::Ref<engine::ui::Text> m_cancelText;
    bool m_isMaking = false;        // an instant make fills: the make controls wait for it
    bool m_isAskingCancel = false;  // the confirmation stopped the game's time

    ComposView();

    void start() override;
    void update() override;
    void onDestroy() override;

    // The bench served: its production panel and the recipes it lists (not the visible list).
    void setBench(ControlBench_type type);
    // Rebuilds the visible list; with isSelectOne, selects the first recipe of the first group.
    void showCreateView(bool isSelectOne);
    // The detail of the recipe, with the amount stepper and the make button armed for it.
    void keyCompAttr(int32_t itemidx);
    // The bench's making sound.
    void playAudio();
    void keyClose();
    // The crafting lesson (5), on the dialog's first frame while it is not done: the overlay walks over
    // the pages "Panel/teach_Image1" to "teach_Image4" (the recipes, the materials, the amount, make); a
    // tap on page idx moves to the next, and past the last the lesson is done.
    engine::Ref<engine::GameObject> mTeachPanel;
    void keyNextTeach(int32_t idx);
    void showBenchUpgrade();
    void clickDownAdd();
    void clickUpAdd();
    void clickDownDele();
    void clickUpDele();

    // The production panel.
    void refreshMakeFood();
    void getFood();
    void needCancel();
    void hideNeedCancel();
    void sureNeedCancel();
    std::string getTimeStr2(int64_t seconds) const;
    std::string getTimeStr3(int64_t seconds) const;

private:
    struct Detail;

    static int32_t groupKeyOf(const kro::Common::MaterialData& recipe);
    static int32_t titleKeyOf(int32_t groupKey);
    engine::GameObject* buildGroup(const Recipes& recipes, int32_t groupKey, engine::GameObject*& firstCell);
    void selectCell(engine::GameObject* cell, engine::GameObject* frame, int32_t id);
    static void fold(engine::GameObject& block);
    void showIngredients(const kro::Common::MaterialData& recipe, Detail& detail);
    void showBenchCell(const kro::Common::MaterialData& recipe, engine::GameObject& cell);
    void armMakeControls(const std::shared_ptr<Detail>& detail);
    void step(const std::shared_ptr<Detail>& detail, int32_t by);
    void make(const std::shared_ptr<Detail>& detail);
    void madeFilled(const std::shared_ptr<Detail>& detail);
    void repeatHeld(bool held, const char* button);
    bool isBusyFor(const kro::Common::MaterialData& recipe) const;
    std::optional<ProductionSlot> slot() const;
    void refreshPanelCells(const ProductionSlot& slot);
    void refreshProgress(const ProductionSlot& slot, int32_t now);
    void refreshTimeLeft(const ProductionSlot& slot, int32_t now);
    void relistSelected();
    void toast(const std::string& text, bool heightWithText);
    void shortage();

    std::shared_ptr<Detail> m_detail;  // the record of the detail shown last
};
