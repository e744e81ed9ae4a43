// The memory of the item records that one read of the materials file makes: the records are placed one
// after another in a few large blocks instead of one allocation each. Every record keeps the arena alive
// through the allocator its shared_ptr holds, so the blocks are freed with the last record of the read.
// Made by the materials parser for each file it reads.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kro::Common {

class MaterialDataArena {
public:
    // The allocator a record is made with (std::allocate_shared); giving memory back is left to the arena.
    template <typename T>
    class Allocator {
    public:
        using value_type = T;

        explicit Allocator(std::shared_ptr<MaterialDataArena> arena) : arena_(std::move(arena)) {}
        template <typename U>
        Allocator(const Allocator<U>& other) : arena_(other.arena()) {}

        T* allocate(size_t n) { return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T))); }
        void deallocate(T*, size_t) {}
        const std::shared_ptr<MaterialDataArena>& arena() const { return arena_; }

        template <typename U>
        bool operator==(const Allocator<U>& other) const {
            return arena_ == other.arena();
        }

    private:
        std::shared_ptr<MaterialDataArena> arena_;
    };

    // Room for `bytes` at the alignment, which is at most that of std::max_align_t.
    void* allocate(size_t bytes, size_t alignment);

private:
    static constexpr size_t kBlockBytes = 16 * 1024;

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    size_t used_ = kBlockBytes;  // of the last block
};

}  // namespace kro::Common
