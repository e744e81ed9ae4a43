// The ammunition loading panel: lists, cut into clips, the ammunition that fits the weapon in one of the
// player's three weapon slots; a tap on a clip loads it into the slot and a last cell takes the load out.
// The same panel sits in three views, each with its own panel object and cell template: the HUD (its
// ammunition comes from the storehouse at home and from the bag away), the bag dialog (the bag) and the
// storehouse dialog (the storehouse). The views differ only in where the list is placed, its height, what
// they refresh afterwards and when they tell the game controller; one value of this class per view, made
// with the view's copy, keeps those differences and does the work of the view's four handlers.
//
// The panel object's child "bulletSelected" is a scroll view whose first child is its content, with a
// content-size fitter that runs only while more than three kinds are listed; the content always holds
// every cell. A cell has "Image" (the
// ammunition's icon), "Text" (the rounds), "star0" to "star4" and "Text1" (the unload label); its tap
// runs the view's keyEquipBullet or keyPutOffBullet. The cells are rebuilt at every opening.
//
//   class BagView : public kro::UI::BaseUI, public BulletSelectPanel::Host { ...
//       BulletSelectPanel m_bullets{BulletSelectPanel::Copy_bag, *this, *this};
//   void BagView::keyChangeBullet(int32_t idx) { m_bullets.keyChangeBullet(idx); }
#pragma once

#include <cstdint>
#include <string>

#include "engine/resources/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class BulletSelectPanel {
public:
    enum Copy : int32_t { Copy_hud, Copy_bag, Copy_storehouse };

    // The view that places the panel.
    class Host {
    public:
        virtual engine::GameObject* bulletPanel() const = 0;        // m_selectedBulletPanel
        virtual const engine::TemplateRef& bulletCell() const = 0;  // m_bulletSelectedItem
        virtual void keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num) = 0;
        virtual void keyPutOffBullet(int32_t idx) = 0;
        // The loads changed: the HUD's status, or the dialog's character panel and goods.
        virtual void bulletsChanged() = 0;
        // The bag has no room for a load taken out: the view's toast. Only views whose loads can go back
        // to the bag are asked.
        virtual void showBagFull(const std::string& /*text*/) {}

    protected:
        ~Host() = default;
    };

    BulletSelectPanel(Copy copy, engine::Component& view, Host& host) : m_copy(copy), m_view(view), m_host(host) {}

    // Opens the panel beside weapon slot idx with a cell per clip of every fitting ammunition and, when
    // the slot is loaded, the unload cell. A slot without a weapon opens nothing.
    void keyChangeBullet(int32_t idx);
    // Loads num rounds of the ammunition mbId into weapon slot wpidx, the earlier load going back first.
    // The rounds are counted again at the tap: no more are loaded than the source still holds. When the
    // earlier load must go back to a bag without room for it, the view tells so and nothing changes.
    // True when the slot was loaded.
    bool keyEquipBullet(int32_t wpidx, int32_t mbId, int32_t num);
    // Takes the load of weapon slot idx back to the source (the same room rule).
    void keyPutOffBullet(int32_t idx);
    void keyDisBulletSelectPanel();

    // True while the rounds come from and go back to the storehouse, false for the bag.
    bool fromStorehouse() const;

private:
    // The rounds of the ammunition the source holds.
    int32_t held(int32_t mbId) const;
    // Puts the slot's load back and empties the slot; false, with the view's toast and nothing changed,
    // when it must go to a bag without room for it.
    bool returnLoad(int32_t idx);
    void take(int32_t mbId, int32_t num) const;
    void sendSlotsChanged() const;
    void hide() const;
    engine::GameObject* newCell(engine::GameObject& content) const;
    void addUnloadCell(engine::GameObject& content, int32_t idx);

    Copy m_copy;
    engine::Component& m_view;
    Host& m_host;
};
