// A boss's attack chains: each entry names attack animations separated by commas, played one after
// the other ("atk1,atk2,atk3" is a chain of three). A plain value authored on a boss's template as
// {"m_atkAnimationGroup": ["atk1,atk2", "atk3"]}; the boss keeps a list of them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/resources/FieldReaders.h"

class AttackAnimationGroupArray {
public:
    std::vector<std::string> m_atkAnimationGroup;

    bool operator==(const AttackAnimationGroupArray&) const = default;
};

// The template form; other keys and values of the wrong shape are refused with the field's place.
void readField(const nlohmann::json& v, AttackAnimationGroupArray& out, engine::FieldContext& ctx);
