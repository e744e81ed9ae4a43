#include "data/MaterialData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace kro::Common {

void MaterialData::newProductMaterialNum(int32_t count) {
    m_productMaterialNum.assign(static_cast<size_t>(std::max(count, 0)), 0);
}

void MaterialData::setProductMaterialNum(int32_t index, int32_t value) {
    setEntry(m_productMaterialNum, index, value, "m_productMaterialNum");
}

int32_t MaterialData::getProductMaterialNum(int32_t index) const {
    return entry(m_productMaterialNum, index, "m_productMaterialNum");
}

void MaterialData::replacePlaceholder(std::string_view placeholder, std::string_view value) {
    for (size_t at = m_Describ.find(placeholder); at != std::string::npos;
         at = m_Describ.find(placeholder, at + value.size()))
        m_Describ.replace(at, placeholder.size(), value);
}

void MaterialData::replacePlaceholder(std::string_view placeholder, int32_t value) {
    replacePlaceholder(placeholder, std::to_string(value));
}

int32_t MaterialData::entry(const std::vector<int32_t>& values, int32_t index, std::string_view array) const {
    if (index >= 0 && static_cast<size_t>(index) < values.size()) return values[static_cast<size_t>(index)];
    engine::log::error("item {}: {} has no entry {}", m_Id, array, index);
    return 0;
}

void MaterialData::setEntry(std::vector<int32_t>& values, int32_t index, int32_t value, std::string_view array) {
    if (index >= 0 && static_cast<size_t>(index) < values.size()) {
        values[static_cast<size_t>(index)] = value;
        return;
    }
    engine::log::error("item {}: {} has no entry {}", m_Id, array, index);
}

void MaterialData::replaceAttackPlaceholders(int32_t minAtk, int32_t maxAtk, const std::vector<int32_t>& kangxingAtk) {
    // An element the file does not list attacks with 0.
    auto element = [&](Kangxing_leixing e) {
        auto i = static_cast<size_t>(e);
        return i < kangxingAtk.size() ? kangxingAtk[i] : 0;
    };
    replacePlaceholder("%c", minAtk);
    replacePlaceholder("%d", maxAtk);
    replacePlaceholder("%e", element(Kangxing_leixing::Kangxing_leixing_huo));
    replacePlaceholder("%f", element(Kangxing_leixing::Kangxing_leixing_du));
    replacePlaceholder("%g", element(Kangxing_leixing::Kangxing_leixing_dian));
}

void MaterialData::replaceRestorePlaceholders(float addPlayerHp, float addPlayerPower) {
    // "+ 0.0" turns a negative zero into "0".
    auto whole = [](float v) { return fmt::format("{:.0f}", std::trunc(static_cast<double>(v)) + 0.0); };
    replacePlaceholder("%a", whole(addPlayerHp));
    replacePlaceholder("%b", whole(addPlayerPower));
}

}  // namespace kro::Common
