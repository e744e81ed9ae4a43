// The whole state of one game apart from the item instances (playerMaterialManager), the map states and
// the teammates' own files: HP and power with their drains, gold, reputations, weapon, ammunition and
// equipment slots, workbench levels, unlocked maps, teammates, task progress, lesson bits, timed
// production and a few flags. Process-wide static state: every part of the game reads and changes it
// directly; the bag (m_bagData) belongs to it.
//
// A new game (init) and a loaded one both start from the state of a fresh process (resetState), never
// from what an earlier game in the same process left.
//
//   PlayerData::addCurHp(-12);
//   if (auto* w = PlayerData::getCurBattleWeapon()) w->useWeapin(1);
//   PlayerData::m_bagData.addMaterial(woodId, 3, nullptr);
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControlBench_type.h"
#include "data/teachIdx.h"
#include "framework/TimeCounter.h"
#include "state/BagData.h"
#include "state/CountTypeTask.h"
#include "state/IdBitSet.h"

class Equip;
class Weapon;
class WorkBenchUpgrade;

class PlayerData {
public:
    // Every field of one game, each with its value in a fresh process: the only place those values are
    // written. resetState() puts a fresh State in place; the save reader keeps a copy of it to put back
    // when it refuses a file. A new field of the player state goes in here (and gets its name below).
    struct State {
        // Vitals. The maxima change only through the save reader.
        float m_Hp = 300;
        float m_power = 200;
        float m_curHp = 0;     // 0..m_Hp
        float m_curPower = 0;  // at most m_power

        IdBitSet ShopIndex;  // one-time shop packs already bought, by shop id

        // Slots hold instance indexes of the store, -1 for empty.
        std::array<int32_t, 3> m_curUsedWp{-1, -1, -1};
        int32_t m_curUsedWpIdx = -1;                         // the active weapon slot, -1..2
        std::array<int32_t, 3> m_curUsedBullet{-1, -1, -1};  // loaded ammunition's definition id
        std::array<int32_t, 3> m_curUsedBulletNum{0, 0, 0};
        std::array<int32_t, 5> m_curUsedEquip{-1, -1, -1, -1, -1};  // by equipment kind - 1
        std::array<int32_t, 4> WorkBenchLevel{0, 0, 0, 0};          // by ControlBench_type

        // World and progress.
        std::vector<std::string> m_curUnlockMap;  // "Prefabs/map/<Name>", in unlock order
        std::string m_lastUnLockMap;
        std::vector<std::string> m_teammates;                        // object-template paths, in recruiting order
        std::map<std::string, int32_t, std::less<>> m_killEnemyNum;  // kills by monster name
        IdBitSet m_teachedValue;                                     // tutorial lessons done
        int32_t curActivedMainTaskIdx = -1;
        std::vector<int32_t> m_curActivedNormalTaskIdx;
        int32_t m_curFocusNormalTaskIdx = -1;
        std::vector<int32_t> m_curCompleteTask;
        std::vector<CountTypeTask> m_curActiveTaskFinishDic;
        int32_t m_curQuickUseItem = -1;  // definition id of the quick-use food or medicine
        BagData m_bagData;

        // Rest, ads and social flags.
        bool m_isPiLao = false;  // fatigued: power drains faster
        bool m_isHealth = false;
        int64_t m_lastSleepTime = 0;  // game seconds of the last rest
        int32_t m_lastSleepNum = 0;   // hours slept at the last rest
        int32_t m_watchNum = 0;       // reward videos watched today
        std::optional<std::chrono::system_clock::time_point> m_lastWatchTime;
        bool isShared = false;
        bool isPingLun = false;
        std::string buyItem;  // the pending-purchase entry as the save reader found it
        // The purchases recorded in the slot's pending-purchase entry up to this number (the entry's
        // running count, PlayerSaveFile::pendingCount) are in this state: the load grants only later ones.
        int32_t m_grantedPurchases = 0;

        // Timed production of the stove (zaotai) and the workbench (gongzuo).
        int32_t m_curMakeFoodTime_zaotai = 0;  // game seconds per unit
        int32_t m_foodId_zaotai = -1;
        int32_t m_finFoodNum_zaotai = -1;
        int32_t m_mainFoodNum_zaotai = -1;
        int32_t m_lastFinTime_zaotai = -1;
        int32_t m_curMakeFoodTime_gongzuo = 0;
        int32_t m_foodId_gongzuo = -1;
        int32_t m_finFoodNum_gongzuo = -1;
        int32_t m_mainFoodNum_gongzuo = -1;
        int32_t m_lastFinTime_gongzuo = -1;

        // The drains, looping countdowns on the game clock's list while they exist.
        std::shared_ptr<kro::TimeCounter> m_powerCostTimeCounter;
        std::shared_ptr<kro::TimeCounter> m_hpCostTimeCounter;

        // Money and standing, read and written through their accessors.
        int32_t gold = 0;
        int32_t reputation = 0;
        int32_t badReputation = 0;
        int32_t gameTime = 0;

        bool operator==(const State&) const = default;
    };
    static State& state() { return s_state; }

private:
    static State s_state;

public:
    // The fields of the state by their names.
    // Vitals. The maxima change only through the save reader.
    static inline float& m_Hp = s_state.m_Hp;
    static inline float& m_power = s_state.m_power;
    static inline float& m_curHp = s_state.m_curHp;
    static inline float& m_curPower = s_state.m_curPower;

    static inline IdBitSet& ShopIndex = s_state.ShopIndex;

    // Slots hold instance indexes of the store, -1 for empty.
    static inline std::array<int32_t, 3>& m_curUsedWp = s_state.m_curUsedWp;
    static inline int32_t& m_curUsedWpIdx = s_state.m_curUsedWpIdx;
    static inline std::array<int32_t, 3>& m_curUsedBullet = s_state.m_curUsedBullet;
    static inline std::array<int32_t, 3>& m_curUsedBulletNum = s_state.m_curUsedBulletNum;
    static inline std::array<int32_t, 5>& m_curUsedEquip = s_state.m_curUsedEquip;
    static inline std::array<int32_t, 4>& WorkBenchLevel = s_state.WorkBenchLevel;

    // World and progress.
    static inline std::vector<std::string>& m_curUnlockMap = s_state.m_curUnlockMap;
    static inline std::string& m_lastUnLockMap = s_state.m_lastUnLockMap;
    static inline std::vector<std::string>& m_teammates = s_state.m_teammates;
    static inline std::map<std::string, int32_t, std::less<>>& m_killEnemyNum = s_state.m_killEnemyNum;
    static inline IdBitSet& m_teachedValue = s_state.m_teachedValue;
    static inline int32_t& curActivedMainTaskIdx = s_state.curActivedMainTaskIdx;
    static inline std::vector<int32_t>& m_curActivedNormalTaskIdx = s_state.m_curActivedNormalTaskIdx;
    static inline int32_t& m_curFocusNormalTaskIdx = s_state.m_curFocusNormalTaskIdx;
    static inline std::vector<int32_t>& m_curCompleteTask = s_state.m_curCompleteTask;
    static inline std::vector<CountTypeTask>& m_curActiveTaskFinishDic = s_state.m_curActiveTaskFinishDic;
    static inline int32_t& m_curQuickUseItem = s_state.m_curQuickUseItem;
    static inline BagData& m_bagData = s_state.m_bagData;

    // Rest, ads and social flags.
    static inline bool& m_isPiLao = s_state.m_isPiLao;
    static inline bool& m_isHealth = s_state.m_isHealth;
    static inline int64_t& m_lastSleepTime = s_state.m_lastSleepTime;
    static inline int32_t& m_lastSleepNum = s_state.m_lastSleepNum;
    static inline int32_t& m_watchNum = s_state.m_watchNum;
    static inline std::optional<std::chrono::system_clock::time_point>& m_lastWatchTime = s_state.m_lastWatchTime;
    static inline bool& isShared = s_state.isShared;
    static inline bool& isPingLun = s_state.isPingLun;
    static inline std::string& buyItem = s_state.buyItem;
    static inline int32_t& m_grantedPurchases = s_state.m_grantedPurchases;

    // Timed production of the stove (zaotai) and the workbench (gongzuo).
    static inline int32_t& m_curMakeFoodTime_zaotai = s_state.m_curMakeFoodTime_zaotai;
    static inline int32_t& m_foodId_zaotai = s_state.m_foodId_zaotai;
    static inline int32_t& m_finFoodNum_zaotai = s_state.m_finFoodNum_zaotai;
    static inline int32_t& m_mainFoodNum_zaotai = s_state.m_mainFoodNum_zaotai;
    static inline int32_t& m_lastFinTime_zaotai = s_state.m_lastFinTime_zaotai;
    static inline int32_t& m_curMakeFoodTime_gongzuo = s_state.m_curMakeFoodTime_gongzuo;
    static inline int32_t& m_foodId_gongzuo = s_state.m_foodId_gongzuo;
    static inline int32_t& m_finFoodNum_gongzuo = s_state.m_finFoodNum_gongzuo;
    static inline int32_t& m_mainFoodNum_gongzuo = s_state.m_mainFoodNum_gongzuo;
    static inline int32_t& m_lastFinTime_gongzuo = s_state.m_lastFinTime_gongzuo;

    // The drains, looping countdowns on the game clock's list while they exist.
    static inline std::shared_ptr<kro::TimeCounter>& m_powerCostTimeCounter = s_state.m_powerCostTimeCounter;
    static inline std::shared_ptr<kro::TimeCounter>& m_hpCostTimeCounter = s_state.m_hpCostTimeCounter;

    // Vitals.
    static float getCurHp() { return m_curHp; }
    static float getMaxHp() { return m_Hp; }
    static float getCurPower() { return m_curPower; }
    static float getMaxPower() { return m_power; }
    // Adds HP within 0..maximum (negative: damage, with the HUD's damage effect); at 0 the death
    // panel. In the tutorial nothing changes while HP is below half.
    static void addCurHp(int32_t num);
    static void setPower(int32_t num);
    static void addCurPower(int32_t num);

    // Money and standing; none of them broadcasts.
    static int32_t Gold() { return s_state.gold; }
    static void Gold(int32_t gold) { s_state.gold = gold; }
    static int32_t getReputation() { return s_state.reputation; }
    static void setReputation(int32_t value) { s_state.reputation = value; }
    static int32_t getBadReputation() { return s_state.badReputation; }
    static void setBadReputation(int32_t value) { s_state.badReputation = value; }
    static int32_t getGameTime() { return s_state.gameTime; }
    static void setGameTime(int32_t value) { s_state.gameTime = value; }

    // Weapons and ammunition; slot indexes 0..2.
    static void setUsedWeapon(int32_t idx, int32_t v, bool isUpdateUI);
    static int32_t getUsedWeapon(int32_t idx);
    static int32_t getWeaponCount() { return static_cast<int32_t>(m_curUsedWp.size()); }
    // Only -1..2 is taken.
    static void setCurUsedWeaponPosIdx(int32_t idx);
    static int32_t getCurUsedWeaponPosIdx() { return m_curUsedWpIdx; }
    static int32_t getCurBattleWeaponIdx();
    static int32_t getCurBattleWeapon_Idx() { return getCurBattleWeaponIdx(); }
    static Weapon* getCurBattleWeapon();
    static void setCurUsedBulletNum(int32_t idx, int32_t n);
    static int32_t getCurUsedBulletNum(int32_t idx);
    // The armed weapon's damage range; 10..15 bare-handed.
    static int32_t getCurMinAttack();
    static int32_t getCurMaxAttack();

    // Equipment; slot indexes 0..4 (equipment kind - 1).
    static void setUsedEquip(int32_t idx, int32_t v);
    static int32_t getUsedEquip(int32_t idx);
    static Equip* getCurUsedEquip(int32_t idx);
    // Normal, light and heavy defence of the worn, unbroken pieces. A slot naming no equipment of the
    // store is emptied on the way.
    static std::array<float, 3> getDefences();
    // Fire, poison and electric resistance (fractions) of the worn, unbroken pieces.
    static std::array<float, 3> getEleDefence();

    // Reward videos: at most kVideosPerDay a calendar day. The count of the local date of `now` (0 when the
    // last video was watched on another date), and one more video watched at `now`.
    static constexpr int32_t kVideosPerDay = 5;
    static int32_t videosWatchedOn(std::chrono::system_clock::time_point now);
    static void addWatchedVideo(std::chrono::system_clock::time_point now);

    // Workbenches: from -1 (not built) up to ControlBenchData::kTopLevel.
    static int32_t getWorkBenchLevel(ControlBench_type cp);
    static void setWorkBenchLevel(ControlBench_type cp, int32_t level);
    // One level up, never past the top; going from -1 to 0 (the bench is built) broadcasts.
    static void upgradeWorkBench(ControlBench_type cp);
    // The workbench data's entry for what the bench's next level costs: that of level + 1, the top
    // level's own at the top; null when the data lacks it.
    static const WorkBenchUpgrade* nextWorkBenchEntry(ControlBench_type cp);
    // Builds or upgrades the bench: takes the next level's costs from the store, then raises the level.
    // False, changing nothing, at the top level or when the store does not cover every cost.
    static bool buildWorkBench(ControlBench_type cp);

    // Task rules (PlayerDataTask.cpp). A task is the one main task, an active normal task (side tasks
    // and every active child task), completed, or none of these; a completed task never becomes active
    // again. Ids without a definition in the task table are refused with a warning.
    //
    //   PlayerData::setTask(true, 5);                       // the main task, with its children
    //   GameControl::completeTask(PlayerData::checkTaskComplete());
    //   if (PlayerData::checkTaskCanDeliver(6)) ...        // a hand-in at a task trigger

    // The id of the active main task, -1 for none.
    static int32_t getCurMainTask();
    // The active normal tasks in the order of activation, and the completed tasks in the order of
    // completion, by id.
    static const std::vector<int32_t>& getCurNormalTask() { return m_curActivedNormalTaskIdx; }
    static const std::vector<int32_t>& getAllCompleteTask() { return m_curCompleteTask; }
    static bool isTaskComplete(int32_t taskId);
    // The main task or an active normal task.
    static bool isTaskActive(int32_t taskId);
    // Activates a task as the main task or as a normal one, with its analytics event, the kill counter
    // of a kill task and every child as a normal task. Nothing for a completed task, nor for a normal
    // task that is active already; the main task -1 leaves the player without one. Task 112 (the way
    // to the boat) shows the HUD's bag button and the map's arrow first, whatever else happens.
    static void setTask(bool isMain, int32_t taskIdx);
    // Records the task as completed, once: drops its and its children's kill counters, activates its
    // next task (a main task's as the main task, a normal task's as a normal one, which the focus
    // follows), takes the goods of a delivery, and sends "TaskChanged" with the id. Completing task 112
    // starts the passage to the ship first, whatever else happens.
    static void setCompleteTask(int32_t idx);
    // The active tasks (normal ones in order, then the main task) whose targets are met by themselves:
    // a top-level collect task whose goods are present, every collect child, a kill task whose counter
    // is full or missing. Empty when there is none.
    static std::vector<int32_t> checkTaskComplete();
    // Whether a collect child's goods are present; false for any other task.
    static bool checkTaskComplete(int32_t idx);
    // Whether the active task can be handed in at a task trigger: a delivery whose goods are present, a
    // kill-for-someone task whose counter is full (or missing), a place or a person. True sends
    // "TaskChanged" with -1.
    static bool checkTaskCanDeliver(int32_t idx);
    // Whether the goods of a collect or delivery task are present: in the home store while the player
    // is at home, else in the bag. No goods listed counts as present.
    static bool hasTaskGoods(int32_t idx);

    // Kill counters: at most one per active kill task.
    // Adds the counter of the task unless it has one.
    static void addActiveTaskFinishNum(int32_t taskIdx);
    // Drops the task's counter; nothing when it has none.
    static void removeActiveTaskFinishNum(int32_t taskIdx);
    // The task's counter; null when it has none.
    static const CountTypeTask* getActiveTaskFinish(int32_t taskIdx);
    // The kills counted for the monster name of the kill task; 0 without a counter, for a name the task
    // does not list, or for a count the counter does not hold.
    static int32_t getActiveTaskFinishNum(int32_t taskIdx, std::string_view name);
    static int32_t getKillMonsterNum(const std::string& name);
    // Counts kills of a monster kind (by the text key of its name) in the kill table and in the
    // counter of every active kill task that names it, and tells the task listeners ("TaskChanged").
    static void addKillNum(const std::string& name, int32_t num);

    // Lessons (kro::teachIdx), each its own flag. Marking one done tells the tutorial first (every time);
    // a negative id is ignored.
    static bool isTeachComplete(int32_t lesson);
    static void completeTeach(int32_t lesson);
    static void removetTeach(int32_t lesson);

    // Appends a map ("Prefabs/map/<Name>") to the unlocked ones with its analytics event and makes it the
    // last unlocked; false, changing nothing, when it is unlocked already.
    static bool unlockMap(const std::string& path);

    // Game lifecycle.
    // A fresh State (every field back to its process-start value, the bag empty), the store emptied
    // with its counter, the drains off the clock.
    static void resetState();
    // A new game's state: a fresh state with full HP and power, 10 bag slots, benches at 0, the first
    // landing unlocked; no drain runs yet and nothing is saved.
    static void newGameState();
    // A new game: its state with the power drain running; then saved.
    static void init();
    // Starts the power drain, replacing a running one.
    static void addPowerCounter();
    static void PowerCost(kro::TimeCounter& counter);
    static void HPCost(kro::TimeCounter& counter);
    // Empties the bag into the store; with isShowTip the HUD lists what was stored.
    static void fillBagDataToStorehouse(bool isShowTip);
    // Moves the stored task goods into the bag, for leaving home.
    static void removeStorehouseToBagData();
    // Writes the player save of the current slot (only the save time while the cave exit is locked),
    // keeping the save it replaces as the previous good one; a full save also writes the teammates'
    // files and empties the pending purchases. False, with an error line and a message to the player,
    // when the file could not be written; the old file then stays as it was.
    static bool saveToFile();
    // Builds the game of the current slot: the saved one, or a new game when there is no save or only
    // its save time (the slot is emptied first). A damaged save gives way to the previous good one (the
    // player is told). Pending real-money purchases are granted again. False, with an error line and a
    // message to the player, for a save that cannot be read or is damaged with no good one before it:
    // the state and the slot's files are left untouched.
    static bool loadFromFile();

private:
    static void takeOffClock(std::shared_ptr<kro::TimeCounter>& counter);
    static void died();
};

inline PlayerData::State PlayerData::s_state;
