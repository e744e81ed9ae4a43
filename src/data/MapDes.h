// The description of one map for the world and mini maps: its monsters with their attack, defence and
// drops, its goods and its traders. GameData::m_mapDesData owns every one (by running index in file
// order), read at start-up; the game only reads them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kro::Common {

class MapDes {
public:
    std::string name;  // the loaded map object it describes: the template name followed by "(Clone)"
    std::vector<std::string> monsterName;  // message keys of the map's monsters
    int32_t refreshTime = 0;
    std::vector<int32_t> monsterId;
    std::vector<int32_t> monsterAtk;
    std::vector<int32_t> monsterDef;
    std::vector<int32_t> foodId;  // item ids the map yields
    std::map<int32_t, std::vector<int32_t>> MonsterfoodId;  // drops by the monster's position
    std::vector<std::string> monsterIcon;  // picture names of the monsters
    std::string mapName;                   // message key of the map's shown name
    std::vector<std::string> m_shopName;   // message keys of the map's traders
    std::vector<std::vector<int32_t>> m_shopIdex;  // item ids each trader sells
};

}  // namespace kro::Common
