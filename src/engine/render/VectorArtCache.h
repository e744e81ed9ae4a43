// Vector sprites drawn once at a size and kept in the user's cache folder, so that a later start takes
// the pixels from a file instead of drawing the SVG again. One file a drawing, "<key>-<w>x<h>.px", named
// by the SVG text's key (its hash with the rasteriser's version) and the size it was asked for (the
// drawing keeps the image's proportions, so it may be smaller on one side):
//
//   "AVPX"  int32 version (1)  int64 key  int32 width  int32 height  uint32 CRC-32 of the pixels
//   width x height x 4 bytes of RGBA, rows from the top (little-endian numbers)
//
// A file is used only when it is whole: the version and key it was asked for, a size within the one
// asked for and at most kMaxSide a side, its length exactly the header and the pixels, and the checksum
// right; any other is
// refused with a log line and drawn again, which writes it anew. Files are written to a temporary name
// and renamed, so a file is never seen half written; the cache holds nothing a player would miss and may
// be emptied at any time. No folder set (tests, tools): nothing is kept. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

class VectorArtCache {
public:
    static constexpr int32_t kVersion = 1;
    static constexpr int kMaxSide = 4096;

    // The folder drawings are kept in (the program sets App::cachePath()/vector-art); empty keeps none.
    static void setFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // The key of an SVG file's text: a 64-bit FNV-1a hash of it and the rasteriser's version.
    static uint64_t keyOf(std::string_view svg);

    // The kept drawing of the key asked for at that size as a new RGBA surface the caller frees; null
    // when there is none or the file was refused.
    static SDL_Surface* load(uint64_t key, int width, int height);
    // Keeps the drawing asked for at width x height (any pixel format; kept as RGBA). False when it could
    // not be written, or no folder is set.
    static bool store(uint64_t key, int width, int height, SDL_Surface& drawing);

    struct Drawing {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // A file's bytes as the drawing when it is whole and is the one asked for; else nullopt and the reason.
    static std::optional<Drawing> parse(std::span<const uint8_t> bytes, uint64_t key, int width, int height,
                                        std::string& error);
    static std::vector<uint8_t> encode(uint64_t key, int width, int height, std::span<const uint8_t> rgba);
    static std::string fileName(uint64_t key, int width, int height);
};

}  // namespace engine
