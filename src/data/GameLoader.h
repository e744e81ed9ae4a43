// The one-time start-up loader of the game's static data: it fixes the language, makes the clock object,
// registers the bus events, sets the paths and fills every table of GameData from the text assets, the
// task table and the workbench data. Static, no state of its own beyond Global::m_initRes: the parsers
// fill the tables they are handed, by adding.
//
// Content errors (a missing attribute, a malformed number, a key already read) are reported with one
// error line naming the file and the entry; the entry is left out (a key read twice keeps the first) and
// loading goes on. A missing asset leaves its table as it was.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CinemaData.h"
#include "data/ControlBenchData.h"
#include "data/MapDes.h"
#include "data/MaterialData.h"
#include "data/MessageTable.h"
#include "data/ShopItem.h"
#include "data/TaskData.h"
#include "data/monsterChat.h"
#include "data/res_Location.h"

namespace kro::Common {

class GameLoader {
public:
    using MsgMap = MessageTable;

    // The whole start-up load, once per process: a second call does nothing.
    static void initData();

    // Adds every message of the message file at the resource path, in the language's "content_" attribute.
    static void ParserMsg(MsgMap& map, std::string_view path, res_Location language);
    // Appends three maps (en, cht, ch) with every message of the file; a missing language attribute
    // gives an empty text.
    static void ParserAllLanguageMsg(std::vector<MsgMap>& maps, std::string_view path);
    // Adds the item definitions of the materials file at the resource path to the table, by definition
    // id. A missing file changes nothing; a file that is not XML is refused whole with an error line; an
    // item with a missing or malformed attribute, or whose id is already in the table, is left out with an
    // error line naming the file, the item and the attribute.
    static void ParserMaterials(std::map<int32_t, std::shared_ptr<MaterialData>>& map, std::string_view path);
    // The cinemas of the current language ("xmlData/cinema" for Chinese, else "xmlData/cinema_en"). A
    // cinema with an error anywhere in it is left out whole.
    static void ParserCinema(std::map<int32_t, CinemaData>& map);
    // The shop entries ("xmlData/ShopItem" for res_Location_ch, else "xmlData/ShopItem_en").
    static void ParserShopItem(std::map<int32_t, ShopItem>& map);
    // The map descriptions ("xmlData/mapdes", every language), by the entry's position in the file.
    static void ParserMapMsg(std::map<int32_t, MapDes>& map);
    // The monster chat lines ("xmlData/chatMsg" for Chinese, else "xmlData/chatMsg_en"), by name.
    static void ParserMonsterChatMsg(std::map<std::string, monsterChat, std::less<>>& map);
    // Replaces the table by the task table Global::StreamingAssetsPath + "data/td.dt", read straight from
    // the file. A missing or damaged file leaves the table empty, with an error line.
    static void loadTaskData(std::map<int32_t, TaskData>& table);
    // Replaces the workbench data by the data asset at the resource path ("ControlBenchData"). A missing
    // asset changes nothing; a damaged one is refused whole with an error line naming the bench, the level
    // and the field.
    static void loadControlBenchData(ControlBenchData& data, std::string_view path);
};

}  // namespace kro::Common
