// What the scene's type lookups (getComponent<T>, system<T>, transformAs<T>) cost per call: the answer
// to "is an object of this most derived type a T, and where is its T" never changes, so it is worked
// out once with dynamic_cast and kept. Each most derived type has one table, made the first time an
// object of it joins the scene and kept for the whole run; each type asked for has a slot in every
// table. Like the rest of the scene, tables are used from the main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine::detail {

class CastTable {
public:
    CastTable() = default;
    CastTable(const CastTable&) = delete;
    CastTable& operator=(const CastTable&) = delete;

    // The table of the most derived type.
    static CastTable& of(const std::type_info& type);

    // A small number for T, the same for the whole run (slots of the tables, and of the engine's
    // systems by type).
    template <typename T>
    static int32_t slotOf() {
        static const int32_t slot = newSlot();
        return slot;
    }

    // The object (whose most derived type this table is for) as a To, or null: dynamic_cast, once.
    template <typename To, typename From>
    To* cast(From* object) {
        const int32_t slot = slotOf<To>();
        int32_t offset = at(slot);
        if (offset == kUnknown) {
            To* to = dynamic_cast<To*>(object);
            offset = learn(slot, to ? static_cast<int32_t>(reinterpret_cast<const char*>(to) -
                                                           reinterpret_cast<const char*>(object))
                                    : kNone);
        }
        if (offset == kNone) return nullptr;
        return static_cast<To*>(static_cast<void*>(reinterpret_cast<char*>(object) + offset));
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNone = INT32_MIN + 1;

    static int32_t newSlot();
    int32_t at(int32_t slot) const {
        return static_cast<std::size_t>(slot) < offsets_.size() ? offsets_[static_cast<std::size_t>(slot)] : kUnknown;
    }
    int32_t learn(int32_t slot, int32_t offset);

    std::vector<int32_t> offsets_;  // by slot: where the asked type sits in the object, kNone, kUnknown
};

}  // namespace engine::detail
