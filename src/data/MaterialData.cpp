#include "data/MaterialData.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace kro::Common {

int32_t MaterialData::getProductMaterialNum(int32_t index) const {
    return entry(m_productMaterialNum, index, "m_productMaterialNum");
}

namespace {

// Room for any whole double written out: up to 309 digits and a sign.
using NumberRoom = std::array<char, 320>;

std::string_view wholeNumber(double value, NumberRoom& room) {
    char* const first = room.data();
    char* const last = first + room.size();
    // Below 1e15 the whole number prints as an integer, several times quicker than a double.
    auto written = std::abs(value) < 1e15 ? std::to_chars(first, last, static_cast<long long>(value))
                                          : std::to_chars(first, last, value, std::chars_format::fixed, 0);
    return {first, written.ptr};
}

}  // namespace

void MaterialData::replacePlaceholders(std::string_view written, std::span<const Placeholder> placeholders) {
    // The placeholder that the '%' at `at` opens, if it is one of the list.
    auto opened = [&](size_t at) -> const Placeholder* {
        if (at + 1 >= written.size()) return nullptr;
        for (const Placeholder& p : placeholders)
            if (p.letter == written[at + 1]) return &p;
        return nullptr;
    };
    NumberRoom room;
    size_t size = written.size();
    for (size_t at = written.find('%'); at != std::string_view::npos; at = written.find('%', at + 1))
        if (const Placeholder* p = opened(at)) size = size - 2 + wholeNumber(p->value, room).size();
    m_Describ.clear();
    m_Describ.reserve(size);
    size_t copied = 0;
    for (size_t at = written.find('%'); at != std::string_view::npos; at = written.find('%', at + 1)) {
        const Placeholder* p = opened(at);
        if (!p) continue;
        m_Describ.append(written.substr(copied, at - copied));
        m_Describ.append(wholeNumber(p->value, room));
        copied = ++at + 1;
    }
    m_Describ.append(written.substr(copied));
}

int32_t MaterialData::entry(const IntList& values, int32_t index, std::string_view array) const {
    if (index >= 0 && static_cast<size_t>(index) < values.size()) return values[static_cast<size_t>(index)];
    engine::log::error("item {}: {} has no entry {}", m_Id, array, index);
    return 0;
}

void MaterialData::setEntry(IntList& values, int32_t index, int32_t value, std::string_view array) {
    if (index >= 0 && static_cast<size_t>(index) < values.size()) {
        values[static_cast<size_t>(index)] = value;
        return;
    }
    engine::log::error("item {}: {} has no entry {}", m_Id, array, index);
}

void MaterialData::replaceAttackPlaceholders(std::string_view written, int32_t minAtk, int32_t maxAtk,
                                             const IntList& kangxingAtk, std::optional<int32_t> durability) {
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
    replacePlaceholders(written, std::span(placeholders).first(durability ? 6 : 5));
}

void MaterialData::replaceRestorePlaceholders(std::string_view written, float addPlayerHp, float addPlayerPower) {
    // "+ 0.0" turns a negative zero into "0".
    auto whole = [](float v) { return std::trunc(static_cast<double>(v)) + 0.0; };
    const Placeholder placeholders[] = {{'a', whole(addPlayerHp)}, {'b', whole(addPlayerPower)}};
    replacePlaceholders(written, placeholders);
}

}  // namespace kro::Common
