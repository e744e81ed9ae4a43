// The lines a monster kind says when it starts and gives up a chase, attacks, is hurt and dies, each
// set with its chance in percent. GameData::m_monsterChat owns every one (by monster name), read at
// start-up; the game only reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kro::Common {

class monsterChat {
public:
    std::string name;
    std::vector<std::string> zhuijiMsg;
    int32_t zhuijiGl = 0;
    std::vector<std::string> leaveMsg;
    int32_t leaveGl = 0;
    std::vector<std::string> attackMsg;
    int32_t attackGl = 0;
    std::vector<std::string> hurtMsg;
    int32_t hurtGl = 0;
    std::vector<std::string> diedMsg;
    int32_t diedGl = 0;
};

}  // namespace kro::Common
