/*
 * Trades the drawing of an SVG for the reading of a file. A caller makes a key with keyOf, asks
 * load for a surface and, when that gives null, draws the image and hands it to store under the
 * same key and requested size. store packs the pixels through encode, and load checks them through
 * parse, so those two must agree on the layout byte for byte. All of it hangs on one shared folder
 * path: until setFolder gives one, load finds nothing and store refuses.
 */
#include "engine/render/VectorArtCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/BinaryIO.h"
#include "engine/io/Checksum.h"
#include "engine/io/Files.h"

namespace engine {

namespace {
constexpr char kMagic[4] = {'A', 'V', 'P', 'X'};
// Magic, version, key, width, height and checksum: 28 bytes before the first pixel. The sum has to
// follow what encode writes, since parse takes the pixels from this offset.
constexpr size_t kHeader = 4 + 4 + 8 + 4 + 4 + 4;

// Built at the first call, so it can be used at any point of start-up. It begins empty, which
// keeps load and store switched off.
std::filesystem::path& folderSetting() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void VectorArtCache::setFolder(std::filesystem::path folder) { folderSetting() = std::move(folder); }
const std::filesystem::path& VectorArtCache::folder() { return folderSetting(); }

// Each byte is xored in before the multiplication, and the product wraps modulo 2^64 by design.
// Changing the order or the constants changes every key, so files kept earlier would no longer be
// found. An empty text still gets a key, from the four version bytes alone.
uint64_t VectorArtCache::keyOf(std::string_view svg) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&](unsigned char b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    // What draws the pixels is part of the key: another rasteriser may draw them otherwise.
    for (int v : {SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL, int{kVersion}})
        mix(static_cast<unsigned char>(v));
    for (char c : svg) mix(static_cast<unsigned char>(c));
    return h;
}

// The key is padded to 16 hex digits: key 0x2a at 64x32 gives "000000000000002a-64x32.px". Even
// two ints of 11 characters make 43 in all, well within the buffer.
std::string VectorArtCache::fileName(uint64_t key, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(key), width, height);
    return name;
}

// Takes rows packed without padding, width x 4 bytes each. A 2x3 drawing gives 28 + 24 = 52 bytes.
std::vector<uint8_t> VectorArtCache::encode(uint64_t key, int width, int height, std::span<const uint8_t> rgba) {
    BinaryWriter w;
    w.writeBytes({reinterpret_cast<const uint8_t*>(kMagic), sizeof kMagic});
    w.writeInt32(kVersion);
    // The cast keeps the bit pattern, and parse casts back before comparing, so keys with the top
    // bit set survive the trip.
    w.writeInt64(static_cast<int64_t>(key));
    w.writeInt32(width);
    w.writeInt32(height);
    w.writeInt32(static_cast<int32_t>(Checksum::crc32(rgba)));
    w.writeBytes(rgba);
    return w.take();
}

// The cheap header checks come first and the checksum over the pixels last. On failure `error`
// holds the reason; on success it is left as it was.
std::optional<VectorArtCache::Drawing> VectorArtCache::parse(std::span<const uint8_t> bytes, uint64_t key, int width,
                                                             int height, std::string& error) {
    // This limit also bounds the sizes read from the file below: at most 4096 x 4096 x 4 bytes, 64
    // MiB, so the product cannot overflow.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "no drawing is kept at that size";
        return std::nullopt;
    }
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a kept drawing";
        return std::nullopt;
    }
    try {
        BinaryReader r(bytes.subspan(sizeof kMagic));
        if (const int32_t v = r.readInt32(); v != kVersion) {
            error = "version " + std::to_string(v) + ", not " + std::to_string(kVersion);
            return std::nullopt;
        }
        if (static_cast<uint64_t>(r.readInt64()) != key) {
            error = "the drawing of another image";
            return std::nullopt;
        }
        const int32_t w = r.readInt32(), h = r.readInt32();
        // Smaller than asked is accepted, because a drawing keeps its proportions: asked for at
        // 200x200, an image may be kept as 200x120. Larger on either side is refused.
        if (w <= 0 || h <= 0 || w > width || h > height) {
            error = "drawn at another size";
            return std::nullopt;
        }
        const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        const auto crc = static_cast<uint32_t>(r.readInt32());
        // The count must match exactly before the checksum is taken, so the span below covers the
        // pixels and nothing else.
        if (r.remaining() != pixels) {
            error = "the pixels are cut short or run on";
            return std::nullopt;
        }
        const std::span<const uint8_t> rgba = bytes.subspan(kHeader);
        if (Checksum::crc32(rgba) != crc) {
            error = "the checksum does not match";
            return std::nullopt;
        }
        return Drawing{w, h, std::vector<uint8_t>(rgba.begin(), rgba.end())};
    } catch (const ReadError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Gives a surface of the size found in the file, which may be smaller than the one asked for;
// callers should read its w and h.
SDL_Surface* VectorArtCache::load(uint64_t key, int width, int height) {
    if (folder().empty() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const auto file = folder() / fileName(key, width, height);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return nullptr;  // not drawn yet
    // Looked at before reading, so that an overlong file is never taken into memory. Only the
    // upper bound can be known here, as the true size stands in the header; parse checks the exact
    // length.
    if (size > kHeader + static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * 4) {
        log::warn("the kept drawing {} is refused and drawn again: it is too long", file.string());
        return nullptr;
    }
    auto bytes = files::readBytes(file);
    if (!bytes) return nullptr;
    std::string error;
    auto drawing = parse(*bytes, key, width, height, error);
    if (!drawing) {
        log::warn("the kept drawing {} is refused and drawn again: {}", file.string(), error);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, drawing->width, drawing->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const size_t row = static_cast<size_t>(drawing->width) * 4;
    // Copied row by row because a surface's pitch may be larger than width x 4, while the kept
    // rows are packed.
    for (int y = 0; y < drawing->height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    drawing->rgba.data() + static_cast<size_t>(y) * row, row);
    return s;
}

// `width` and `height` are the size asked for and go into the file name; the drawing's own size
// goes into the header. Naming the file by the drawn size would hide it from load, which knows
// only the size asked for.
bool VectorArtCache::store(uint64_t key, int width, int height, SDL_Surface& drawing) {
    if (folder().empty() || drawing.w <= 0 || drawing.h <= 0 || drawing.w > width || drawing.h > height ||
        width > kMaxSide || height > kMaxSide)
        return false;
    // The conversion makes a new surface, so the caller's drawing stays untouched and stays the
    // caller's to free.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&drawing, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * row,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
    // Taken before the surface is freed, as encode needs them afterwards.
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    if (!files::ensureFolder(folder())) return false;
    const std::vector<uint8_t> bytes = encode(key, w, h, pixels);
    // Written beside under a name of this process's own, then renamed: a reader sees a whole file or none.
    // A cache is not flushed to the disk; a file cut short by a crash is refused by its length or checksum.
    static unsigned serial = 0;
    const auto file = folder() / fileName(key, width, height);
    // The temporary file lies in the same folder, so the rename stays within one file system. The
    // serial keeps names apart between calls of one process, the process id between processes.
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    // Noted before the clean-up, since remove overwrites `ec` with its own outcome.
    const bool renamed = !ec;
    if (!renamed) std::filesystem::remove(temp, ec);
    return renamed;
}

}  // namespace engine
