// One offer of a trader (NpcScript): the item sold with its stock, the goods one unit costs in a barter,
// the gold one unit costs, and the step by which the trade dialog changes the quantity. The trader's two
// lists share one record per offer, so a sale lowers the stock seen through both; the record lives as
// long as either list holds it. Authored in the trader's template as
// {"m_owned": {...}, "m_need": [{...}], "price": 12, "addNum": 1}; at most six kinds of goods wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "actors/npcs/MateriaPairs.h"
#include "engine/resources/FieldReaders.h"

class NpcMateria {
public:
    static constexpr size_t kMaxNeeds = 6;  // the deal panel has two rows of three need cells

    MateriaPairs m_owned;              // the item offered and its stock
    std::vector<MateriaPairs> m_need;  // the goods wanted per unit in a barter
    int32_t price = 0;                 // gold per unit
    int32_t addNum = 1;                // the quantity step, also the smallest quantity
};

// A new record from the template form; more than six needs, an item id below 0, a step below 1 or a
// negative price or amount are refused with the field's place.
void readField(const nlohmann::json& v, std::shared_ptr<NpcMateria>& out, engine::FieldContext& ctx);
