// The world map dialog: the game's world as one scrollable picture with a button for each map, the
// player's place and the pins of the main task and the focused side task, cloud pieces over the regions
// past the furthest unlocked map, and for a tapped map a popup with its food and monsters (attack,
// defence, drops); from there the player travels to an unlocked map. Its second page, the expedition
// page, lies over the map before the player leaves home: the storehouse in five pages on one side, the
// bag's slots on the other, the worn gear with its ammunition; a tap moves goods either way. While the
// storehouse lesson is not done, the expedition page walks the player through taking a food along.
//
// A dialog of the view stack (kind ui_view_dialg_BigMap, template "Prefabs/view/BigMapView"), opened by
// the HUD: GameView::showBigMap in map mode, GameView::showPickUpView in expedition mode (it sets
// toPickup before the first frame). The stack owns it until keyExit, keyExitView in expedition mode or
// changeMap. It saves nothing: the goods moved are in the player state at once, and travel goes through
// the game controller. Maps are matched by their exact short names: a map button is named after its map
// ("CaveOut", "Jungle_03"), and the cloud pieces under m_clouePawn follow the map chain (piece i covers
// the map numbered i + 1).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TextKey.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "framework/DataBundle.h"
#include "framework/ScrollList.h"
#include "state/MaterialBase.h"
#include "views/inventory/Page_idx.h"
#include "views/trade/slotItem.h"

class bigMap : public kro::UI::BaseUI {
public:
    using PageList = std::vector<std::shared_ptr<MaterialBase>>;

    // The map page (template fields).
    engine::Ref<engine::GameObject> m_content;        // the map picture and its buttons; the scroll content
    engine::Ref<engine::GameObject> m_clouePawn;      // parent of the cloud pieces, in map order
    engine::Ref<engine::ui::Graphic> m_cloud;         // the haze over the map
    engine::Ref<engine::GameObject> m_playerPosImg;   // the player's marker
    engine::Ref<engine::GameObject> m_mainTaskImg;    // the main task's pin, beside the map buttons
    engine::Ref<engine::GameObject> m_normalTaskImg;  // the side task's pin
    engine::Ref<engine::GameObject> mask;             // shade behind the description popup
    engine::Ref<engine::GameObject> m_curMapDes;      // the description popup
    engine::Ref<engine::ui::Text> mapName;            // the described map's name
    engine::Ref<engine::GameObject> m_foodPance;      // its food slots
    engine::Ref<engine::GameObject> m_noRescour;      // note: no food
    engine::Ref<engine::GameObject> m_monsterPance;   // its monster rows
    engine::Ref<engine::GameObject> m_noMonster;      // note: no monsters

    // The expedition page (template fields).
    engine::Ref<engine::GameObject> m_ItemView;              // the page's root
    engine::Ref<kro::UI::ScrollList> m_bagView;              // the bag's slots
    engine::Ref<kro::UI::ScrollList> m_storeView;            // the storehouse page on show
    std::vector<engine::Ref<engine::ui::Button>> mpageBtns;  // the page buttons, in Page_idx order
    engine::SpritePtr m_spBtnNormal;                         // page button sprite, not chosen and chosen
    engine::SpritePtr m_spBtnSelected;
    engine::Ref<engine::ui::Text> m_StoreNumText;  // the storehouse's total count
    engine::Ref<engine::ui::Text> m_SlotText;      // the bag's used and total slots
    engine::Ref<engine::GameObject> m_equipRoot;   // the worn gear's slots
    int32_t m_numOfRow = 5;                        // cells per list row

    bool toPickup = false;                        // expedition mode; set by the opener before the first frame
    std::string curSelectMap;                     // the path of the map button tapped last
    int32_t m_Mapid = -1;                         // the description on show (key of GameData::m_mapDesData)
    std::map<Page_idx, PageList> m_materials;     // the storehouse pages
    Page_idx m_curPageIdx = Page_idx_wq;          // the page the storehouse list shows
    std::vector<slotItem> m_normalSlot;           // the bag's slots as shown
    engine::Ref<engine::GameObject> mTeachPanel;  // the lesson's guide overlay while it is open

    bigMap();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The map page.
    // A map button: the map's description popup, or travel at once when the map has none.
    void keyDestination(const std::string& path);
    // Travels to the map tapped last when it is unlocked; the argument is not used.
    void showMapDes(const std::string& unused);
    void keyExitMapDes();
    // Leaves for the controller's next map (the storehouse's special items go along) and closes.
    void changeMap();
    void refreshMapData();
    // Hides the cloud pieces up to the furthest unlocked map and shows the unlocked maps' buttons.
    void openCloud();
    // Puts the marker on the current map's button and centres the map on it.
    void showPlayerPos();
    void showMainTaskImg();
    void showNormalTaskImg();
    void tt();
    // The expedition page's exit: the bag goes back into the storehouse; in expedition mode the dialog
    // closes, else the page.
    void keyExitView();
    void keyExit();

    // The expedition page.
    // Rebuilds the storehouse pages, the total and the page counts.
    void FillData();
    // Rebuilds the bag's slots and the slot text.
    void flushNormalSlot();
    // "BROADCAST_BagSlotChange": the bag bought more slots.
    void slotChange(const std::string& name, kro::DataBundle* bundle);
    // Shows the page and wires and reloads its lists.
    void showPickItemView();
    void keyPage(int32_t idx);
    int32_t StoreScrollCellNum();
    engine::GameObject* StorescrollListItem(kro::UI::TabviewView* list, int32_t row);
    int32_t bagScrollCellNum();
    engine::GameObject* bagScrollListItem(kro::UI::TabviewView* list, int32_t row);
    // slotIdx -1: storehouse instance idx into the bag, up to a stack; else the goods of bag slot slotIdx
    // (bag instance idx) into the storehouse.
    void moveItem(int32_t idx, int32_t slotIdx);
    void updateRoleAttri();
    // The lesson's last step.
    void completeTeach();

    // The storehouse page on show.
    const PageList& curPage() const;
    // The map numbered in the chain whose cloud pieces fall once it is unlocked; 0 for maps off the chain.
    static int32_t mapNumber(std::string_view shortName);

protected:
    engine::Routine initViewFinish() override;

private:
    void openItemDescription(int32_t itemId);
    void fillStoreCell(engine::GameObject& cell, int32_t k);
    void fillBagCell(engine::GameObject& cell, int32_t j);
    void reloadLists();
    void showPageCounts();
    void setPlayerCollider(bool enabled);
    // The lesson's steps: the guide points at target with the message, its text panel at (x, y).
    void guide(engine::GameObject* target, TextKey::TextKey_Idx textKey, float x, float y);
    void teachStoreFood();
    void teachFoodPage();
    void teachMoveDone();
    void removeTeachPanel();

    bool m_lessonFoodGiven = false;           // the lesson's free food comes once per dialog
    std::optional<engine::Vec3> m_popupRest;  // where the description popup rests
};
