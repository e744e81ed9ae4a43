// A fixture for the HUD's panels on the real HUD template: the world shell's fixture with the HUD open
// as the running game's, and a small item table of its own (three weapons, arrows, two foods and a medicine) whose
// numbers the tests name.
#pragma once

#include <memory>
#include <string>

#include "data/AmmoData.h"
#include "data/FoodData.h"
#include "data/HerbData.h"
#include "data/WeaponData.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "world/WorldTest.h"

namespace testing_support {

class HudTest : public WorldTest {
protected:
    static constexpr int32_t axe = 36, bow = 35, rod = 44, arrow = 40;
    static constexpr int32_t meat = 200, berries = 201, salve = 202;  // power 30, power 10 (HP 12.9), a medicine

    GameView* view = nullptr;

    HudTest() {
        using kro::attack_type;
        weapon(axe, attack_type::attack_typ_cuting, 3, 100);
        weapon(bow, attack_type::attack_typ_arrow, 1, 80);
        weapon(rod, attack_type::attack_typ_fish, 2, 50);
        auto ammo = std::make_shared<kro::Common::AmmoData>();
        ammo->m_atkType = attack_type::attack_typ_arrow;
        define(arrow, ammo, kro::material_type::material_type_danyao, "ui/item/wooden_arrow");
        food(meat, 5, 30, "ui/item/roast_meat");
        food(berries, 12.9f, 10, "ui/item/wild_berries");
        auto herb = std::make_shared<kro::Common::HerbData>();
        herb->m_addPlayerHp = 40;
        define(salve, herb, kro::material_type::material_type_yaoji, "ui/item/herbal_salve");
        PlayerData::m_Hp = 300;
        PlayerData::m_curHp = 300;
        PlayerData::m_power = 200;
        PlayerData::m_curPower = 200;
        PlayerData::m_bagData.Slots(10);
        view = dynamic_cast<GameView*>(kro::UI::UIManager::loadView(kro::UI::ui_view_game, nullptr));
        // The controller of a running game: it refreshes the HUD on the player state's events.
        control->attachHud(view);
        control->setGameState(Game_State_runing);
        frames(1);
    }
    ~HudTest() override {
        kro::Common::GameData::m_materialData.clear();
        kro::Common::GameData::m_taskData.clear();
        kro::Common::GameData::m_msg.clear();
    }

    // The HUD's object at a path below it.
    engine::GameObject* at(const std::string& path) const { return view->gameObject().find(path); }
    bool shown(const std::string& path) const {
        engine::GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const { return at(path)->getComponent<engine::ui::Text>()->text(); }
    engine::ui::Image& image(const std::string& path) const { return *at(path)->getComponent<engine::ui::Image>(); }
    std::string sprite(const std::string& path) const {
        const auto& s = image(path).sprite();
        return s ? s->path() : "";
    }
    // Puts a new weapon of the definition into the slot; its store instance.
    Weapon& arm(int32_t slot, int32_t definition) {
        auto w = std::dynamic_pointer_cast<Weapon>(playerMaterialManager::Intance().createMaterial(definition));
        w->m_num = 1;
        playerMaterialManager::Intance().AddMaterial(*w);
        PlayerData::setUsedWeapon(slot, w->m_idx, false);
        return *std::dynamic_pointer_cast<Weapon>(playerMaterialManager::Intance().getMaterialById(w->m_idx));
    }
    // Presses the pointer on the object's centre (and keeps it down).
    void press(const std::string& path, int pointer = 1) {
        const engine::Rect r = engine::ui::RectTransform::of(*at(path)).worldBounds();
        eng.system<engine::Input>()->pointerDown(pointer, {r.x + r.width / 2, r.y + r.height / 2});
        frames(1);
    }
    void release(const std::string& path, int pointer = 1) {
        const engine::Rect r = engine::ui::RectTransform::of(*at(path)).worldBounds();
        eng.system<engine::Input>()->pointerUp(pointer, {r.x + r.width / 2, r.y + r.height / 2});
        frames(1);
    }
    void tap(const std::string& path) {
        press(path);
        release(path);
    }
    // The texts of the toasts now on the HUD canvas, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (auto& c : at("Canvas")->children())
            if (c->name() == "toastText" && !c->isDestroying())
                out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }

private:
    static void define(int32_t id, std::shared_ptr<kro::Common::MaterialData> d, kro::material_type type,
                       std::string icon) {
        d->m_Id = id;
        d->m_type = type;
        d->m_icon = std::move(icon);
        d->m_Name = "item " + std::to_string(id);
        d->m_Capacity = 20;
        kro::Common::GameData::m_materialData[id] = std::move(d);
    }
    static void weapon(int32_t id, kro::attack_type kind, int32_t stars, int32_t durability) {
        auto w = std::make_shared<kro::Common::WeaponData>();
        w->m_atkType = kind;
        w->m_starNum = stars;
        w->m_Durability = durability;
        define(id, w, kro::material_type::material_type_wuqi, "ui/item/rusty_axe");
    }
    static void food(int32_t id, float hp, float power, std::string icon) {
        auto f = std::make_shared<kro::Common::FoodData>();
        f->m_addPlayerHp = hp;
        f->m_addPlayerPower = power;
        define(id, f, kro::material_type::material_type_shiwu, std::move(icon));
    }
};

}  // namespace testing_support
