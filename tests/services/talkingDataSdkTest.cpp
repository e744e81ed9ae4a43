/*
 * Checks the analytics wrapper through the trace it leaves: the desktop SDK appends one JSON line
 * for each call to a record file, and calls() parses that file back. The fixture clears the file
 * and stores a valid app id before a wrapper exists; make() then adds the component and runs one
 * frame, which produces the three start-up records that precede whatever a test sends. The record
 * file, the settings and the game clock outlive a single object, so tests reset them or compare
 * sizes before and after a call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "framework/TimeUnit.h"
#include "platform/DesktopAnalyticsSdk.h"
#include "services/talkingDataSdk.h"
#include "support/EngineTest.h"

namespace {

using nlohmann::json;

// Well formed means 32 characters of upper-case hexadecimal. The start record shows it masked,
// with just the last four characters, CDEF, readable.
constexpr const char* kAppId = "0123456789ABCDEF0123456789ABCDEF";

// The wrapper on the desktop SDK, which appends every call to a file of the data folder.
class TalkingDataTest : public testing_support::EngineTest {
  protected:
    // Null until a test adds the component; the engine object it sits on holds it, so it must not
    // be used once that object has been destroyed.
    talkingDataSdk* sdk = nullptr;

    // The SDK appends, so lines left by an earlier test would shift the indexes used below. The
    // app id has to be in the settings before the component gets its first frame.
    TalkingDataTest() {
        std::filesystem::remove(platform::DesktopAnalyticsSdk::recordFile());
        engine::Settings::instance().setString(talkingDataSdk::kAppIdKey, kAppId);
    }
    // The channel key is removed too, although only one test sets it: a leftover "store" would
    // replace the default channel expected by the first test.
    ~TalkingDataTest() override {
        engine::Settings::instance().deleteKey(talkingDataSdk::kAppIdKey);
        engine::Settings::instance().deleteKey(talkingDataSdk::kChannelKey);
    }
    // The frame is what makes the wrapper start, so records exist only after this returns. Calling
    // it again adds another wrapper and points sdk at the newest one.
    void make() {
        sdk = eng.createObject("talkingData")->addComponent<talkingDataSdk>();
        frames(1);
    }
    // Reads the whole file afresh on each call, in the order the calls were made. A missing file
    // gives an empty list, because the first getline fails; a line that is not JSON throws and so
    // fails the test.
    static std::vector<json> calls() {
        std::vector<json> out;
        std::ifstream in(platform::DesktopAnalyticsSdk::recordFile());
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // Builds the complete expected record, so a comparison also fails on an extra or missing key,
    // not just on a wrong value.
    static json event(const std::string& id, json params) {
        return {{"call", "onEvent"}, {"eventId", id}, {"params", std::move(params)}};
    }
};

TEST_F(TalkingDataTest, StartsOnTheFirstFrameAndEndsWithItsObject) {
    sdk = eng.createObject("talkingData")->addComponent<talkingDataSdk>();
    // The instance is registered as soon as the component is added, while the SDK itself waits for
    // the first frame.
    EXPECT_EQ(talkingDataSdk::_instance(), sdk);
    EXPECT_TRUE(calls().empty());
    frames(1);
    auto c = calls();
    ASSERT_EQ(c.size(), 3u);
    // The records are compared by position, which fixes the order start, account, game server. The
    // parentheses around the json value keep the commas in its braces from splitting the macro
    // arguments.
    EXPECT_EQ(c[0], (json{{"call", "start"},
                          {"appId", "****************************CDEF"},
                          {"channelId", "your_channel_id"}}));
    EXPECT_EQ(c[1], (json{{"call", "setAccount"}, {"account", "desktop"}}));
    EXPECT_EQ(
        c[2],
        (json{{"call", "setGameServer"}, {"account", "desktop"}, {"gameServer", engine::App::version()}}));
    EXPECT_NE(sdk->account, nullptr);

    // The capture must exist before the object goes, or the onDestroy message would be missed. The
    // end record is looked for after one more frame has run.
    engine::log::Capture cap;
    eng.destroy(&sdk->gameObject());
    frames(1);
    EXPECT_EQ(calls().back(), (json{{"call", "end"}}));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"onDestroy"}));
    EXPECT_EQ(talkingDataSdk::_instance(), nullptr);
}

TEST_F(TalkingDataTest, WithoutAWellFormedAppIdTheSdkIsNotStarted) {
    // One id for each way to be wrong: empty, lower case, 16 characters instead of 32, and the
    // right length with a G, which is no hexadecimal digit.
    for (const char* bad :
         {"", "0123456789abcdef0123456789abcdef", "0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDEG"}) {
        // Each turn begins without a record, so an empty list speaks of the wrapper made in this
        // turn.
        std::filesystem::remove(platform::DesktopAnalyticsSdk::recordFile());
        engine::Settings::instance().setString(talkingDataSdk::kAppIdKey, bad);
        engine::log::Capture cap;
        make();
        EXPECT_TRUE(calls().empty()) << bad;
        EXPECT_TRUE(cap.has(engine::log::Level::warning, {talkingDataSdk::kAppIdKey})) << bad;
    }
    // With a valid id again the start goes through and carries the configured channel. at(0)
    // throws when nothing was recorded, where an index would read past the end.
    engine::Settings::instance().setString(talkingDataSdk::kAppIdKey, kAppId);
    engine::Settings::instance().setString(talkingDataSdk::kChannelKey, "store");
    std::filesystem::remove(platform::DesktopAnalyticsSdk::recordFile());
    make();
    EXPECT_EQ(calls().at(0)["channelId"], "store");
}

TEST_F(TalkingDataTest, GameEventsCarryTheirExactNamesAndValues) {
    make();
    int32_t saved = TimeUnit::GameTime.AllTime();
    // Three whole days and five seconds have passed, so the player is in day 3 + 1 = 4, the value
    // aliveClick has to report. The clock is global, hence the saved value put back at the end.
    TimeUnit::GameTime.AllTime(3 * TimeUnit::kDaySeconds + 5);
    struct Case {
        std::function<void(talkingDataSdk&)> send;
        json expected;
    };
    json one = {{"IntValue", 1}};
    // The event ids and parameter keys are compared letter for letter, punctuation included. Task
    // events put name and number into the id, as in Wood_12, while map and boss events keep one
    // fixed id and put the subject into the parameter key.
    std::vector<Case> cases = {
        {[](auto& s) { s.teachData("3_gongjijiaoxue"); }, event("new_guid_3_gongjijiaoxue", one)},
        {[](auto& s) { s.taskMainReceive("寻找水源", 1); }, event("接受主线任务：寻找水源_1", one)},
        {[](auto& s) { s.taskMainEnd("寻找水源", 1); }, event("完成主线任务：寻找水源_1", one)},
        {[](auto& s) { s.taskNormalReceive("Wood", 12); }, event("接受日常任务：Wood_12", one)},
        {[](auto& s) { s.taskNormalEnd("Wood", 1); }, event("完成日常任务：Wood_1", one)},
        {[](auto& s) { s.newGameClick(); }, event("newGame点击次数", one)},
        {[](auto& s) { s.bigmapClick(); }, event("大地图点击次数", one)},
        {[](auto& s) { s.smallmapClick(); }, event("小地图点击次数", one)},
        {[](auto& s) { s.shopClick(); }, event("商店点击次数", one)},
        {[](auto& s) { s.deadNum(0); }, event("被怪物打死", one)},
        {[](auto& s) { s.deadNum(1); }, event("体力不足死亡", one)},
        {[](auto& s) { s.aliveClick(); }, event("存活天数", {{"IntValue", 4}})},
        {[](auto& s) { s.mapUnlock("Prefabs/map/CaveOutSide"); },
         event("地图解锁", {{"Prefabs/map/CaveOutSide", 1}})},
        {[](auto& s) { s.startBossBattle("wolfKing"); }, event("BOSS相关：", {{"Boss开始战斗:wolfKing", 1}})},
        {[](auto& s) { s.endBossBattle("wolfKing"); }, event("BOSS相关：", {{"boss脱战:wolfKing", 1}})},
        {[](auto& s) { s.bossDied("wolfKing"); }, event("BOSS相关：", {{"boss死亡:wolfKing", 1}})},
    };
    for (auto& c : cases) {
        size_t before = calls().size();
        c.send(*sdk);
        auto after = calls();
        // Exactly one record may be added per call. The assertion stops here because otherwise
        // back() could be the record of an earlier case.
        ASSERT_EQ(after.size(), before + 1) << c.expected.dump();
        EXPECT_EQ(after.back(), c.expected);
    }

    engine::log::Capture cap;
    size_t before = calls().size();
    sdk->deadNum(7);  // no death of that kind: nothing is counted, least of all a shop click
    EXPECT_EQ(calls().size(), before);
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"7"}));
    TimeUnit::GameTime.AllTime(saved);
}

TEST_F(TalkingDataTest, PurchasesAreChargeAndItemRecords) {
    make();
    sdk->buySuccess();  // a pack replayed after a restart: no order in this run
    sdk->zhangdan = "2024/5/1 10:00:00Gold pack";
    sdk->clickBuy(sdk->zhangdan, "Gold pack", 99, "美元", 1, "goglePay");
    sdk->buySuccess();
    sdk->buyDj("Bandage");
    auto c = calls();
    // Three start-up records and four from the calls above, so the purchases begin at c[3].
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[3], (json{{"call", "onChargeSuccess"}, {"orderId", ""}}));
    EXPECT_EQ(c[4], (json{{"call", "onChargeRequest"},
                          {"orderId", "2024/5/1 10:00:00Gold pack"},
                          {"iapId", "Gold pack"},
                          {"amount", 99},
                          {"currencyType", "美元"},
                          {"virtualAmount", 1},
                          {"paymentType", "goglePay"}}));
    EXPECT_EQ(c[5], (json{{"call", "onChargeSuccess"}, {"orderId", "2024/5/1 10:00:00Gold pack"}}));
    // buyDj gets only the item name; the prefix, the count of 1 and the price of 1 come from the
    // wrapper.
    EXPECT_EQ(
        c[6],
        (json{{"call", "onPurchase"}, {"item", "道具购买：Bandage"}, {"count", 1}, {"virtualPrice", 1}}));
}

}  // namespace
