// A fixture for the bag, storehouse and item description dialogs on the game's real templates and data:
// the world shell's fixture (view manager, game controller, clock) with the item definitions, the
// English texts, the map descriptions and the workbench data loaded, and helpers to find items by what
// they are, to open the dialogs and to read a grid cell.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AmmoData.h"
#include "data/GameLoader.h"
#include "data/WeaponData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "views/inventory/BagView.h"
#include "views/inventory/StoreHouse.h"
#include "world/WorldTest.h"

namespace testing_support {

class InventoryTest : public WorldTest {
protected:
    using GameData = kro::Common::GameData;
    using MaterialData = kro::Common::MaterialData;

    InventoryTest() {
        using kro::Common::GameLoader;
        GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
        for (const char* texts : {"xmlData/msg", "xmlData/msg2", "xmlData/msgTask"})
            GameLoader::ParserMsg(GameData::m_msg, texts, kro::res_Location_en);
        GameLoader::ParserMapMsg(GameData::m_mapDesData);
        GameLoader::loadControlBenchData(GameData::m_controlBnechData, "ControlBenchData");
        PlayerData::m_bagData.Slots(30);
    }

    // The first item definition that fits; the test fails without one.
    static const MaterialData& item(const std::function<bool(const MaterialData&)>& fits) {
        for (const auto& [id, data] : GameData::m_materialData)
            if (fits(*data)) return *data;
        ADD_FAILURE() << "the content has no such item";
        return *GameData::m_materialData.begin()->second;
    }
    static std::function<bool(const MaterialData&)> kind(kro::material_type type) {
        return [type](const MaterialData& d) { return d.m_type == type; };
    }

    template <typename View>
    View* open(kro::UI::ui_view kind, const std::function<void(View&)>& before = {}) {
        auto* view = dynamic_cast<View*>(kro::UI::UIManager::LoadDialg(kind, nullptr));
        EXPECT_NE(view, nullptr);
        if (view && before) before(*view);
        frames(1);
        return view;
    }
    // The HUD of a running game, under the dialogs opened after it.
    GameView* openHud() {
        auto* hud = dynamic_cast<GameView*>(kro::UI::UIManager::loadView(kro::UI::ui_view_game, nullptr));
        control->attachHud(hud);
        frames(1);
        return hud;
    }

    // What one grid cell shows.
    struct Cell {
        bool lock = false, icon = false, count = false, bar = false, stars = false, name = false;
        bool tappable = false;
        std::string countText, nameText;
        float fill = 0;
        int shownStars = 0;
    };
    static Cell read(engine::GameObject& cell) {
        auto on = [&](const char* c) { return cell.find(c) && cell.find(c)->activeSelf(); };
        auto text = [&](const char* c) { return cell.find(c)->getComponent<engine::ui::Text>()->text(); };
        Cell r{on("lock"), on("icon"), on("Text"), on("njd"), on("stars"), on("name")};
        auto* button = cell.getComponent<engine::ui::Button>();
        r.tappable = button->interactable() && button->onClick().listenerCount() > 0;
        r.countText = text("Text");
        r.nameText = text("name");
        r.fill = cell.find("njd")->getComponent<engine::ui::Image>()->fillAmount();
        for (auto& star : cell.find("stars")->children()) r.shownStars += star->activeSelf() ? 1 : 0;
        return r;
    }
    static void tap(engine::GameObject& o) { o.getComponent<engine::ui::Button>()->onClick().invoke(); }
    // The toasts on a dialog's canvas, oldest first.
    static std::vector<std::string> toasts(const kro::UI::BaseUI& view) {
        std::vector<std::string> out;
        for (auto& c : view.gameObject().find("Canvas")->children())
            if (c->name() == "toastText" && !c->isDestroying())
                out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }
    // The store's newest instance of the definition.
    static std::shared_ptr<MaterialBase> own(int32_t id, int32_t n) {
        auto& s = playerMaterialManager::Intance();
        s.AddMaterial(id, n);
        return s.AllMaterals().allOf(id).back();
    }
    // A new stored weapon or piece of equipment of the definition; worn says it is flagged in use.
    static std::shared_ptr<MaterialBase> stored(int32_t id, bool worn = false) {
        auto& s = playerMaterialManager::Intance();
        auto mb = s.createMaterial(id);
        mb->m_num = 1;
        if (auto* attr = ItemAttr::of(*mb)) attr->m_isUsed = worn;
        s.AddMaterial(*mb);
        return s.getMaterialById(mb->m_idx);
    }
    // The first weapon definition of the attack kind.
    static const MaterialData& weaponOf(kro::attack_type at) {
        return item([at](const MaterialData& d) {
            auto* w = dynamic_cast<const kro::Common::WeaponData*>(&d);
            return w && w->m_atkType == at;
        });
    }
    static const MaterialData& ammoOf(kro::attack_type at) {
        return item([at](const MaterialData& d) {
            auto* a = dynamic_cast<const kro::Common::AmmoData*>(&d);
            return a && a->m_atkType == at;
        });
    }
    static bool shown(engine::GameObject* root, const char* path) {
        engine::GameObject* o = root ? root->find(path) : nullptr;
        return o && o->activeSelf();
    }
    static std::string textOf(engine::GameObject* root, const char* path) {
        return root->find(path)->getComponent<engine::ui::Text>()->text();
    }
};

}  // namespace testing_support
