// The game's static data: the ten bus event names, every message text in the current language, and the
// tables of definitions the start-up loader fills once per process. After loading the tables are
// read-only (the cinema and task editors reload theirs when they close). Callers read records by key
// and test for the key first where it may be missing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/CinemaData.h"
#include "data/ControlBenchData.h"
#include "data/MapDes.h"
#include "data/MaterialData.h"
#include "data/MessageTable.h"
#include "data/ShopItem.h"
#include "data/TaskData.h"
#include "data/TextKey.h"
#include "data/monsterChat.h"

namespace kro::Common {

class GameData {
public:
    static inline const std::string BROADCAST_DistanceEvent = "DistanceEvent";
    static inline const std::string BROADCAST_taskChanged = "TaskChanged";
    static inline const std::string BROADCAST_PlayerDataChanged = "PlayerDataChanged";
    static inline const std::string BROADCAST_UIMessage = "BROADCAST_UIMessage";
    static inline const std::string BROADCAST_MapOpen = "BROADCAST_MapOpen";
    static inline const std::string BROADCAST_AttackEvent = "BROADCAST_AttackEvent";
    static inline const std::string BROADCAST_addDialg = "BROADCAST_addDialg";
    static inline const std::string BROADCAST_BuyEvent = "BROADCAST_ButEvent";
    static inline const std::string BROADCAST_CameraShake = "BROADCAST_CameraShake";
    static inline const std::string BROADCAST_BagSlotChange = "BROADCAST_BagSlotChange";

    static inline MessageTable m_msg;                                               // key to text, current language
    static inline std::map<int32_t, std::shared_ptr<MaterialData>> m_materialData;  // by definition id
    static inline std::map<int32_t, ShopItem> m_shopItemData;                       // by shop id
    static inline std::map<int32_t, TaskData> m_taskData;                           // by task id
    static inline std::map<int32_t, MapDes> m_mapDesData;                           // by running index in file order
    static inline std::map<int32_t, CinemaData> m_cinemaData;                       // by cinema id
    static inline std::map<std::string, monsterChat, std::less<>> m_monsterChat;    // by monster name
    static inline ControlBenchData m_controlBnechData;
    // The task of that id in m_taskData, or null.
    static const TaskData* taskOf(int32_t id) {
        auto it = m_taskData.find(id);
        return it == m_taskData.end() ? nullptr : &it->second;
    }

    // The ten event names in the order the start-up loader registers them on the bus.
    // Empties every table, as before the start-up load (tests and benchmarks load more than once).
    static void clearTables();

    static const std::array<const std::string*, 10>& eventNames();

    // The text whose key is the member's name; empty when there is none.
    static std::string getMsgByKey(TextKey::TextKey_Idx key);
    // The text of the key; the key itself when there is none (literal texts pass through); empty for
    // an empty key.
    static std::string getMsgBykeyStr(std::string_view key);
    // The text of the key "key_<task id + 1000>_<field name>"; empty when there is none.
    static std::string getMsgByTaskStr(int32_t taskId, std::string_view fieldName);
    // True when the text holds "key_", splits at '_' into exactly two pieces, and the second is an
    // optional sign followed by digits only (possibly none).
    static bool isExportKey(std::string_view text);
};

}  // namespace kro::Common
