/*
 * Turns goods into grid cells and draws them. splitIntoSlots breaks a table of items into slot
 * entries no larger than an item's capacity, storePageOf picks the page an item is listed on, and
 * show draws a definition with its count and durability into a cell's children. Definitions come
 * from the shared item table, and children that a cell lacks are skipped. A durability of -1 in a
 * slot entry stands for no value.
 */
#include "views/inventory/ItemCell.h"

#include "data/AmmoData.h"
#include "data/EquipData.h"
#include "data/GameData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/Danyao.h"
#include "state/Draw.h"
#include "state/Food.h"
#include "state/ItemAttr.h"
#include "state/Medicine.h"
#include "state/Weapon.h"
#include "views/ViewHelpers.h"

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

using viewkit::setActive;

}  // namespace

const MaterialData* ItemCell::definitionOf(int32_t id) {
    // find() leaves the table unchanged for an unknown id, where the index operator would insert
    // an empty entry. The returned pointer still belongs to the table.
    auto it = GameData::m_materialData.find(id);
    if (it != GameData::m_materialData.end()) return it->second.get();
    engine::log::error("no item definition with the id {}", id);
    return nullptr;
}

// show() divides by this value, so the 0 for other definitions has to be caught there.
int32_t ItemCell::fullDurability(const MaterialData& data) {
    if (auto* w = dynamic_cast<const kro::Common::WeaponData*>(&data)) return w->Durability();
    if (auto* e = dynamic_cast<const kro::Common::EquipData*>(&data)) return e->Durability();
    return 0;
}

void ItemCell::show(engine::GameObject& cell, const MaterialData& data, int32_t count, bool showCount,
                    std::optional<int32_t> durability) {
    if (engine::GameObject* icon = cell.find("icon")) {
        icon->setActive(true);
        if (auto* img = icon->getComponent<engine::ui::Image>()) img->setSprite(engine::Sprite::load(data.m_icon));
    }
    if (engine::GameObject* text = cell.find("Text")) {
        text->setActive(showCount);
        if (auto* t = text->getComponent<engine::ui::Text>()) t->setText(std::to_string(count));
    }
    if (engine::GameObject* name = cell.find("name")) {
        name->setActive(true);
        if (auto* t = name->getComponent<engine::ui::Text>()) t->setText(data.m_Name);
    }
    engine::GameObject* stars = cell.find("stars");
    if (stars) stars->setActive(true);
    showStars(stars, data.m_starNum);
    setActive(cell, "njdbg", durability.has_value());
    engine::GameObject* bar = cell.find("njd");
    if (!bar) return;
    bar->setActive(durability.has_value());
    if (!durability) return;
    const int32_t full = fullDurability(data);
    // A durability of 50 out of 200 fills a quarter of the bar; a maximum of 0 leaves it empty.
    if (auto* img = bar->getComponent<engine::ui::Image>())
        img->setFillAmount(full > 0 ? static_cast<float>(*durability) / static_cast<float>(full) : 0);
}

void ItemCell::hide(engine::GameObject& cell) {
    for (const char* child : {"icon", "Text", "njdbg", "njd", "stars", "name"}) setActive(cell, child, false);
}

engine::ui::Button* ItemCell::resetButton(engine::GameObject& cell) {
    auto* button = cell.getComponent<engine::ui::Button>();
    if (button) {
        // Cells are filled again and again; listeners left from the item shown before would fire
        // along with the new ones.
        button->onClick().removeAll();
        button->setInteractable(true);
    }
    return button;
}

bool ItemCell::teammateMayTake(const MaterialBase* mb, const TeammateData* mate) {
    // The cast gives null for goods that are not weapons and for a null item, so both pass even
    // without a teammate.
    return !dynamic_cast<const Weapon*>(mb) || (mate && mate->canUseWeapon(mb->m_matIdx));
}

void ItemCell::showStars(engine::GameObject* stars, int32_t count) {
    if (!stars) return;
    // With a count of 3 and five marks, marks 0 to 2 show and 3 and 4 are hidden. The signed cast
    // makes a negative count hide them all; compared unsigned, it would show them all.
    for (size_t j = 0; j < stars->childCount(); ++j) stars->child(j)->setActive(static_cast<int64_t>(j) < count);
}

// Page_idx_none means that the item is listed on no page, as for worn weapons and equipment.
// Ammunition is tested before the general cases because its page depends on its attack type.
Page_idx ItemCell::storePageOf(const MaterialBase& mb) {
    const ItemAttr* attr = ItemAttr::of(mb);
    const bool worn = attr && attr->m_isUsed;
    if (dynamic_cast<const Weapon*>(&mb)) return worn ? Page_idx_none : Page_idx_wq;
    if (dynamic_cast<const Danyao*>(&mb)) {
        const auto* ammo = mb.getMaterialData<kro::Common::AmmoData>();
        return ammo && ammo->m_atkType == kro::attack_type::attack_typ_fish ? Page_idx_qt : Page_idx_wq;
    }
    if (mb.isEquip()) return worn ? Page_idx_none : Page_idx_zb;
    if (dynamic_cast<const Medicine*>(&mb)) return Page_idx_yc;
    if (dynamic_cast<const Food*>(&mb)) return Page_idx_sw;
    if (dynamic_cast<const Draw*>(&mb) || mb.getType() == kro::material_type::material_type_teshu) return Page_idx_none;
    return Page_idx_qt;
}

// Fills slots from the front, in the order of the goods. Entries past the last one filled are not
// touched, so the caller must hand them over already emptied.
void ItemCell::splitIntoSlots(const MaterialTable& goods, std::vector<slotItem>& slots, bool withDurability) {
    size_t next = 0;
    bool overflow = false;
    auto put = [&](const MaterialBase& mb, int32_t count, int32_t durability) {
        if (next >= slots.size()) {
            overflow = true;
            return;
        }
        slotItem& slot = slots[next++];
        slot.m_Dataidx = mb.m_matIdx;
        slot.m_mbIdx = mb.m_idx;
        slot.m_num = count;
        slot.m_Durability = durability;
    };
    for (const auto& mb : goods) {
        const MaterialData* data = definitionOf(mb->m_matIdx);
        if (!data) continue;
        // At least 1, so the division below is defined and the loop comes to an end.
        const int32_t c = std::max(data->m_Capacity, 1);
        const ItemAttr* attr = withDurability ? ItemAttr::of(*mb) : nullptr;
        int32_t durability = attr ? attr->m_curDurability : -1;
        int32_t n = mb->m_num;
        // With a capacity of 30, an item of 70 gives cells of 30, 30 and 10. Only the first full
        // cell carries the durability; the others and the remainder get -1.
        for (; n / c >= 1; n -= c) {
            put(*mb, c, durability);
            durability = -1;
        }
        if (n >= 1) put(*mb, n, -1);
    }
    if (overflow) engine::log::error("the bag holds more cells of goods than it has slots; the rest are not shown");
}

// An unknown id counts as 0 stars without an error line, unlike definitionOf, so sorting does not
// log on each comparison.
int32_t ItemCell::starsOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? 0 : it->second->m_starNum;
}
