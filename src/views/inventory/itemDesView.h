// The item description dialog: what one item definition is and where to get it. Its small layout shows
// the icon, name and description; its full layout adds either the recipe panel (the workbench with its
// level, and each ingredient with its count) or the sources panel: the maps where the item is gathered,
// the monsters that drop it, the shops that sell it and the workbench that makes it. Maps the player has
// not unlocked are never named: one "Unknown Area" marker stands for them all, one "Unknown Monster" for
// the monsters of such maps, and their shops are left out.
//
// A dialog of the view stack (kind ui_view_dialog_itemDes, template "Prefabs/view/itemDesView"), opened
// by the world map, the mini map, the task journal and the crafting dialog, which set m_curIdx and the
// two layout flags on the returned view before its first frame; the stack owns it until keyExit. It
// reads the static game data and the unlocked maps once, on its first frame, and changes nothing.
//
//   auto* des = dynamic_cast<itemDesView*>(kro::UI::UIManager::LoadDialg(kro::UI::ui_view_dialog_itemDes, nullptr));
//   if (des) { des->m_curIdx = 36; des->isShowSmallDes = true; }
//
// The recipe panel's child 0 has "icon" and "lev" (the bench); children 1 on have "icon" and "Text", one
// per ingredient, in recipe order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/MaterialData.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/BaseUI.h"
#include "story/ItemDesDialog.h"

class itemDesView : public kro::UI::BaseUI, public ItemDesDialog {
public:
    // An insertion-ordered table of texts.
    using Entries = std::vector<std::pair<std::string, std::string>>;

    int32_t m_curIdx = 0;                      // the item definition described
    bool isShowSmallDes = false;               // the small layout; else the full one
    bool isShowHecheng = false;                // full layout: the recipe panel; else the sources panel
    bool isCompose = false;                    // the definition has a recipe (set on the first frame)
    engine::Ref<engine::GameObject> m_RootBg;  // the root that slides in
    engine::Ref<engine::GameObject> m_smallDes;
    engine::Ref<engine::GameObject> m_normalDes;
    engine::Ref<engine::ui::Image> m_iconSmall;
    engine::Ref<engine::ui::Text> m_nameSmall;
    engine::Ref<engine::ui::Text> m_desSmall;
    engine::Ref<engine::ui::Image> m_image;
    engine::Ref<engine::ui::Text> m_name;
    engine::Ref<engine::ui::Text> m_des;
    engine::Ref<engine::GameObject> m_isCollect;  // the sources panel
    engine::Ref<engine::GameObject> m_compose;    // the recipe panel
    engine::Ref<engine::ui::Text> m_mapDes;       // the areas line
    engine::Ref<engine::ui::Text> m_monsterDes;   // the monsters line
    engine::Ref<engine::ui::Text> m_shopA;        // two free lines: shops and the workbench
    engine::Ref<engine::ui::Text> m_shopB;
    Entries mapDes;      // the source maps: the map object's name to its shown name
    Entries monsterDes;  // the monsters: shown name to the name of their map's object

    itemDesView();

    void describe(int32_t itemId, bool smallDes, bool hecheng) override {
        m_curIdx = itemId;
        isShowSmallDes = smallDes;
        isShowHecheng = hecheng;
    }

    // Its own first-frame step in place of the view base's: slides in and fills the layout once.
    void start() override;
    void keyExit();

    // True when the map (its object's name, "<Name>(Clone)") is one of the unlocked maps.
    static bool isUnlocked(const std::string& mapObjectName);

private:
    void refreshSmall();
    void getItemByMap();
    void refresh();
    void fillRecipe(const kro::Common::MaterialData& data);
    void benchLine(const kro::Common::MaterialData& data);
    // The shop line: the first free shop line, or none when both hold a text.
    void putShopLine(const std::string& text);
};
