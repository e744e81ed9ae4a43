/*
 * Stores texts by appending them to one buffer and finds them by linear probing over slots that
 * refer to entries. Entries hold offsets, not pointers, so they stay right when the buffer moves.
 * Adding first makes room in the index, then looks up the slot, then appends. Entries are never
 * removed singly, so a probe can stop at the first empty slot.
 */
#include "data/MessageTable.h"

#include <functional>

namespace kro::Common {

MessageTable::MessageTable(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    for (const auto& [key, text] : entries) set(key, text);
}

size_t MessageTable::slotOf(std::string_view key, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    // Ends because makeRoom and reserve keep at least a quarter of the slots empty. The mask wraps
    // the probe to slot 0.
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const size_t at = slots_[slot];
        if (at == 0) return slot;
        const Entry& e = entries_[at - 1];
        if (e.hash == hash && keyOf(e) == key) return slot;
    }
}

size_t MessageTable::append(std::string_view text) {
    const size_t at = buffer_.size();
    buffer_.append(text);
    return at;
}

void MessageTable::makeRoom() {
    // 64 slots take 48 entries; the 49th gives 196 > 192 and doubles them to 128.
    if ((entries_.size() + 1) * 4 <= slots_.size() * 3) return;
    rehash(slots_.empty() ? 64 : slots_.size() * 2);
}

void MessageTable::reserve(size_t entries) {
    entries_.reserve(entries);
    // For 1000 entries the slots double from 64 to 2048, as 1024 would hold only 768.
    size_t slots = slots_.empty() ? 64 : slots_.size();
    while (entries * 4 > slots * 3) slots *= 2;
    if (slots != slots_.size()) rehash(slots);
}

void MessageTable::rehash(size_t slots) {
    slots_.assign(slots, 0);
    const size_t mask = slots_.size() - 1;
    // The keys are known to differ, so the stored hash and an empty slot are enough; no text is
    // compared.
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t slot = entries_[i].hash & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = i + 1;
    }
}

bool MessageTable::inside(std::string_view s) const {
    // std::less orders pointers into unrelated memory too, which a plain < does not guarantee.
    const std::less<const char*> before;
    return !s.empty() && !before(s.data(), buffer_.data()) && before(s.data(), buffer_.data() + buffer_.size());
}

bool MessageTable::add(std::string_view key, std::string_view text) {
    if (inside(key) || inside(text)) {
        // A view into the buffer would move with it as it grows: add copies.
        const std::string keyCopy(key), textCopy(text);
        return add(keyCopy, textCopy);
    }
    // Has to precede slotOf: a rehash would make the slot found stale, and an empty index cannot
    // be probed.
    makeRoom();
    const size_t hash = std::hash<std::string_view>{}(key);
    const size_t slot = slotOf(key, hash);
    if (slots_[slot] != 0) return false;
    const size_t keyAt = append(key);
    const size_t textAt = append(text);
    entries_.push_back({hash, keyAt, key.size(), textAt, text.size()});
    // The size after the push is the new entry's position + 1, as 0 marks an empty slot.
    slots_[slot] = entries_.size();
    return true;
}

void MessageTable::set(std::string_view key, std::string_view text) {
    if (add(key, text)) return;
    // The key is there: its new text goes to the end of the buffer (the old bytes stay unused).
    const size_t hash = std::hash<std::string_view>{}(key);
    Entry& e = entries_[slots_[slotOf(key, hash)] - 1];
    e.text = append(std::string(text));  // a copy: the text may be a view into the buffer that append moves
    e.textSize = text.size();
}

void MessageTable::addAll(const MessageTable& other) {
    for (const Entry& e : other.entries_) add(other.keyOf(e), other.textOf(e));
}

std::optional<std::string_view> MessageTable::find(std::string_view key) const {
    // With no slots the mask in slotOf would wrap round to the largest size_t.
    if (slots_.empty()) return std::nullopt;
    const size_t at = slots_[slotOf(key, std::hash<std::string_view>{}(key))];
    if (at == 0) return std::nullopt;
    return textOf(entries_[at - 1]);
}

void MessageTable::clear() {
    buffer_.clear();
    entries_.clear();
    slots_.clear();
}

bool MessageTable::operator==(const MessageTable& other) const {
    // With equal sizes and no key twice in a table, checking one direction is enough.
    if (size() != other.size()) return false;
    for (const Entry& e : entries_)
        if (other.find(keyOf(e)) != textOf(e)) return false;
    return true;
}

}  // namespace kro::Common
