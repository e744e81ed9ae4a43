/*
 * Works out the damage of a hit and reads attack records from template JSON. Physical damage is
 * reduced by defences weighted by attack kind, while each element is reduced by its own
 * resistance. The calculation returns a separate result, so one record can be used against target
 * after target.
 */
#include "actors/combat/AttackAttribute.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Weights of the normal, light and heavy defence by attack kind (normal 0 to bullet 4).
constexpr std::array<std::array<float, 3>, 5> kArmourWeights{{
    {1.0f, 1.25f, 1.5f},  // normal
    {0.8f, 0.67f, 1.5f},  // cutting
    {0.67f, 1.5f, 1.0f},  // blunt
    {0.8f, 1.0f, 1.5f},   // arrow
    {0.67f, 1.0f, 1.0f},  // bullet
}};

constexpr float kArmourHalf = 80;      // armour that halves the physical damage
constexpr float kResistanceHalf = 50;  // resistance points that halve an element's damage

float armour(kro::attack_type kind, const std::array<float, 3>& defence) {
    // A kind outside the table gives armour 0, which makes the physical factor 80 / 80 and lets
    // the full base damage through.
    const auto k = static_cast<int32_t>(kind);
    if (k < 0 || k >= static_cast<int32_t>(kArmourWeights.size())) return 0;
    const auto& w = kArmourWeights[static_cast<size_t>(k)];
    float a = 0;
    // Skipping negative defences keeps the sum at 0 or more, so the divisor in calculateDamage is
    // at least 80.
    for (size_t i = 0; i < 3; ++i)
        if (defence[i] > 0) a += w[i] * defence[i];
    return a;
}

}  // namespace

void AttackAttribute::setDamage(kro::Kangxing_leixing type, float value) {
    const auto i = static_cast<int32_t>(type);
    if (i < 0 || i >= static_cast<int32_t>(m_ElementDamage.size())) {
        engine::log::error("setDamage: no element {}", i);
        return;
    }
    m_ElementDamage[static_cast<size_t>(i)] = value;
}

AttackAttribute::Damage AttackAttribute::calculateDamage(const std::array<float, 3>& defence,
                                                         const std::array<float, 3>& eleDef) const {
    Damage out;
    // An arrow of base 12 against a normal defence of 20 meets armour 0.8 x 20 = 16 and does 80 /
    // 96 x 12 = 10.
    out.values[0] = kArmourHalf / (armour(m_AttackType, defence) + kArmourHalf) * m_BaseDamage;
    for (size_t i = 0; i < m_ElementDamage.size(); ++i) {
        const float d = m_ElementDamage[i];
        // Damage 10 against resistance 25 comes to 10 x 50 / 75, about 6.67. Testing for
        // resistance above 0 also keeps the divisor from reaching 0 at -50.
        out.values[i + 1] = d > 0 && eleDef[i] > 0 ? d * (kResistanceHalf / (eleDef[i] + kResistanceHalf)) : d;
    }
    return out;
}

void readField(const nlohmann::json& v, AttackAttribute& out, engine::FieldContext& ctx) {
    if (!v.is_object()) ctx.fail("expected an attack record {\"m_BaseDamage\": ..., \"m_AttackType\": ...}");
    AttackAttribute a;
    for (const auto& [key, value] : v.items()) {
        if (key == "m_BaseDamage") {
            readField(value, a.m_BaseDamage, ctx);
        } else if (key == "m_AttackType") {
            readField(value, a.m_AttackType, ctx);
        } else if (key == "m_ElementDamage") {
            std::vector<float> elements;
            readField(value, elements, ctx);
            // The length is checked before the copy, which writes as many values as were read into
            // a fixed array of three.
            if (elements.size() != a.m_ElementDamage.size())
                ctx.fail("m_ElementDamage needs fire, poison and electric");
            std::copy(elements.begin(), elements.end(), a.m_ElementDamage.begin());
        } else {
            ctx.fail("an attack record has no '" + key + "'");
        }
    }
    out = a;
}
