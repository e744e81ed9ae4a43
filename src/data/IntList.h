// A short list of whole numbers kept inside its owner: the item records' recipes, element attacks and effect
// chances and the cinema messages' next frames and reputation gates have a handful of entries, so up to
// kInline of them need no allocation of their own; a longer list moves to the heap, with no limit on its
// length. A value type, owned by the record that holds it; it offers the part of std::vector's interface
// the game uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace kro::Common {

class IntList {
public:
    using value_type = int32_t;
    using iterator = int32_t*;
    using const_iterator = const int32_t*;

    static constexpr size_t kInline = 6;

    IntList() = default;
    IntList(std::initializer_list<int32_t> values) { append(values.begin(), values.size()); }
    IntList(const IntList& other) { append(other.data(), other.size()); }
    IntList(IntList&& other) noexcept;
    IntList& operator=(const IntList& other);
    IntList& operator=(IntList&& other) noexcept;
    IntList& operator=(std::initializer_list<int32_t> values);
    ~IntList() { release(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    int32_t* data() { return onHeap() ? heap_ : inline_; }
    const int32_t* data() const { return onHeap() ? heap_ : inline_; }
    int32_t* begin() { return data(); }
    int32_t* end() { return data() + size_; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + size_; }
    int32_t& operator[](size_t i) { return data()[i]; }
    int32_t operator[](size_t i) const { return data()[i]; }
    operator std::span<const int32_t>() const { return {data(), size_}; }

    void push_back(int32_t value) {
        if (size_ == capacity_) grow(size_ + 1);
        data()[size_++] = value;
    }
    // count entries of the value in place of the list.
    void assign(size_t count, int32_t value);
    void clear() { size_ = 0; }

    friend bool operator==(const IntList& a, const IntList& b);

private:
    bool onHeap() const { return capacity_ > kInline; }
    // Room for at least `needed` entries, keeping the ones there.
    void grow(size_t needed);
    void append(const int32_t* values, size_t count);
    // Takes the other's entries (its block, when it has one) and leaves it empty; this list has no block.
    void take(IntList& other);
    // Frees the block, if any; the entries are then undefined until size_ is set.
    void release();

    size_t size_ = 0;
    size_t capacity_ = kInline;
    union {
        int32_t inline_[kInline];
        int32_t* heap_;
    };
};

}  // namespace kro::Common
