// One side of a trader's offer: an item definition and an amount. On the offered side the amount is the
// stock left and m_willRemve drops the offer once it is sold out; on the wanted side it is the amount
// asked for each unit bought. A plain value authored in a trader's template as
// {"m_MateriaIdx": 9, "m_MateriaNum": 20, "m_willRemve": false}.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/resources/FieldReaders.h"

class MateriaPairs {
public:
    int32_t m_MateriaIdx = -1;  // item definition id
    float m_MateriaNum = 0;     // the stock (offered side) or the amount per unit (wanted side)
    bool m_willRemve = false;   // offered side: the offer goes when it is sold out

    bool operator==(const MateriaPairs&) const = default;
};

// The template form; other keys and values of the wrong shape are refused with the field's place.
void readField(const nlohmann::json& v, MateriaPairs& out, engine::FieldContext& ctx);
