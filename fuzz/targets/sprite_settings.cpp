// A sprite's side file "<path>.sprite.json" (borders, pivot, pixels per unit).
#include "FuzzTarget.h"
#include "engine/render/Sprite.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    engine::Sprite::Settings settings;
    std::string error;
    engine::Sprite::readSettings(fuzz::text(bytes), settings, error);
}

}  // namespace

ASHVALE_FUZZ_TARGET(sprite_settings, {}, nullptr, run);
