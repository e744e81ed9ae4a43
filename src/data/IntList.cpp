/*
 * Manages storage that stays in the list's own array until it outgrows it. capacity_ alone tells
 * which union member is in use, so heap_ and capacity_ have to change together. Copying reuses the
 * room already there; moving takes over the block.
 */
#include "data/IntList.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kro::Common {

IntList::IntList(IntList&& other) noexcept { take(other); }

IntList& IntList::operator=(const IntList& other) {
    if (this != &other) {
        clear();
        append(other.data(), other.size());
    }
    return *this;
}

IntList& IntList::operator=(IntList&& other) noexcept {
    if (this != &other) {
        // take overwrites heap_ without freeing it, so the old block has to go first.
        release();
        take(other);
    }
    return *this;
}

IntList& IntList::operator=(std::initializer_list<int32_t> values) {
    clear();
    append(values.begin(), values.size());
    return *this;
}

void IntList::assign(size_t count, int32_t value) {
    clear();
    if (count > capacity_) grow(count);
    std::fill_n(data(), count, value);
    size_ = count;
}

bool operator==(const IntList& a, const IntList& b) { return std::ranges::equal(a, b); }

void IntList::grow(size_t needed) {
    // The seventh push_back on an inline list needs 7 and gets 12.
    const size_t capacity = std::max(needed, capacity_ * 2);
    int32_t* heap = std::allocator<int32_t>().allocate(capacity);
    if (size_ > 0) std::memcpy(heap, data(), size_ * sizeof(int32_t));
    // Comes after the copy and before capacity_ changes, because deallocate needs the old block's
    // size.
    release();
    heap_ = heap;
    capacity_ = capacity;
}

void IntList::append(const int32_t* values, size_t count) {
    if (count == 0) return;
    if (size_ + count > capacity_) grow(size_ + count);
    std::memcpy(data() + size_, values, count * sizeof(int32_t));
    size_ += count;
}

void IntList::take(IntList& other) {
    // An inline list is copied (it has at most kInline entries); a heap one hands its block over.
    if (other.onHeap()) {
        heap_ = other.heap_;
        capacity_ = other.capacity_;
        // Back to inline, so the other list's destructor does not free the block handed over.
        other.capacity_ = kInline;
    } else {
        std::memcpy(inline_, other.inline_, other.size_ * sizeof(int32_t));
    }
    size_ = other.size_;
    other.size_ = 0;
}

void IntList::release() {
    if (onHeap()) std::allocator<int32_t>().deallocate(heap_, capacity_);
    capacity_ = kInline;
}

}  // namespace kro::Common
