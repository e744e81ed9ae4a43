/*
 * Empties the loaded tables and looks up texts in m_msg by a fixed key, a key string, or a task's
 * id and field. The lookups return copies, so a text stays valid after clearTables. For a missing
 * key getMsgBykeyStr gives the key itself, the other two an empty string.
 */
#include "data/GameData.h"

#include <algorithm>
#include <array>

namespace kro::Common {

void GameData::clearTables() {
    m_msg.clear();
    m_materialData.clear();
    m_shopItemData.clear();
    m_taskData.clear();
    m_mapDesData.clear();
    m_cinemaData.clear();
    m_monsterChat.clear();
    m_controlBnechData = {};
}

const std::array<const std::string*, 10>& GameData::eventNames() {
    static const std::array<const std::string*, 10> names = {
        &BROADCAST_DistanceEvent, &BROADCAST_taskChanged,  &BROADCAST_PlayerDataChanged, &BROADCAST_UIMessage,
        &BROADCAST_MapOpen,       &BROADCAST_AttackEvent,  &BROADCAST_addDialg,          &BROADCAST_BuyEvent,
        &BROADCAST_CameraShake,   &BROADCAST_BagSlotChange};
    return names;
}

std::string GameData::getMsgByKey(TextKey::TextKey_Idx key) {
    return std::string(m_msg.find(TextKey::name(key)).value_or(std::string_view()));
}

std::string GameData::getMsgBykeyStr(std::string_view key) {
    if (key.empty()) return {};
    return std::string(m_msg.find(key).value_or(key));
}

// Task keys are offset by 1000: task 5 with the field "name" looks up "key_1005_name".
std::string GameData::getMsgByTaskStr(int32_t taskId, std::string_view fieldName) {
    const std::string key = "key_" + std::to_string(taskId + 1000) + "_" + std::string(fieldName);
    return std::string(m_msg.find(key).value_or(std::string_view()));
}

// True for "key_1005"; "key_1005_name" is refused for its second underscore, and "key_10a" for its
// letter. One leading sign is allowed.
bool GameData::isExportKey(std::string_view text) {
    if (text.find("key_") == std::string_view::npos) return false;
    if (std::count(text.begin(), text.end(), '_') != 1) return false;
    std::string_view number = text.substr(text.find('_') + 1);
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) number.remove_prefix(1);
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kro::Common
