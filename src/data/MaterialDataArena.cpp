#include "data/MaterialDataArena.h"

#include <algorithm>

namespace kro::Common {

void* MaterialDataArena::allocate(size_t bytes, size_t alignment) {
    size_t at = (used_ + alignment - 1) / alignment * alignment;
    if (blocks_.empty() || at + bytes > kBlockBytes) {
        // A new block; a request larger than a block gets one of its own size.
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(std::max(bytes, kBlockBytes)));
        at = 0;
    }
    used_ = at + bytes;
    return blocks_.back().get() + at;
}

}  // namespace kro::Common
