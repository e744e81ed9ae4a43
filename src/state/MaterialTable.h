// A table of item instances by instance index, in insertion order (the order decides which stack of a
// definition comes first and the order of saved entries). The key of an entry is always its instance's
// m_idx. Held by value by playerMaterialManager (the store) and BagData (normal and task goods).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/MaterialBase.h"

class MaterialTable {
public:
    using Entries = std::vector<std::shared_ptr<MaterialBase>>;

    // The instance with the index, or null.
    std::shared_ptr<MaterialBase> find(int32_t idx) const;
    // The first instance of the definition, or null.
    std::shared_ptr<MaterialBase> firstOf(int32_t matIdx) const;
    // Every instance of the definition, in table order.
    Entries allOf(int32_t matIdx) const;
    // True when the table holds this very object.
    bool holds(const MaterialBase& mb) const;
    // Appends under mb's index; refused (false) when null or when the index is already taken.
    bool add(std::shared_ptr<MaterialBase> mb);
    // Removes the entry of the index; false when there is none.
    bool remove(int32_t idx);
    void clear() { m_entries.clear(); }

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    Entries::const_iterator begin() const { return m_entries.begin(); }
    Entries::const_iterator end() const { return m_entries.end(); }

    // The same instances in the same order.
    bool operator==(const MaterialTable&) const = default;

private:
    Entries m_entries;
};
