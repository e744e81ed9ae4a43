#include "actors/teammates/TeammateData.h"

#include <algorithm>

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<TeammateData>("TeammateData")
        .field("m_weaponIdxs", &TeammateData::m_weaponIdxs)
        .field("m_canUseEquip", &TeammateData::m_canUseEquip);
});

bool TeammateData::canUseWeapon(int32_t id) const {
    return std::find(m_weaponIdxs.begin(), m_weaponIdxs.end(), id) != m_weaponIdxs.end();
}
