#include "data/MaterialData.h"

#include <algorithm>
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
    // One pass, straight into the description: the numbers are seldom longer than their placeholders by
    // more than the room left here, and a text that needs more grows once more.
    constexpr size_t kRoomForNumbers = 16;
    m_Describ.clear();
    size_t copied = 0;
    NumberRoom room;
    for (size_t at = written.find('%'); at != std::string_view::npos; at = written.find('%', at + 1)) {
        if (at + 1 == written.size()) break;
        auto p = std::find_if(placeholders.begin(), placeholders.end(),
                              [&](const Placeholder& q) { return q.letter == written[at + 1]; });
        if (p == placeholders.end()) continue;
        if (copied == 0) m_Describ.reserve(written.size() + kRoomForNumbers);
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
