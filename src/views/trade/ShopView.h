// The trade dialog of a trader (NpcScript): the trader's portrait, its offers in a grid, a deal panel for
// the chosen offer (picture, name, description, the goods a barter asks for with how many the bag holds,
// the quantity with its minus and plus buttons, the barter and gold buttons) and the bag grid with the
// player's gold. A deal puts the goods into the bag, takes the goods asked for or the gold, and lowers
// the trader's stock; nothing is saved here (the game's save points keep the bag and the gold).
//
// A dialog of the view stack (kind ui_view_dialg_shopView, template "Prefabs/view/ShopView"), opened for a
// trader by NpcScript::invokeShop (at once) or through the bus (NpcScript::invokeShopTwo), either way with
// "NpcScript" in its bag, read in initView; the stack owns it until keyExit. It works on the trader's own
// list of current offers, never a copy.
//
// Layout below the deal panel m_dealBg: "IconBg/icon", "IconName", "desScroll/Content/Text", and "needBg"
// holding two rows of three need cells (children 0 and 1; each cell "Icon", "Text1" held, "Text2" asked,
// "Text"), "num" ("txtNum", "btnRed", "btnAdd") and "btn" ("btnChange", "btnBuy" with "price").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/npcs/NpcMateria.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/DataBundle.h"
#include "framework/ScrollList.h"
#include "state/MaterialBase.h"
#include "views/trade/slotItem.h"

class NpcScript;

class ShopView : public kro::UI::BaseUI {
public:
    engine::Ref<kro::UI::ScrollList> m_listView;  // the bag grid
    engine::Ref<kro::UI::ScrollList> m_npcView;   // the offer grid
    engine::Ref<engine::GameObject> m_dealBg;     // the deal panel
    std::vector<slotItem> m_normalSlot;
    std::vector<slotItem> m_usedSlot;  // what the bag grid draws: m_normalSlot after every reload
    std::vector<slotItem> m_npcSlot;   // the offer grid's cells
    engine::Ref<engine::GameObject> m_detailPanel;
    engine::Ref<engine::ui::Text> m_goldText;
    std::shared_ptr<NpcMateria> m_dealMateria;  // the chosen offer
    int32_t m_dealNum = 0;                      // the chosen quantity
    int32_t m_numOfRow = 4;
    int32_t m_npcNumOfRow = 4;
    engine::Ref<engine::ui::Text> m_SlotText;
    engine::Ref<NpcScript> m_npc;
    engine::Ref<engine::GameObject> m_RootBg;
    engine::Ref<engine::ui::Image> m_NpcImage;
    int32_t m_curSeletSlotNum = 0;  // the count of the bag cell tapped last: what discard takes
    engine::Ref<engine::GameObject> m_detailMask;
    std::shared_ptr<MaterialBase> m_curSelectedMaterial;

    ShopView();

    void start() override;
    void onDestroy() override;

    // Binds the trader (null is ignored) and shows its portrait at its native size.
    void setNpcItem(NpcScript* npc);
    // Shows the offer of item dataIdx in the deal panel at its first quantity; num is the stock its
    // cell shows.
    void ChooseItem(int32_t dataIdx, int32_t num);
    // The quantity one step down (never below the first quantity) and one step up (never above the stock).
    void keyMinus();
    void keyPlus();
    void BuyItem();      // barter
    void GoldBuyItem();  // for gold
    void keyExit();
    void showDetail(int32_t instanceId, int32_t count);
    void showDetail(const std::shared_ptr<MaterialBase>& item);
    void keyExitDetail();
    void keyRemoveMaterial();

    void reloadData();
    void flushNormalSlot();
    void flushNpcItem();
    void slotChange(const std::string& name, kro::DataBundle* bundle);
    engine::GameObject* scrollListItem(kro::UI::TabviewView* list, int32_t row);
    engine::GameObject* NpcListItem(kro::UI::TabviewView* list, int32_t row);
    int32_t ScrollCellNum();
    int32_t NpcCellNum();

    // The whole count of goods a deal asks for: amount per unit x units, a fraction rounded up.
    static int32_t neededCount(float perUnit, int32_t units);

protected:
    void initView(std::shared_ptr<kro::UI::uiParam> param) override;
    // No slide-in: one frame and nothing more.
    engine::Routine initViewFinish() override;

private:
    // The bound trader's current offers (its m_npcCurMaterias itself); null without a trader, also once
    // the trader has gone with its map.
    std::vector<std::shared_ptr<NpcMateria>>* offers() const;
    // The first quantity of the chosen offer: one step, or the whole stock when that is smaller.
    int32_t firstQuantity() const;
    int32_t stockOf(const NpcMateria& m) const;
    void showQuantity();
    // The refusals both deals share: a sold-out offer, a quantity of none (its toast boxed or plain).
    bool refused(bool boxedQuantityToast);
    void chooseFirst();
    void afterDeal(int32_t ownedId);
    // Puts units of the item into the bag; pieces (weapons, equipment) one by one.
    static void addToBag(int32_t id, int32_t units);
    // Takes count of the definition from the bag, from as many of its entries as it takes.
    static void takeFromBag(int32_t id, int32_t count);
    void toast(const std::string& text, bool withBackground);
    engine::GameObject* dealNode(const std::string& path) const;
    // The deal panel's button at the path runs only the action from now on.
    void bindButton(const std::string& path, void (ShopView::*action)());

    int32_t m_chosenCount = 0;  // the stock shown in the chosen offer's cell
};
