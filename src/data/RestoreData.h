// What foods (FoodData) and medicines (HerbData) share: the HP and power an item restores. Made by the
// materials parser, held by the item table for the whole process.
#pragma once

#include "data/MaterialData.h"

namespace kro::Common {

class RestoreData : public MaterialData {
public:
    float m_addPlayerHp = 0;
    float m_addPlayerPower = 0;

    // "%a" HP and "%b" power restored, as whole numbers cut toward zero.
    void replaceAttr(std::string_view written) override {
        replaceRestorePlaceholders(written, m_addPlayerHp, m_addPlayerPower);
    }
};

}  // namespace kro::Common
