// The item detail popup of the bag and the storehouse dialogs: which of its two variants shows, its slide
// in, and what it shows of one item instance with the buttons that item offers. The popup's box "bg" has
// "iconBg" (with "icon" and the blueprint marker "bg"), "name", "dis", "btn_use" (label "Text", a
// CustomText), "isEquip" (the repair group), "btn_equip", "btn_unequip", "btn_remove",
// "btn_remove_center" and "naijiu" (durability, with "Text"). Stateless; the dialogs keep the item.
//
//   ItemDetailPopup::open(m_detailPanel.get(), m_datailWeapon.get(), false, *item, false, true);
#pragma once

#include "engine/scene/GameObject.h"
#include "state/MaterialBase.h"

class ItemDetailPopup {
public:
    static constexpr int32_t kRepairLessonItem = 36;  // the repair lesson's item (the axe)

    // Opening the popup of the item starts the repair lesson: it is the lesson's item and the lesson is
    // not done.
    static bool startsRepairLesson(const MaterialBase& mb);
    // Shows the popup for the item: the weapon variant (for a teammate's held weapon; it slides its child
    // "root", whose "bg" is filled) or the normal one (it slides and fills its "bg"), hiding the other.
    // The box is raised by 500 at once and moved back in 0.4 s with the overshooting ease, on unscaled
    // or game time; a slide still running is finished first, so the box always comes back to its place.
    // teammate labels the use button "Give" instead of "Use".
    static void open(engine::GameObject* normal, engine::GameObject* weapon, bool showWeapon, const MaterialBase& mb,
                     bool teammate, bool unscaled);
    // Fills the box for the item: picture, name, description ("#" is a line break) and the buttons of
    // its kind.
    static void fill(engine::GameObject& bg, const MaterialBase& mb, bool teammate);
};
