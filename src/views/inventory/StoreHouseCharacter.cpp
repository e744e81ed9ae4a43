// The storehouse dialog's character panel.
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "views/inventory/StoreHouse.h"

void StoreHouse::updateRoleAttribute() {
    if (m_isRole)
        updateRoleAttribute_Player();
    else
        updateRoleAttribute_Temaer();
}

void StoreHouse::updateRoleAttribute_Player() {
    showPlayerPanel();
    showPageCounts(Page_idx_max, true);
}

// The other goods' tab is hidden for a teammate and keeps its count.
void StoreHouse::updateRoleAttribute_Temaer() {
    showTeammatePanel();
    showPageCounts(Page_idx_qt, false);
}

void StoreHouse::showPageCounts(int32_t n, bool log) {
    for (int32_t p = Page_idx_wq; p < n && static_cast<size_t>(p) < mpageBtns.size(); ++p) {
        auto it = m_materials.find(static_cast<Page_idx>(p));
        const size_t count = it == m_materials.end() ? 0 : it->second.size();
        if (log) engine::log::info("flash num-> id:{};num:{}", p, count);
        engine::ui::Button* tab = mpageBtns[static_cast<size_t>(p)].get();
        engine::GameObject* text = tab ? tab->gameObject().find("txt_num") : nullptr;
        if (auto* t = text ? text->getComponent<engine::ui::Text>() : nullptr) t->setText(std::to_string(count));
    }
}
