#include "actors/teammates/TeammateData.h"

#include <algorithm>

#include "data/EquipData.h"
#include "data/WeaponData.h"
#include "framework/LayerTypes.h"
#include "state/Equip.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<TeammateData>("TeammateData")
        .field("m_weaponIdxs", &TeammateData::m_weaponIdxs)
        .field("m_canUseEquip", &TeammateData::m_canUseEquip)
        .field("m_baseHp", &TeammateData::m_baseHp)
        .field("m_basePower", &TeammateData::m_basePower);
});

namespace {

bool validPlace(int32_t place) { return place >= 0 && place < 5; }

// Sums value(definition, i) for i 0..2 over the worn pieces, counting only values above 0, then adds base.
template <typename Value>
std::array<float, 3> sumWorn(const TeammateData& mate, const std::array<float, 3>& base, Value value) {
    std::array<float, 3> sum{};
    for (int32_t place = 0; place < 5; ++place) {
        const int32_t idx = mate.getCurUsedEquipIdx(place);
        if (idx < 0) continue;
        auto piece = std::dynamic_pointer_cast<Equip>(playerMaterialManager::Intance().getMaterialById(idx));
        const auto* data = piece ? piece->getMaterialData<kro::Common::EquipData>() : nullptr;
        if (!data) continue;
        for (int32_t i = 0; i < 3; ++i) {
            const float v = value(*data, i);
            if (v > 0) sum[static_cast<size_t>(i)] += v;
        }
    }
    for (size_t i = 0; i < 3; ++i) sum[i] += base[i];
    return sum;
}

}  // namespace

void TeammateData::addCurHp(int32_t num) {
    m_serializData.m_curHp = std::clamp(m_serializData.m_curHp + num, 0, std::max(m_baseHp, 0));
}

void TeammateData::addCurPower(int32_t num) {
    m_serializData.m_curPower = std::clamp(m_serializData.m_curPower + num, 0, std::max(m_basePower, 0));
}

bool TeammateData::canUseWeapon(int32_t id) const {
    return std::find(m_weaponIdxs.begin(), m_weaponIdxs.end(), id) != m_weaponIdxs.end();
}

int32_t TeammateData::getCurUsedEquipIdx(int32_t place) const {
    return validPlace(place) ? m_serializData.m_curUsedEquip[static_cast<size_t>(place)] : -1;
}

void TeammateData::setCurUsedEquipIdx(int32_t place, int32_t idx) {
    if (m_canUseEquip && validPlace(place)) m_serializData.m_curUsedEquip[static_cast<size_t>(place)] = idx;
}

int32_t TeammateData::getCurrAtk() const {
    const int32_t idx = getCurUsedWeaponIdx();
    auto weapon = idx < 0 ? nullptr : playerMaterialManager::Intance().getMaterialById(idx);
    const auto* data = weapon ? weapon->getMaterialData<kro::Common::WeaponData>() : nullptr;
    return data ? data->m_maxAtk : 0;
}

std::array<float, 3> TeammateData::getCurrDef() const {
    return sumWorn(*this, m_baseDefences, [](const kro::Common::EquipData& d, int32_t i) {
        return static_cast<float>(d.getDefense(static_cast<kro::defense_type>(i)));
    });
}

std::array<float, 3> TeammateData::getCurEleDef() const {
    const float health = PlayerData::m_isHealth ? 1.2f : 1.0f;
    return sumWorn(*this, m_baseEleDefence,
                   [health](const kro::Common::EquipData& d, int32_t i) { return d.getKangxingDef(i) * health; });
}
