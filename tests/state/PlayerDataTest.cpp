/*
 * Drives the static PlayerData through simulated time and direct calls, then checks the values it
 * reports and the events it broadcasts. The fixture puts a running game on a map where the drains
 * apply, and each test changes just what its case needs. Timed tests move the engine clock to
 * absolute moments, so their steps must run in rising time order: power falls every 30 s, and HP
 * every 15 s once power has run short. The other tests cover value ranges, equipment slots,
 * workbench levels, id flags and kill counters.
 */
#include <gtest/gtest.h>

#include "data/Global.h"
#include "data/taskTypeData.h"
#include "framework/TimeUnit.h"
#include "state/Equip.h"
#include "state/StateTest.h"
#include "world/GameControl.h"

namespace {

using kro::Common::GameData;

class Player : public testing_support::StateTest {
protected:
    // These initializers run before the constructor body, so the clock and the controller exist
    // when the body sets the map and calls PlayerData::init().
    TimeUnit* clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
    GameControl* control = eng.createObject("control")->addComponent<GameControl>();

    Player() {
        control->setCurMap("Jungle_03");
        control->setGameState(Game_State_runing);
        PlayerData::init();
        // Must follow init(), which puts the main task back to -1; without an active main task
        // power would not drain at all.
        PlayerData::curActivedMainTaskIdx = 1;
    }

    // Frames of 1/64 s, so that whole seconds add up exactly.
    void until(float t) { seconds(t - static_cast<float>(eng.time().time), 1.0f / 64); }
};

TEST_F(Player, ANewGameStartsFromACleanState) {
    PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
    PlayerData::Gold(500);
    PlayerData::setUsedWeapon(0, 3, false);
    store.AddMaterial(wood, 4);
    bag.addMaterial(stone, 2, nullptr);
    // The fixture has already called init() once, so this second call has to replace the power
    // drain on the clock instead of adding another, besides clearing the values dirtied above.
    PlayerData::init();
    frames(1);
    EXPECT_EQ(PlayerData::m_curUnlockMap, std::vector<std::string>{"Prefabs/map/Seaside_01"});
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::getUsedWeapon(0), -1);
    EXPECT_TRUE(store.AllMaterals().empty());
    EXPECT_EQ(store.createMaterial(wood)->m_idx, 0);  // indexes count from 0 again
    EXPECT_TRUE(bag.m_normalGoods.empty());
    EXPECT_EQ(bag.Slots(), 10);
    EXPECT_EQ(PlayerData::getCurHp(), 300);
    EXPECT_EQ(PlayerData::getCurPower(), 200);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_cooking), 0);
    EXPECT_EQ(PlayerData::getCurMainTask(), -1);
    ASSERT_EQ(clock->m_timeCountEvents.size(), 1u);  // one power drain, not two
    EXPECT_EQ(clock->m_timeCountEvents[0], PlayerData::m_powerCostTimeCounter);
}

TEST_F(Player, PowerDrainsThenHp) {
    // Written straight to the field, so no clamping and no event comes between the test and its
    // starting value.
    PlayerData::m_curPower = 5;
    until(29.9f);
    EXPECT_EQ(PlayerData::getCurPower(), 5);
    until(30.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 1);
    EXPECT_FALSE(PlayerData::m_hpCostTimeCounter);
    // The drain takes 4 but only 1 is left. Power stops at 0, and the shortfall starts the HP
    // drain, whose first loss of 10 comes 15 s later, at 75 s.
    until(60.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 0);
    EXPECT_TRUE(PlayerData::m_hpCostTimeCounter);
    until(74.9f);
    EXPECT_EQ(PlayerData::getCurHp(), 300);
    until(75.01f);
    EXPECT_EQ(PlayerData::getCurHp(), 290);
    until(90.01f);
    EXPECT_EQ(PlayerData::getCurHp(), 280);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 3), 3);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 4), 2);

    // Eating enough stops the HP drain at the next power drain.
    PlayerData::addCurPower(50);
    // HP falls once more at 105 s, from 280 to 270. At 120 s both drains are due: power goes from
    // 50 to 46 and the HP drain is taken off before it can act, which is why HP is still 270 at
    // 150 s.
    until(120.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 46);
    EXPECT_FALSE(PlayerData::m_hpCostTimeCounter);
    until(150.01f);
    EXPECT_EQ(PlayerData::getCurHp(), 270);
}

TEST_F(Player, FatiguedPowerFallsFasterAndZeroPowerStartsTheHpDrainNextTime) {
    // Exactly one drain's worth: 4 - 4 = 0 leaves no shortfall, so the HP drain waits for the next
    // power drain at 60 s.
    PlayerData::m_curPower = 4;
    until(30.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 0);
    EXPECT_FALSE(PlayerData::m_hpCostTimeCounter);
    until(60.01f);
    EXPECT_TRUE(PlayerData::m_hpCostTimeCounter);

    PlayerData::m_lastSleepTime = int64_t{TimeUnit::GameTime.AllTime()} - 172801;  // two days and a second
    PlayerData::m_isPiLao = true;
    PlayerData::m_curPower = 100;
    until(90.01f);
    // A fatigued player loses 6 in one drain instead of 4.
    EXPECT_EQ(PlayerData::getCurPower(), 94);
}

TEST_F(Player, NoDrainAtHomeInTheTutorialOrBeforeTheFirstMainTask) {
    PlayerData::m_curPower = 5;
    PlayerData::m_curHp = 100;
    control->setCurMap("SafeRoom");
    until(60.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 5);
    EXPECT_TRUE(clock->hasTimeCount(PlayerData::m_powerCostTimeCounter));  // it keeps running

    // With home ruled out, the tutorial flag alone holds the drain back here.
    control->setCurMap("CaveOutSide");  // not a home map
    kro::Global::m_isInTeach = true;
    until(90.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 5);

    kro::Global::m_isInTeach = false;
    PlayerData::curActivedMainTaskIdx = 0;
    until(120.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 5);
    PlayerData::curActivedMainTaskIdx = 1;
    // The counter kept its 30 s rhythm through the skipped drains, so the next one falls at 150 s
    // and takes a single 4; the skipped ones are not made up.
    until(150.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 1);
}

TEST_F(Player, NoDrainBeforeTheControllerHasStartedTheGame) {
    PlayerData::m_curPower = 5;
    for (Game_State state : {Game_State_none, Game_State_init}) {  // the title screen, the loading chain
        control->setGameState(state);
        // Relative to the current time because the loop has already moved the clock; every window
        // of 30.01 s contains one due drain.
        until(eng.time().time + 30.01f);
        EXPECT_EQ(PlayerData::getCurPower(), 5) << state;
    }
    control->setGameState(Game_State_runing);
    until(eng.time().time + 30.01f);
    EXPECT_EQ(PlayerData::getCurPower(), 1);
}

TEST_F(Player, ADeadPlayerIsNotDrainedAgain) {
    PlayerData::m_curPower = 0;
    PlayerData::m_curHp = 10;
    until(45.01f);  // power drain at 30 s, the first HP drain at 45 s
    EXPECT_EQ(PlayerData::getCurHp(), 0);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 4), 1);
    // More HP and power drains fall due in this stretch, yet HP stays at 0 and no further HP event
    // is sent.
    until(120.01f);
    EXPECT_EQ(PlayerData::getCurHp(), 0);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 4), 1);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 3), 1);
}

TEST_F(Player, HpStaysInRangeAndTheTutorialHoldsItBelowHalf) {
    PlayerData::m_curHp = 250;
    PlayerData::addCurHp(1000);
    EXPECT_EQ(PlayerData::getCurHp(), 300);
    PlayerData::addCurHp(-1000);
    EXPECT_EQ(PlayerData::getCurHp(), 0);

    kro::Global::m_isInTeach = true;
    PlayerData::m_curHp = 140;
    PlayerData::addCurHp(-50);
    PlayerData::addCurHp(50);
    EXPECT_EQ(PlayerData::getCurHp(), 140);
    PlayerData::m_curHp = 200;
    // A hit that crosses half of the 300 maximum is applied in full: 200 - 70 = 130, not stopped
    // at 150.
    PlayerData::addCurHp(-70);
    EXPECT_EQ(PlayerData::getCurHp(), 130);

    PlayerData::setPower(500);
    EXPECT_EQ(PlayerData::getCurPower(), 200);
    // Unlike the timed drain, addCurPower() has no floor at 0: 200 - 250 = -50.
    PlayerData::addCurPower(-250);
    EXPECT_EQ(PlayerData::getCurPower(), -50);
}

// The HUD redraws a bar or the slots only when told: every change sends "PlayerDataChanged" once, with
// the type the HUD reads (0 slots, 3 power, 4 HP).
TEST_F(Player, EveryChangeOfVitalsOrSlotsTellsTheHudOnce) {
    // Both start mid-range so that no change below is cut off by a limit.
    PlayerData::m_curHp = 150;
    PlayerData::m_curPower = 100;
    store.AddMaterial(knife, 1);
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and reach only
        // static state.
        void (*change)();
        int32_t type;
    } cases[] = {
        {"a meal", [] { PlayerData::addCurPower(30); }, 3},
        {"hard work", [] { PlayerData::addCurPower(-30); }, 3},
        {"a rest", [] { PlayerData::setPower(150); }, 3},
        {"healing", [] { PlayerData::addCurHp(20); }, 4},
        {"a wound", [] { PlayerData::addCurHp(-20); }, 4},
        {"arming a weapon slot", [] { PlayerData::setUsedWeapon(0, 0, true); }, 0},
        {"choosing the weapon in hand", [] { PlayerData::setCurUsedWeaponPosIdx(0); }, 0},
        {"wearing a piece", [] { PlayerData::setUsedEquip(0, 0); }, 0},
    };
    // The cases run in order on the same state: the weapon slot is armed before it is chosen.
    // Store index 0 is the knife, so the last case shows that setUsedEquip() announces the change
    // without checking that the item is equipment.
    for (const auto& c : cases) {
        events.clear();
        c.change();
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].name, "PlayerDataChanged") << c.name;
        EXPECT_EQ(events[0].type, c.type) << c.name;
    }
}

TEST_F(Player, AttackComesFromTheArmedWeapon) {
    // The range without a weapon in hand, which is higher than the knife's 3 to 5 below.
    EXPECT_EQ(PlayerData::getCurMinAttack(), 10);
    EXPECT_EQ(PlayerData::getCurMaxAttack(), 15);
    store.AddMaterial(knife, 1);
    PlayerData::setUsedWeapon(2, 0, true);
    EXPECT_EQ(PlayerData::getCurMinAttack(), 10);  // no active slot yet
    events.clear();
    // The weapon slots are 0 to 2, so 3 is refused: no event, and the choice stays at -1.
    PlayerData::setCurUsedWeaponPosIdx(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    PlayerData::setCurUsedWeaponPosIdx(2);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 0), 1);
    // This is the knife's store index, not the slot number 2.
    EXPECT_EQ(PlayerData::getCurBattleWeaponIdx(), 0);
    EXPECT_EQ(PlayerData::getCurMinAttack(), 3);
    EXPECT_EQ(PlayerData::getCurMaxAttack(), 5);
}

TEST_F(Player, DefencesCountWornUnbrokenPieces) {
    store.AddMaterial(cap, 1);    // 0: defence 5,0,2, resistance 15,7,0 %
    store.AddMaterial(boots, 1);  // 1: defence 1,2,3, resistance 0,10,20 %
    store.AddMaterial(knife, 1);  // 2
    PlayerData::setUsedEquip(0, 0);
    PlayerData::setUsedEquip(4, 1);
    // Sums per kind: 5+1, 0+2 and 2+3. The resistances below add up the same way, as fractions: 7
    // % and 10 % give 0.17.
    EXPECT_EQ(PlayerData::getDefences(), (std::array<float, 3>{6, 2, 5}));
    auto ele = PlayerData::getEleDefence();
    EXPECT_FLOAT_EQ(ele[0], 0.15f);
    EXPECT_FLOAT_EQ(ele[1], 0.17f);
    EXPECT_FLOAT_EQ(ele[2], 0.20f);

    dynamic_cast<Equip&>(*store.getMaterialById(1)).m_curAttr.m_curDurability = 0;
    PlayerData::setUsedEquip(1, 99);  // a vanished piece
    PlayerData::setUsedEquip(2, 2);   // not equipment
    // Only the cap still counts. A slot whose item is missing or is no equipment reads as -1
    // afterwards, whereas a broken piece keeps its slot and merely adds nothing.
    EXPECT_EQ(PlayerData::getDefences(), (std::array<float, 3>{5, 0, 2}));
    EXPECT_EQ(PlayerData::getUsedEquip(1), -1);
    EXPECT_EQ(PlayerData::getUsedEquip(2), -1);
    EXPECT_EQ(PlayerData::getUsedEquip(4), 1);  // broken, still worn
}

TEST_F(Player, WorkbenchLevelsStopAtTheTopAndBuildingBroadcasts) {
    // Six upgrades from level 0 stop at 2, and raising a bench that already stands sends no event
    // of type 2.
    for (int32_t i = 0; i < 6; ++i) PlayerData::upgradeWorkBench(ControlBench_type_sewing);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_sewing), 2);
    EXPECT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 2), 0);

    // Level -1 is a bench not built yet; the upgrade to 0 builds it, and that step is the one
    // announced, with the bench's type.
    PlayerData::setWorkBenchLevel(ControlBench_type_chemistry, -1);
    PlayerData::upgradeWorkBench(ControlBench_type_chemistry);
    EXPECT_EQ(PlayerData::getWorkBenchLevel(ControlBench_type_chemistry), 0);
    ASSERT_EQ(count(GameData::BROADCAST_PlayerDataChanged, 2), 1);
    EXPECT_EQ(events.back().bench, ControlBench_type_chemistry);
}

TEST_F(Player, LessonAndShopFlagsDoNotAlias) {
    PlayerData::completeTeach(3);
    PlayerData::completeTeach(-1);
    EXPECT_TRUE(PlayerData::isTeachComplete(3));
    // 35 is 32 + 3, so a mask whose shift wrapped at 32 bits would confuse it with lesson 3.
    EXPECT_FALSE(PlayerData::isTeachComplete(35));

    IdBitSet& bought = PlayerData::ShopIndex;
    bought.set(3);
    bought.set(35);
    EXPECT_TRUE(bought.has(35));
    EXPECT_FALSE(bought.has(67));
    EXPECT_FALSE(bought.has(4));
    // Ids 0 to 31 live in the bit mask, larger ones in a list of their own, so 35 leaves no trace
    // in the low bits.
    EXPECT_EQ(bought.lowBits(), 1 << 3);
    EXPECT_EQ(bought.highIds(), std::vector<int32_t>{35});
    // Replaces ids 0 to 31 only: bits 0 and 31 are set, 3 is gone and 35 stays. Bit 31 is the sign
    // bit, so the value is negative as an int32_t and must survive the round trip.
    bought.setLowBits(static_cast<int32_t>(0x80000001u));
    EXPECT_TRUE(bought.has(0) && bought.has(31) && bought.has(35));
    EXPECT_FALSE(bought.has(3));
    EXPECT_EQ(bought.lowBits(), static_cast<int32_t>(0x80000001u));
}

TEST_F(Player, AKillCountsInTheTableAndInTheCountersOfTheKillTasksNamingIt) {
    for (int32_t id : {5, 7}) {
        kro::Common::TaskData task;
        task.m_Id = id;
        auto kill = std::make_shared<kro::Common::taskKillData>();
        kill->m_killMonster = id == 5 ? std::vector<std::string>{"Wolf", "Bear"} : std::vector<std::string>{"Snake"};
        task.m_data = kill;
        GameData::m_taskData[id] = task;
    }
    // Each counter stands at the position of its monster in m_killMonster. Bear is second for task
    // 5, so {2, 0} becomes {2, 1}, while task 7 names only Snake and keeps {1}.
    PlayerData::m_curActiveTaskFinishDic = {CountTypeTask{5, {2, 0}}, CountTypeTask{7, {1}}};
    int told = 0;
    kro::BroadcastListener listener = [&](const std::string&, kro::DataBundle*) { ++told; };
    kro::BroadcastCenter::addListener(GameData::BROADCAST_taskChanged, listener);
    PlayerData::addKillNum("Bear", 1);
    // The listener captures a local by reference, so it must be gone before the test returns.
    kro::BroadcastCenter::removeListener(GameData::BROADCAST_taskChanged, listener);
    EXPECT_EQ(PlayerData::getKillMonsterNum("Bear"), 1);
    EXPECT_EQ(PlayerData::m_curActiveTaskFinishDic[0].m_curCount, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(PlayerData::m_curActiveTaskFinishDic[1].m_curCount, (std::vector<int32_t>{1}));
    EXPECT_EQ(told, 1);
    // The task table is static and would otherwise carry these two tasks into later tests.
    GameData::m_taskData.clear();
}

}  // namespace
