// Where components live in memory. A frame calls the per-frame steps in the order the components were
// made, so components of one size are carved one after another out of large blocks, each at the start of
// a cache line: a behaviour of up to 64 bytes fills one line, and a frame walks memory in order instead of
// hopping between the objects, transforms and handles made in between. Freed places are reused, last
// freed first; blocks are kept for the whole run. Used by Component's own operator new and delete, from
// the main thread only, like the rest of the scene. Components larger than the pool's biggest place,
// and every component in a build with the address sanitizer (so that its checks still see them), come
// from the general allocator, on a line of their own all the same.
#pragma once

#include <cstddef>

namespace engine::detail {

class ComponentPool {
public:
    static void* allocate(std::size_t size);
    // size: what allocate was asked for.
    static void release(void* place, std::size_t size) noexcept;
};

}  // namespace engine::detail
