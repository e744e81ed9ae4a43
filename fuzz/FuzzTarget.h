// One fuzz target: a reader of bytes that a file or a player can hand the game, run on any bytes at all.
// A target must never crash, hang or trip a sanitizer, whatever it is given; a damaged input is refused
// as the reader's own rules say. Targets register themselves with ASHVALE_FUZZ_TARGET in their own file
// below fuzz/targets/, named after the target; the registry lives for the process.
//
//   ASHVALE_FUZZ_TARGET(skeleton, {"assets/anim", "tests/data/anim"}, nullptr,
//                       [](std::span<const uint8_t> bytes) { engine::SkeletonData::parse(fuzz::text(bytes),
//                       "anim/fuzz"); })
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct FuzzTarget {
    std::string name;
    // Files and folders (all files below them) under the source root whose contents seed the target,
    // beside its own folder fuzz/corpus/<name> of regression inputs.
    std::vector<std::string> seeds;
    void (*setUp)();  // once per process, before the first input; may be null
    void (*run)(std::span<const uint8_t> bytes);

    // Every target linked into this program, in registration order.
    static std::vector<FuzzTarget>& all();
    static bool add(FuzzTarget target);
};

// The bytes as text, as a reader of a text file would get them.
inline std::string text(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A broken promise of the code under test (not a refused input): stops the run so that it is reported.
inline void check(bool promise) {
    if (!promise) std::abort();
}

}  // namespace fuzz

#define ASHVALE_FUZZ_TARGET(name, seeds, setUp, run) \
    static const bool ashvale_fuzz_registered_##name = ::fuzz::FuzzTarget::add({#name, seeds, setUp, run})
