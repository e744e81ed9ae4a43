#include "views/inventory/ItemCell.h"

#include "data/EquipData.h"
#include "data/GameData.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/Weapon.h"

using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

void setActive(engine::GameObject& cell, const char* child, bool on) {
    if (engine::GameObject* o = cell.find(child)) o->setActive(on);
}

}  // namespace

const MaterialData* ItemCell::definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    if (it != GameData::m_materialData.end()) return it->second.get();
    engine::log::error("no item definition with the id {}", id);
    return nullptr;
}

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
    if (auto* img = bar->getComponent<engine::ui::Image>())
        img->setFillAmount(full > 0 ? static_cast<float>(*durability) / static_cast<float>(full) : 0);
}

void ItemCell::hide(engine::GameObject& cell) {
    for (const char* child : {"icon", "Text", "njdbg", "njd", "stars", "name"}) setActive(cell, child, false);
}

engine::ui::Button* ItemCell::resetButton(engine::GameObject& cell) {
    auto* button = cell.getComponent<engine::ui::Button>();
    if (button) {
        button->onClick().removeAll();
        button->setInteractable(true);
    }
    return button;
}

bool ItemCell::teammateMayTake(const MaterialBase* mb, const TeammateData* mate) {
    return !dynamic_cast<const Weapon*>(mb) || (mate && mate->canUseWeapon(mb->m_matIdx));
}

void ItemCell::showStars(engine::GameObject* stars, int32_t count) {
    if (!stars) return;
    for (size_t j = 0; j < stars->childCount(); ++j) stars->child(j)->setActive(static_cast<int64_t>(j) < count);
}

int32_t ItemCell::starsOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? 0 : it->second->m_starNum;
}
