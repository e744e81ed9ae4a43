// The game clock: one component (a Singleton) on the object "timeObject", made by the start-up loader
// and kept across scene loads. It adds 60 game seconds for each real second of the engine's scaled frame
// time (at most one step a frame; the rest carries over), fires the hourly and time-of-day events,
// ticks the game's countdowns and formats the clock text.
//
// The game time itself is the static GameTime, so it outlives any clock; it is saved in the player save.
// Pausing stops only the game time: the countdowns on the list keep ticking.
//
//   TimeUnit::s_Instance()->addHourEvent({this, &WeatherUnit::onHour});
//   TimeUnit::s_Instance()->addPerDayEvents(18 * 3600, {this, &DayNightControl::onDusk});
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/BinaryIO.h"
#include "framework/ProcessStatic.h"
#include "framework/Singleton.h"
#include "framework/TimeCounter.h"

// The game time in game seconds counted from 00:00 of day 1.
class mTime {
public:
    int32_t AllTime() const { return m_allTime; }
    void AllTime(int32_t seconds) { m_allTime = seconds; }

private:
    int32_t m_allTime = 0;
};

class TimeUnit : public kro::Singleton<TimeUnit> {
public:
    using timeEvent = kro::Delegate<>;

    static constexpr int32_t kDaySeconds = 86400;
    static constexpr int32_t kNewGameTime = 21000;  // 05:50 of day 1
    // The latest game time a save may hold: half the int range, so that the clock, which counts int32
    // game seconds, does not run past the int limit in a game loaded from it (that would take another
    // 200 real days of play).
    static constexpr int32_t kLatestGameTime = std::numeric_limits<int32_t>::max() / 2;
    static inline mTime GameTime;
    static inline const kro::ProcessStatic<mTime> s_gameTimeAtStart{GameTime};

    std::map<int32_t, timeEvent> m_perDayEvents;  // by time of day in seconds
    timeEvent m_preHourEvents;
    std::vector<std::shared_ptr<kro::TimeCounter>> m_timeCountEvents;
    std::vector<std::shared_ptr<kro::TimeCounter>> m_timeCountEventRemovedPool;
    float m_timeCout = 0;  // real seconds gathered towards the next step
    int32_t m_FlushCycle = 172800;
    int32_t m_morningTime = 25200;
    int32_t m_nightTime = 68400;
    timeEvent m_timeStartEvent;  // fired when the time is set for a new game or loaded
    bool m_IsGameTimePause = false;
    float m_perMinValue = 1;  // real seconds per 60-second game step

    void awake() override;
    void update() override;
    void lateUpdate() override;

    void PauseGameTime() { m_IsGameTimePause = true; }
    void resumeGameTime() { m_IsGameTimePause = false; }

    void addTimeStartListener(kro::Callback<> handler) { m_timeStartEvent += std::move(handler); }
    void addPerDayEvents(int32_t timeOfDay, kro::Callback<> handler);
    void removePerDayEvents(int32_t timeOfDay, const kro::Callback<>& handler);
    void addHourEvent(kro::Callback<> handler);
    void removeHourEvent(const kro::Callback<>& handler) { m_preHourEvents -= handler; }

    // Appends the countdown (twice added, it ticks twice a frame) and starts it from zero.
    void addTimeCount(const std::shared_ptr<kro::TimeCounter>& counter);
    bool hasTimeCount(const std::shared_ptr<kro::TimeCounter>& counter) const;
    // Takes the countdown off the list after the current frame.
    void removeTimeCount(const std::shared_ptr<kro::TimeCounter>& counter);

    static int32_t getHour();         // 0 to 23
    static int32_t getSurviverDay();  // day 1 is the first day
    // Daytime: 06:00:00 up to 17:59:59.
    static bool getIsAm();
    // In Chinese "HH:MM" in 24-hour digits, then " 上午" before noon and " 下午" from noon on; in English
    // the 12-hour clock, "h:MM AM" before noon and "h:MM PM" from noon on ("12:10 AM", "1:20 PM").
    static std::string getShowTime();
    // The same for the current time plus whole hours (the waking time of a rest).
    static std::string getShowTime(int32_t hoursToAdd);

    // Adds game seconds at once; no hourly or time-of-day event fires for the time skipped.
    static void addTime(int32_t seconds);
    // A new game: 05:50 of day 1, then the time-start event.
    void init();
    // The game time as one little-endian int32.
    static void saveToFile(engine::BinaryWriter& writer);
    // Reads that int32 (throws engine::ReadError on a short file) and fires the time-start event.
    void loadFromFile(engine::BinaryReader& reader);

private:
    static int32_t timeOfDay();
    static std::string clockText(int32_t hour, int32_t minute);
    void step();
};
