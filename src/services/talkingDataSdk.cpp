/*
 * Turns game events into calls on one analytics SDK object, which is created with the component
 * and started later from the settings. The event methods build an event id and parameters and hand
 * them to sendEvent, while the purchase methods call the SDK directly. Some events put the detail
 * into the id, others keep one id and put the detail into a parameter key, so the strings here
 * decide how the reports are grouped.
 */
#include "services/talkingDataSdk.h"

#include <algorithm>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"

const kro::LayerTypes types(kro::Layer::core,
                            [](engine::ComponentRegistry& reg) { reg.add<talkingDataSdk>("talkingDataSdk"); });

namespace {

// std::string and std::string_view have no common operator+, so views are copied into strings
// before they are joined.
std::string text(std::string_view s) { return std::string(s); }

}  // namespace

talkingDataSdk::talkingDataSdk() : m_sdk(platform::AnalyticsSdk::create()) {}

// The length is tested first, so an empty or missing setting fails at once; a lower-case "a" fails
// as well.
bool talkingDataSdk::isAppId(std::string_view id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

// A component that awakes later takes over the shared reference.
void talkingDataSdk::awake() { instance.reset(this); }

void talkingDataSdk::start() {
    auto& settings = engine::Settings::instance();
    std::string appId = settings.getString(kAppIdKey);
    // Leaving here keeps account null, so users of account must test it. The game itself goes on
    // without analytics.
    if (!isAppId(appId)) {
        engine::log::warn(
            "analytics not started: the setting '{}' must hold the app id, 32 upper-case "
            "hexadecimal digits",
            kAppIdKey);
        return;
    }
    m_sdk->start(appId, settings.getString(kChannelKey, kDefaultChannel));
    // The account is keyed by the device id, so it stands for a device and not for a player's
    // login.
    account = m_sdk->setAccount(m_sdk->deviceId());
    // The game server field carries the app version.
    if (account) account->setGameServer(engine::App::version());
}

void talkingDataSdk::onDestroy() {
    m_sdk->end();
    engine::log::info("onDestroy");
}

void talkingDataSdk::sendEvent(const std::string& eventId, platform::AnalyticsSdk::Params params) {
    m_sdk->onEvent(eventId, params);
}

std::string talkingDataSdk::taskEvent(std::string_view head, std::string_view name, int32_t taskInt) {
    // With the name "A" and task 3 the id ends in "A_3", so every task gets an event id of its
    // own. The heads passed in are part of that id: rewording one starts a new event in the
    // reports.
    return text(head) + text(name) + "_" + std::to_string(taskInt);
}

void talkingDataSdk::teachData(std::string_view str) { sendEvent("new_guid_" + text(str)); }

void talkingDataSdk::taskMainReceive(std::string_view mainName, int32_t taskInt) {
    sendEvent(taskEvent("接受主线任务：", mainName, taskInt));
}

void talkingDataSdk::taskMainEnd(std::string_view mainOrTask, int32_t taskInt) {
    sendEvent(taskEvent("完成主线任务：", mainOrTask, taskInt));
}

void talkingDataSdk::taskNormalReceive(std::string_view mainName, int32_t taskInt) {
    sendEvent(taskEvent("接受日常任务：", mainName, taskInt));
}

void talkingDataSdk::taskNormalEnd(std::string_view mainOrTask, int32_t taskInt) {
    sendEvent(taskEvent("完成日常任务：", mainOrTask, taskInt));
}

// Each click sends one event with the default IntValue of 1; no total is kept here.
void talkingDataSdk::newGameClick() { sendEvent("newGame点击次数"); }
void talkingDataSdk::bigmapClick() { sendEvent("大地图点击次数"); }
void talkingDataSdk::smallmapClick() { sendEvent("小地图点击次数"); }
void talkingDataSdk::shopClick() { sendEvent("商店点击次数"); }

void talkingDataSdk::deadNum(int32_t id) {
    switch (id) {
        case 0:
            sendEvent("被怪物打死");
            return;
        case 1:
            sendEvent("体力不足死亡");
            return;
        default:
            engine::log::warn("analytics: no death event for id {}", id);
    }
}

// Replaces the default parameter, so IntValue holds the days survived instead of 1.
void talkingDataSdk::aliveClick() { sendEvent("存活天数", {{"IntValue", TimeUnit::getSurviverDay()}}); }

// The map name is the parameter key and 1 its value, so all maps share one event id.
void talkingDataSdk::mapUnlock(std::string_view mapName) { sendEvent("地图解锁", {{text(mapName), 1}}); }

void talkingDataSdk::startBossBattle(std::string_view bossName) {
    // The three boss events share one id and are told apart by the prefix of the parameter key,
    // which is followed by the boss name.
    sendEvent("BOSS相关：", {{"Boss开始战斗:" + text(bossName), 1}});
}

void talkingDataSdk::endBossBattle(std::string_view bossName) {
    sendEvent("BOSS相关：", {{"boss脱战:" + text(bossName), 1}});
}

void talkingDataSdk::bossDied(std::string_view bossName) {
    sendEvent("BOSS相关：", {{"boss死亡:" + text(bossName), 1}});
}

void talkingDataSdk::clickBuy(std::string_view order, std::string_view name, int32_t rmb,
                              std::string_view rmbType, int32_t zuanshi, std::string_view pyType) {
    m_sdk->onChargeRequest(text(order), text(name), rmb, text(rmbType), zuanshi, text(pyType));
}

// The order comes from zhangdan, which clickBuy does not fill: the caller has to store the same
// order there before reporting success.
void talkingDataSdk::buySuccess() { m_sdk->onChargeSuccess(zhangdan); }

void talkingDataSdk::buyDj(std::string_view name) { m_sdk->onPurchase("道具购买：" + text(name), 1, 1); }
