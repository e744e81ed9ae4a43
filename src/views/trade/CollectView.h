// The pick-up dialog: goods on offer (a gathering's yield, a catch, a task's reward) beside the bag, to
// be moved into the bag one stack at a time or all that fits at once. Whatever is still on offer when
// it closes goes to its close callback; what becomes of it is the opener's choice. While it is open the
// HUD's move stick and the player's circular collider are off. The bag grid also shows locked slots,
// which lead to the shop, and a bag item's detail with its discard button.
//
// A dialog of the view stack (kind ui_view_dialg_collectView, template "Prefabs/view/CollectView"),
// opened by the gathering and fishing flow and by the HUD's task tips, which set it up before its first
// frame; the stack owns it until the close sequence (or anything else) destroys it. The goods go into
// the bag through the bag model (BagData), which says how much fits.
//
//   if (PickUpDialog* view = PickUpDialog::open()) {                 // the model's side (world/)
//       view->addCloseListener({gc, &GameControl::onCollectViewClose}); // combined with any other
//       view->askBeforeClosing();                                       // a task reward asks first
//       view->setPickItem(reward, false);
//   }
//
// Rows of both grids hold cells "cell0".. with "icon", "Text" (the count), "stars", the durability bar
// "njdbg" / "njd" and, in bag rows, "lock".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/CustomText.h"
#include "framework/DataBundle.h"
#include "framework/Delegate.h"
#include "framework/ScrollList.h"
#include "state/MaterialBase.h"
#include "views/trade/slotItem.h"
#include "world/PickUpDialog.h"

class CollectView : public kro::UI::BaseUI, public PickUpDialog {
public:
    // Told the goods still on offer (definition id -> count) when the dialog closes; at most once.
    using OnClose = kro::Delegate<const std::map<int32_t, int32_t>&>;

    engine::Ref<kro::UI::CustomText> m_viewName;
    engine::Ref<kro::UI::CustomText> m_buttonName;
    engine::Ref<kro::UI::ScrollList> m_listView;  // the bag grid
    engine::Ref<kro::UI::ScrollList> m_pickView;  // the picked grid
    int32_t m_seleSlotIndex = -1;                 // the count of the bag cell tapped last: what discard takes
    std::vector<slotItem> m_normalSlot;
    std::vector<slotItem> m_usedSlot;  // what the bag grid draws: m_normalSlot after every reload
    std::vector<slotItem> m_pickedSlot;
    engine::Ref<engine::GameObject> m_detailPanel;
    int32_t m_numOfRow = 5;
    int32_t m_numOfPickRow = 3;
    engine::Ref<engine::ui::Text> m_SlotText;
    std::map<int32_t, int32_t> m_pickedItem;  // the goods on offer: definition id -> count
    OnClose m_onclose;
    engine::Ref<engine::GameObject> mTeachPanel;
    engine::Ref<engine::GameObject> m_rootGm;  // slides in on its own
    bool isFromTask = false;
    engine::Ref<engine::GameObject> m_taskTip;
    std::shared_ptr<MaterialBase> m_curSelectedMaterial;

    CollectView();

    void start() override;
    void onDestroy() override;

    // PickUpDialog.
    void setPickItem(std::map<int32_t, int32_t> dic, bool isCollect) override;
    void addCloseListener(kro::Callback<const Goods&> listener) override { m_onclose += std::move(listener); }
    void askBeforeClosing() override { isFromTask = true; }
    // Picks up to num of the definition into the bag.
    void PickItem(int32_t dataIdx, int32_t num);
    void keyCollectAll();
    void keyExit();
    // The collect lesson's guide over the collect-all button: 0.2 s after the first frame, measured
    // again 0.45 s later, once the button has slid in.
    void teachCollectDelay();
    void teachCollect();
    void updateTeachClip();
    void keyExitFromTask();
    void noExitFromTask();
    void showDetail(int32_t instanceId);
    void showDetail(const std::shared_ptr<MaterialBase>& item);
    void keyExitDetail();
    void keyRemoveMaterial();
    void keyAddSlot();

    void reloadData();
    void flushPickedItem();
    void flushNormalSlot();
    void slotChange(const std::string& name, kro::DataBundle* bundle);
    engine::GameObject* scrollListItem(kro::UI::TabviewView* list, int32_t row);
    engine::GameObject* PickListItem(kro::UI::TabviewView* list, int32_t row);
    int32_t ScrollCellNum();
    int32_t PickCellNum();

private:
    // The close sequence: the controls back, the goods handed over, the dialog removed. Once only.
    void closeView(bool withSound);
    void restoreControls();
    void handOver();
    void toast(const std::string& text);
    static void setPlayerCollider(bool on);
    static void setMoveStick(bool on);

    bool m_closed = false;  // the close sequence has run
};
