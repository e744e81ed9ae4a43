// The typed bus events: each one's name and bundle keys, as a listener sees them, and what it reads
// back; and a broadcast of a name the bus does not know is reported.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "framework/AddDialogEvent.h"
#include "framework/BroadcastCenter.h"
#include "state/PlayerDataChangedEvent.h"
#include "state/TaskChangedEvent.h"
#include "world/MapOpenEvent.h"
#include "world/UIMessageEvent.h"

using kro::BroadcastCenter;
using kro::DataBundle;
using kro::Common::GameData;

namespace {

// What one broadcast carried: the event name and every key with its value as text.
struct Heard {
    std::string name;
    // Only keys found in the bundle are entered, so comparing whole maps catches a missing key as
    // well as one sent needlessly.
    std::map<std::string, std::string> keys;
};

class BusEventsTest : public ::testing::Test {
protected:
    // The listener appends one entry for each broadcast, while the fields below keep only what was
    // read back from the latest event of their kind.
    std::vector<Heard> heard;
    PlayerDataChangedEvent lastPlayerData;
    TaskChangedEvent lastTask;
    kro::UI::AddDialogEvent lastDialog;
    UIMessageEvent lastMessage;
    MapOpenEvent lastMap;

    BusEventsTest() {
        // One listener is put on every name in the list. It is declared further down, but members
        // are initialised before the constructor body runs, so it is ready here.
        for (const auto* name : GameData::eventNames()) {
            BroadcastCenter::registerBroadcast(*name);
            BroadcastCenter::addListener(*name, m_listen);
        }
    }
    // The listener captures this fixture: it must not outlive it.
    ~BusEventsTest() override { BroadcastCenter::removeAllListenersByActions(m_listen); }

private:
    kro::BroadcastListener m_listen = [this](const std::string& name, DataBundle* b) {
        Heard h{name, {}};
        // These keys are read as int, except isFood, which is read as bool: a read with the wrong
        // type would give the default and hide the value. The haskey test keeps defaults from
        // being recorded as if they had been sent.
        for (const char* key : {"type", "isFood", "bench", "cmptidx"})
            if (b && b->haskey(key))
                h.keys[key] = std::string(key) == "isFood" ? (b->getValue(key, false) ? "true" : "false")
                                                           : std::to_string(b->getValue(key, 0));
        for (const char* key : {"content", "mapname"})
            if (b && b->haskey(key)) h.keys[key] = b->getValue<std::string>(key, "");
        // A pointer has no useful text, so only null or not null is noted here; the dialog test
        // compares the pointer itself through lastDialog.
        if (b && b->haskey("param"))
            h.keys["param"] = b->getValue<std::shared_ptr<kro::UI::uiParam>>("param", nullptr) ? "bag" : "null";
        heard.push_back(h);
        // Each reader runs for its own event name only, so the other results keep their earlier
        // values. Reading has to happen during the delivery, because the bundle is emptied
        // afterwards.
        if (name == GameData::BROADCAST_PlayerDataChanged) lastPlayerData = PlayerDataChangedEvent::read(b);
        if (name == GameData::BROADCAST_taskChanged) lastTask = TaskChangedEvent::read(b);
        if (name == GameData::BROADCAST_addDialg) lastDialog = kro::UI::AddDialogEvent::read(b);
        if (name == GameData::BROADCAST_UIMessage) lastMessage = UIMessageEvent::read(b);
        if (name == GameData::BROADCAST_MapOpen) lastMap = MapOpenEvent::read(b);
    };
};

using Keys = std::map<std::string, std::string>;

TEST_F(BusEventsTest, PlayerDataChangedCarriesTheKeysOfItsTypeOnly) {
    using E = PlayerDataChangedEvent;
    // Each case pairs an event with the exact set of keys that may arrive; types are compared as
    // the text of their number, such as "2" for typeBench.
    struct Case {
        E sent;
        Keys keys;
    } cases[] = {
        {E{E::typeSlots}, {{"type", "0"}}},
        {E{.type = E::typeBench, .bench = 3}, {{"type", "2"}, {"bench", "3"}}},
        {E{E::typePower}, {{"type", "3"}}},
        {E{E::typeHp, true, 2}, {{"type", "4"}}},  // keys of other types are not sent
        {E{.type = E::typeGoods, .isFood = true}, {{"type", "5"}, {"isFood", "true"}}},
        {E{.type = E::typeGoods, .isFood = false}, {{"type", "5"}, {"isFood", "false"}}},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that a size of one proves a single broadcast per send.
        heard.clear();
        c.sent.send();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].name, "PlayerDataChanged");
        EXPECT_EQ(heard[0].keys, c.keys) << c.sent.type;
        EXPECT_EQ(lastPlayerData.type, c.sent.type);
        // A field that is not sent reads back as its default: the typeHp case is sent with true
        // and 2 but comes back as false and -1.
        EXPECT_EQ(lastPlayerData.isFood, c.sent.type == E::typeGoods && c.sent.isFood);
        EXPECT_EQ(lastPlayerData.bench, c.sent.type == E::typeBench ? c.sent.bench : -1);
    }
}

TEST_F(BusEventsTest, TheOtherEventsCarryTheirKeysAndReadBack) {
    TaskChangedEvent{}.send();
    TaskChangedEvent{12}.send();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "TaskChanged");
    // The first entry belongs to the event without an argument, which carries -1, while lastTask
    // already holds the 12 of the second.
    EXPECT_EQ(heard[0].keys, (Keys{{"cmptidx", "-1"}}));
    EXPECT_EQ(lastTask.cmptidx, 12);

    auto bag = std::make_shared<kro::UI::uiParam>();
    kro::UI::AddDialogEvent{kro::UI::ui_view_dialg_save, bag}.send();
    EXPECT_EQ(heard.back().name, "BROADCAST_addDialg");
    EXPECT_EQ(heard.back().keys, (Keys{{"type", std::to_string(kro::UI::ui_view_dialg_save)}, {"param", "bag"}}));
    EXPECT_EQ(lastDialog.type, kro::UI::ui_view_dialg_save);
    // The bundle carries the shared pointer itself, so the reader gets the same object and not a
    // copy.
    EXPECT_EQ(lastDialog.param, bag);

    UIMessageEvent{UIMessageEvent::typeTopMessage, "No arrows"}.send();
    EXPECT_EQ(heard.back().name, "BROADCAST_UIMessage");
    // The type arrives as a number, here 2 for typeTopMessage.
    EXPECT_EQ(heard.back().keys, (Keys{{"type", "2"}, {"content", "No arrows"}}));
    EXPECT_EQ(lastMessage.content, "No arrows");
    MapOpenEvent{"Prefabs/map/Jungle_03"}.send();
    EXPECT_EQ(heard.back().name, "BROADCAST_MapOpen");
    EXPECT_EQ(heard.back().keys, (Keys{{"mapname", "Prefabs/map/Jungle_03"}}));
    EXPECT_EQ(lastMap.mapname, "Prefabs/map/Jungle_03");
}

// Listeners read defaults from what a hand-made or empty bundle lacks.
TEST_F(BusEventsTest, ReadersFallBackToTheirDefaults) {
    EXPECT_EQ(PlayerDataChangedEvent::read(nullptr).type, -1);
    // With no bundle the reader gives 0, not the -1 that an event built without arguments carries.
    EXPECT_EQ(TaskChangedEvent::read(nullptr).cmptidx, 0);
    auto b = DataBundle::getDefaultBundle();
    b->setValue("type", PlayerDataChangedEvent::typeGoods);
    // The bundle says typeGoods but has no isFood key, so the reader has to supply false.
    EXPECT_FALSE(PlayerDataChangedEvent::read(b.get()).isFood);
    EXPECT_EQ(kro::UI::AddDialogEvent::read(b.get()).param, nullptr);
    EXPECT_EQ(kro::UI::AddDialogEvent::read(nullptr).type, static_cast<kro::UI::ui_view>(0));
}

TEST_F(BusEventsTest, ABroadcastOfAnUnregisteredNameIsReported) {
    engine::log::Capture cap;
    // The name lacks one letter, so it is not among those the fixture registered: nothing is
    // delivered and a warning is logged.
    BroadcastCenter::BoradCast("PlayerDataChangd");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"'PlayerDataChangd'", "not registered"}));
    // This name is registered, so the event arrives. It comes without a bundle, which is why the
    // listener tests b before each use.
    BroadcastCenter::BoradCast(GameData::BROADCAST_BuyEvent);
    EXPECT_EQ(heard.size(), 1u);
    // Still the single line from the misspelt name: the known one added none.
    EXPECT_EQ(cap.lines().size(), 1u);
}

}  // namespace
