// A kept drawing of a vector sprite in the cache folder ("<key>-<w>x<h>.px"). It is asked for by the key
// and size its own head names (the file's name gives them in the game), so that the checks past the head
// are reached; a file that is taken must write back to the same bytes.
#include <cstring>

#include "FuzzTarget.h"
#include "engine/render/VectorArtCache.h"

namespace {

void run(std::span<const uint8_t> bytes) {
    uint64_t key = 0;
    int32_t width = 1, height = 1;
    if (bytes.size() >= 24) {
        std::memcpy(&key, bytes.data() + 8, sizeof key);
        std::memcpy(&width, bytes.data() + 16, sizeof width);
        std::memcpy(&height, bytes.data() + 20, sizeof height);
    }
    std::string error;
    auto drawing = engine::VectorArtCache::parse(bytes, key, width, height, error);
    fuzz::check(drawing.has_value() == error.empty());
    if (drawing) {
        const auto again = engine::VectorArtCache::encode(key, drawing->width, drawing->height, drawing->rgba);
        fuzz::check(again.size() == bytes.size() && std::equal(again.begin(), again.end(), bytes.begin()));
    }
}

}  // namespace

ASHVALE_FUZZ_TARGET(vector_art, {}, nullptr, run);
