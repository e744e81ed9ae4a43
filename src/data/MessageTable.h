// The message texts of one language by key. Every key and text lives in one buffer and is found through
// an open-addressing hash index, so a table of a thousand messages costs a few allocations, not two
// strings and a tree node per message. GameData owns the game's table (the current language); the loader
// and the tests make their own. A text read from the table stays valid until the table changes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kro::Common {

class MessageTable {
public:
    MessageTable() = default;
    // Sets each entry in turn (a key given twice keeps its last text).
    MessageTable(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

    // Adds the entry when the key is new; false, with the table unchanged, when the key is already there.
    bool add(std::string_view key, std::string_view text);
    // Adds the entry or replaces the key's text.
    void set(std::string_view key, std::string_view text);
    // Adds every entry of the other table whose key is not here yet.
    void addAll(const MessageTable& other);
    // Room for that many entries in all, so that adding up to them does not grow the index again.
    void reserve(size_t entries);

    std::optional<std::string_view> find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key).has_value(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();

    // The same keys with the same texts, whatever order they were added in.
    bool operator==(const MessageTable& other) const;

private:
    struct Entry {
        size_t hash;
        size_t key, keySize;    // in buffer_
        size_t text, textSize;  // in buffer_
    };
    std::string_view keyOf(const Entry& e) const { return {buffer_.data() + e.key, e.keySize}; }
    std::string_view textOf(const Entry& e) const { return {buffer_.data() + e.text, e.textSize}; }
    // The slot that holds the key, or the empty slot where it would go; slots_ must not be empty.
    size_t slotOf(std::string_view key, size_t hash) const;
    // True when the text is a view into buffer_.
    bool inside(std::string_view s) const;
    // Appends the text to the buffer and gives where it starts.
    size_t append(std::string_view text);
    // Doubles the index when one more entry would fill it beyond three quarters.
    void makeRoom();
    // Makes the index that many slots long (a power of two) and puts every entry back into it.
    void rehash(size_t slots);

    std::string buffer_;
    std::vector<Entry> entries_;  // in the order they were added
    std::vector<size_t> slots_;   // position in entries_ + 1; 0 for an empty slot; a power of two long
};

}  // namespace kro::Common
