// Text layout of any text a player or a file can bring on screen: colour tags, line breaks, wrapping.
// The first two bytes choose the size, the wrapping width and whether tags count.
#include "FuzzTarget.h"
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2) return;
    const int size = 6 + bytes[0] % 60;
    const float wrap = bytes[1] < 64 ? 0.0f : static_cast<float>(bytes[1]) * 2 - 100;
    const bool rich = bytes[0] & 0x80;
    const std::string text = fuzz::text(bytes.subspan(2));
    engine::TextLayout::build(text, size, wrap, rich, engine::Color::white());
    engine::stripColorTags(text);
}

}  // namespace

ASHVALE_FUZZ_TARGET(
    text_layout, {}, [] { engine::log::setConsoleEnabled(false); }, run);
