#include "engine/scene/ComponentPool.h"

#include <new>

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kLine = 64;
constexpr std::size_t kSizes = 8;  // places of 1 to 8 lines
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::align_val_t kAlign{kLine};

struct FreePlace {
    FreePlace* next;
};

// The places of one size: those freed, then the unused rest of the newest block.
struct Places {
    FreePlace* freed = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

Places g_places[kSizes];
// Every block's first line links to the block made before it, so all of them stay reachable.
void* g_lastBlock = nullptr;

std::size_t linesFor(std::size_t size) { return size == 0 ? 1 : (size + kLine - 1) / kLine; }

}  // namespace

void* ComponentPool::allocate(std::size_t size) {
    const std::size_t lines = linesFor(size);
    if (!kPooled || lines > kSizes) return ::operator new(size, kAlign);
    Places& p = g_places[lines - 1];
    if (FreePlace* f = p.freed) {
        p.freed = f->next;
        return f;
    }
    const std::size_t bytes = lines * kLine;
    if (static_cast<std::size_t>(p.end - p.next) < bytes) {
        char* block = static_cast<char*>(::operator new(kBlockBytes, kAlign));
        *reinterpret_cast<void**>(block) = g_lastBlock;
        g_lastBlock = block;
        p.next = block + kLine;
        p.end = block + kBlockBytes;
    }
    void* place = p.next;
    p.next += bytes;
    return place;
}

void ComponentPool::release(void* place, std::size_t size) noexcept {
    if (!place) return;
    const std::size_t lines = linesFor(size);
    if (!kPooled || lines > kSizes) {
        // Sized deallocation is not declared by every compiler (clang before 19 without
        // -fsized-deallocation); without it the size is only a hint the allocator can do without.
#if defined(__cpp_sized_deallocation)
        ::operator delete(place, size, kAlign);
#else
        ::operator delete(place, kAlign);
#endif
        return;
    }
    Places& p = g_places[lines - 1];
    p.freed = new (place) FreePlace{p.freed};
}

}  // namespace engine::detail
