#include "engine/scene/CastTable.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {

CastTable& CastTable::of(const std::type_info& type) {
    // Never freed: objects may still ask while statics are torn down at exit.
    static auto* tables = new std::unordered_map<std::type_index, std::unique_ptr<CastTable>>();
    auto& table = (*tables)[std::type_index(type)];
    if (!table) table = std::make_unique<CastTable>();
    return *table;
}

int32_t CastTable::newSlot() {
    static int32_t next = 0;
    return next++;
}

int32_t CastTable::learn(int32_t slot, int32_t offset) {
    if (static_cast<size_t>(slot) >= offsets_.size()) offsets_.resize(static_cast<size_t>(slot) + 1, kUnknown);
    offsets_[static_cast<size_t>(slot)] = offset;
    return offset;
}

}  // namespace engine::detail
