// The analytics wrapper: starts the analytics SDK on its first frame, ends it when the object goes, and
// sends one custom event per game event (tutorial steps, tasks, button counts, deaths, map unlocks, boss
// fights) and the purchase records. One lives in the first scene; callers reach it through _instance()
// and assume it is there.
//
//   if (auto* td = talkingDataSdk::_instance()) td->mapUnlock("Prefabs/map/CaveOutSide");
//
// The app id (32 upper-case hexadecimal digits) and the channel are settings of the settings store
// (kAppIdKey, kChannelKey); the app id is never part of the code. Without a well-formed app id the SDK
// is not started and a warning says which setting to fill in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/ProcessStatic.h"
#include "platform/AnalyticsSdk.h"

class talkingDataSdk : public engine::Component {
  public:
    static constexpr const char* kAppIdKey = "analytics_app_id";
    static constexpr const char* kChannelKey = "analytics_channel_id";
    static constexpr const char* kDefaultChannel = "your_channel_id";

    static inline engine::Ref<talkingDataSdk> instance;
    static inline const kro::ProcessStatic<engine::Ref<talkingDataSdk>> s_instanceAtStart{instance};
    static talkingDataSdk* _instance() { return instance.get(); }

    std::shared_ptr<platform::AnalyticsSdk::Account> account;
    std::string zhangdan;  // the order of the last real-money purchase started in this run

    talkingDataSdk();

    void awake() override;
    void start() override;
    void onDestroy() override;

    void teachData(std::string_view str);
    void taskMainReceive(std::string_view mainName, int32_t taskInt);
    void taskMainEnd(std::string_view mainOrTask, int32_t taskInt);
    void taskNormalReceive(std::string_view mainName, int32_t taskInt);
    void taskNormalEnd(std::string_view mainOrTask, int32_t taskInt);
    void newGameClick();
    void bigmapClick();
    void smallmapClick();
    void shopClick();
    // 0: killed by a monster; 1: died for want of power. Other ids are refused with a warning.
    void deadNum(int32_t id);
    void aliveClick();
    void mapUnlock(std::string_view mapName);
    void startBossBattle(std::string_view bossName);
    void endBossBattle(std::string_view bossName);
    void bossDied(std::string_view bossName);

    // A charge request: order, item, the price as the shop counts it, its currency, the in-game
    // currency it buys and the way of paying.
    void clickBuy(std::string_view order, std::string_view name, int32_t rmb, std::string_view rmbType,
                  int32_t zuanshi, std::string_view pyType);
    void buySuccess();
    void buyDj(std::string_view name);

    // True for 32 upper-case hexadecimal digits.
    static bool isAppId(std::string_view id);

  private:
    void sendEvent(const std::string& eventId, platform::AnalyticsSdk::Params params = {{"IntValue", 1}});
    static std::string taskEvent(std::string_view head, std::string_view name, int32_t taskInt);

    std::unique_ptr<platform::AnalyticsSdk> m_sdk;
};
