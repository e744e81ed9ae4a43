/*
 * Moves goods between the carried bag and the storehouse. One direction stores all normal and task
 * goods, optionally shows them as a toast, sends a task event and empties the bag; the other takes
 * goods of one type back into the bag.
 */
#include <memory>
#include <string>
#include <vector>

#include "data/CodeTexts.h"
#include "state/PlayerData.h"
#include "state/PlayerHud.h"
#include "state/TaskChangedEvent.h"
#include "state/playerMaterialManager.h"

using kro::Common::CodeText;
using kro::Common::CodeTexts;

void PlayerData::fillBagDataToStorehouse(bool isShowTip) {
    auto& store = playerMaterialManager::Intance();
    std::string tip = "\n";
    // A copy: the store's listeners may look into the bag meanwhile.
    std::vector<std::shared_ptr<MaterialBase>> carried(m_bagData.m_normalGoods.begin(), m_bagData.m_normalGoods.end());
    carried.insert(carried.end(), m_bagData.m_taskGoods.begin(), m_bagData.m_taskGoods.end());
    for (const auto& mb : carried) {
        store.AddMaterial(*mb);
        // An item without a definition is still stored; its line in the tip just has an empty
        // name.
        const auto* data = mb->definition();
        tip += CodeTexts::format(CodeText::gotItems, CodeTexts::nameAmount(data ? data->m_Name : "", mb->m_num)) + "\n";
    }
    if (isShowTip) PlayerHud::current().showToast(tip, 2);
    TaskChangedEvent{}.send();
    m_bagData.clear();
}

void PlayerData::removeStorehouseToBagData() {
    auto& store = playerMaterialManager::Intance();
    // Collected before anything is removed, so the walk over the store never meets its own
    // removals.
    std::vector<std::shared_ptr<MaterialBase>> taskGoods;
    for (const auto& mb : store.AllMaterals())
        if (mb->getType() == kro::material_type::material_type_teshu) taskGoods.push_back(mb);
    for (const auto& mb : taskGoods) m_bagData.addMaterial(mb->m_matIdx, mb->m_num, nullptr);
    for (const auto& mb : taskGoods) store.RemoveMaterialByDataIdx(mb->m_matIdx, mb->m_num);
}
