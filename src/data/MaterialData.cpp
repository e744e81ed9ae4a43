#include "data/MaterialData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace kro::Common {

int32_t MaterialData::getProductMaterialNum(int32_t index) const {
    return entry(m_productMaterialNum, index, "m_productMaterialNum");
}

void MaterialData::replacePlaceholders(std::span<const Placeholder> placeholders) {
    size_t at = m_Describ.find('%');
    if (at == std::string::npos) return;
    std::string out;
    size_t copied = 0;
    for (; at != std::string::npos && at + 1 < m_Describ.size(); at = m_Describ.find('%', at + 1)) {
        auto p = std::find_if(placeholders.begin(), placeholders.end(),
                              [&](const Placeholder& q) { return q.letter == m_Describ[at + 1]; });
        if (p == placeholders.end()) continue;
        if (copied == 0) out.reserve(m_Describ.size() + 16);
        out.append(m_Describ, copied, at - copied);
        char number[32];
        // Below 1e15 the whole number prints as an integer, several times quicker than a double.
        auto written = std::abs(p->value) < 1e15
                           ? std::to_chars(number, number + sizeof number, static_cast<long long>(p->value))
                           : std::to_chars(number, number + sizeof number, p->value, std::chars_format::fixed, 0);
        out.append(number, written.ptr);
        copied = ++at + 1;
    }
    if (copied == 0) return;
    out.append(m_Describ, copied);
    m_Describ = std::move(out);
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

void MaterialData::replaceAttackPlaceholders(int32_t minAtk, int32_t maxAtk, const std::vector<int32_t>& kangxingAtk,
                                             std::optional<int32_t> durability) {
    // An element the file does not list attacks with 0.
    auto element = [&](Kangxing_leixing e) {
        auto i = static_cast<size_t>(e);
        return i < kangxingAtk.size() ? kangxingAtk[i] : 0;
    };
    const Placeholder placeholders[] = {{'c', double(minAtk)},
                                        {'d', double(maxAtk)},
                                        {'e', double(element(Kangxing_leixing::Kangxing_leixing_huo))},
                                        {'f', double(element(Kangxing_leixing::Kangxing_leixing_du))},
                                        {'g', double(element(Kangxing_leixing::Kangxing_leixing_dian))},
                                        {'n', double(durability.value_or(0))}};
    replacePlaceholders(std::span(placeholders).first(durability ? 6 : 5));
}

void MaterialData::replaceRestorePlaceholders(float addPlayerHp, float addPlayerPower) {
    // "+ 0.0" turns a negative zero into "0".
    auto whole = [](float v) { return std::trunc(static_cast<double>(v)) + 0.0; };
    const Placeholder placeholders[] = {{'a', whole(addPlayerHp)}, {'b', whole(addPlayerPower)}};
    replacePlaceholders(placeholders);
}

}  // namespace kro::Common
