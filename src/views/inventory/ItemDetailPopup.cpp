/*
 * Slides the item popup into view and fills its box from one item instance. open picks the
 * variant, starts the slide and hands the box to fill, which writes picture, name and description,
 * decides from the item's kind what to offer, and then switches each button. Nothing is kept
 * between calls, so each opening works the state out again from the item, the lesson progress and
 * the teammate flag.
 */
#include "views/inventory/ItemDetailPopup.h"

#include <string>

#include "data/TextKey.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CustomText.h"
#include "state/Draw.h"
#include "state/ItemAttr.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "views/ViewHelpers.h"
#include "views/inventory/ItemCell.h"

namespace {

constexpr float kSlideHeight = 500, kSlideSeconds = 0.4f;

using viewkit::setActive;
using viewkit::setText;

std::string withLineBreaks(std::string text) {
    for (char& c : text)
        if (c == '#') c = '\n';
    return text;
}

// Which buttons and groups an item shows.
struct Offer {
    // Everything starts out as not offered, so a kind of item names only what it does show.
    bool use = false, repair = false, equip = false, unequip = false, remove = false, removeCenter = false,
         durability = false;
};

}  // namespace

bool ItemDetailPopup::startsRepairLesson(const MaterialBase& mb) {
    return mb.m_matIdx == kRepairLessonItem && !PlayerData::isTeachComplete(kro::teachIdx_Repair);
}

void ItemDetailPopup::open(engine::GameObject* normal, engine::GameObject* weapon, bool showWeapon,
                           const MaterialBase& mb, bool teammate, bool unscaled) {
    if (weapon) weapon->setActive(showWeapon);
    if (normal) normal->setActive(!showWeapon);
    engine::GameObject* root = showWeapon ? (weapon ? weapon->find("root") : nullptr) : normal;
    engine::GameObject* bg = root ? root->find("bg") : nullptr;
    if (engine::GameObject* box = showWeapon ? root : bg) {
        // Finishing a running slide has to come before the position is read. With a rest height of
        // 0, a box caught at 200 would otherwise take 200 as its target and settle too high.
        engine::tween::complete(*box, false);
        const engine::Vec3 p = box->transform().localPosition();
        box->transform().setLocalPosition({p.x, p.y + kSlideHeight, p.z});
        engine::tween::localMoveY(*box, p.y, kSlideSeconds).ease(engine::Ease::outBack).unscaled(unscaled);
    }
    if (bg) fill(*bg, mb, teammate);
}

void ItemDetailPopup::fill(engine::GameObject& bg, const MaterialBase& mb, bool teammate) {
    const kro::Common::MaterialData* data = mb.definition();
    if (engine::GameObject* icon = bg.find("iconBg/icon"))
        if (auto* img = icon->getComponent<engine::ui::Image>())
            img->setSprite(engine::Sprite::load(data ? data->m_icon : std::string()));
    setActive(bg, "iconBg/bg", dynamic_cast<const Draw*>(&mb) != nullptr);
    setText(bg, "name", data ? data->m_Name : std::string());
    setText(bg, "dis", data ? withLineBreaks(data->m_Describ) : std::string());

    Offer offer;
    const ItemAttr* attr = ItemAttr::of(mb);
    if (attr && (dynamic_cast<const Weapon*>(&mb) || mb.isEquip())) {
        const bool worn = attr->m_isUsed;
        // A piece in use offers only unequip and repair; discard appears once it has been taken
        // off.
        offer = {.repair = true, .equip = !worn, .unequip = worn, .remove = !worn, .durability = true};
        // Reads like :35/50, current over full; without a definition the full value is shown as 0.
        setText(bg, "naijiu/Text",
                ":" + std::to_string(attr->m_curDurability) + "/" +
                    std::to_string(data ? ItemCell::fullDurability(*data) : 0));
    } else if (mb.isConsumables()) {
        offer = {.use = true, .remove = true};
        engine::GameObject* label = bg.find("btn_use/Text");
        if (auto* t = label ? label->getComponent<kro::UI::CustomText>() : nullptr)
            t->flushTextKey(teammate ? TextKey::key_give : TextKey::key_use);
    } else if (mb.getType() != kro::material_type::material_type_teshu) {
        offer.removeCenter = true;  // task goods offer no button at all
    }
    // Until the repair lesson is done, repair stays hidden on every item but the lesson's own.
    if (!PlayerData::isTeachComplete(kro::teachIdx_Repair) && mb.m_matIdx != kRepairLessonItem) offer.repair = false;

    // Each switch is written both ways, because the same box serves one item after another and
    // must lose the previous item's buttons.
    setActive(bg, "btn_use", offer.use);
    setActive(bg, "isEquip", offer.repair);
    setActive(bg, "btn_equip", offer.equip);
    setActive(bg, "btn_unequip", offer.unequip);
    setActive(bg, "btn_remove", offer.remove);
    setActive(bg, "btn_remove_center", offer.removeCenter);
    setActive(bg, "naijiu", offer.durability);
}
