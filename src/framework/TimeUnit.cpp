/*
 * Turns scaled frame time into game time and wakes what depends on it. update gathers real seconds
 * and steps the time, then ticks the countdowns; those that ended wait in the removal pool until
 * lateUpdate takes them off the list. init, loadFromFile and addTime set GameTime directly, past
 * the hourly and time-of-day events. The day and clock-text queries are static, so they need no
 * instance.
 */
#include "framework/TimeUnit.h"

#include <algorithm>

#include "data/Global.h"
#include "engine/scene/Time.h"
#include "fmt/format.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    reg.add<TimeUnit>("TimeUnit").field("m_perMinValue", &TimeUnit::m_perMinValue);
});

void TimeUnit::awake() {
    Singleton::awake();
    if (s_Instance() == this && !gameObject().parent()) gameObject().dontDestroyOnLoad();
}

void TimeUnit::update() {
    const float dt = engine::Time::deltaTime();
    // A pause keeps the fraction gathered so far, so the first step after it needs only the rest.
    if (!m_IsGameTimePause) {
        m_timeCout += dt;
        if (m_timeCout >= m_perMinValue) step();
    }
    // Countdowns run on while the game time is paused. A copy of the list, so handlers may add more.
    const auto ticking = m_timeCountEvents;
    for (const auto& counter : ticking) {
        counter->updateTime(dt);
        if (counter->getState() == kro::TimeCounter::Time_State_end) m_timeCountEventRemovedPool.push_back(counter);
    }
}

void TimeUnit::lateUpdate() {
    // One pool entry takes one occurrence off, the earliest, so a countdown removed and then added
    // again within a frame keeps its new entry.
    for (const auto& gone : m_timeCountEventRemovedPool) {
        auto it = std::find(m_timeCountEvents.begin(), m_timeCountEvents.end(), gone);
        if (it != m_timeCountEvents.end()) m_timeCountEvents.erase(it);
    }
    m_timeCountEventRemovedPool.clear();
}

void TimeUnit::step() {
    const int32_t before = GameTime.AllTime();
    GameTime.AllTime(before + 60);
    m_timeCout = std::max(m_timeCout - m_perMinValue, 0.0f);
    // The time has already moved, so handlers read the new hour: the step from 21540 to 21600
    // changes the quotient from 5 to 6 and fires.
    if (before / 3600 != GameTime.AllTime() / 3600) m_preHourEvents();
    // Only an exact match fires: steps of 60 from 21000 land on 64800 but pass over 64830.
    if (auto it = m_perDayEvents.find(timeOfDay()); it != m_perDayEvents.end()) {
        const timeEvent handlers = it->second;  // a handler may change the table
        handlers();
    }
}

void TimeUnit::addPerDayEvents(int32_t timeOfDay, kro::Callback<> handler) {
    m_perDayEvents[timeOfDay] += std::move(handler);
}

void TimeUnit::removePerDayEvents(int32_t timeOfDay, const kro::Callback<>& handler) {
    if (auto it = m_perDayEvents.find(timeOfDay); it != m_perDayEvents.end()) it->second -= handler;
}

void TimeUnit::addHourEvent(kro::Callback<> handler) {
    if (!m_preHourEvents.contains(handler)) m_preHourEvents += std::move(handler);
}

void TimeUnit::addTimeCount(const std::shared_ptr<kro::TimeCounter>& counter) {
    if (!counter) return;
    m_timeCountEvents.push_back(counter);
    counter->Start();
}

bool TimeUnit::hasTimeCount(const std::shared_ptr<kro::TimeCounter>& counter) const {
    return std::find(m_timeCountEvents.begin(), m_timeCountEvents.end(), counter) != m_timeCountEvents.end();
}

void TimeUnit::removeTimeCount(const std::shared_ptr<kro::TimeCounter>& counter) {
    // Only queued: until lateUpdate the countdown is still on the list, so hasTimeCount stays true
    // and update may tick it again.
    if (counter) m_timeCountEventRemovedPool.push_back(counter);
}

int32_t TimeUnit::timeOfDay() {
    // The remainder takes the sign of the dividend: -60 stays -60 and becomes 86340, which is
    // 23:59.
    const int32_t s = GameTime.AllTime() % kDaySeconds;
    return s < 0 ? s + kDaySeconds : s;
}

int32_t TimeUnit::getHour() { return timeOfDay() / 3600; }

int32_t TimeUnit::getSurviverDay() { return GameTime.AllTime() / kDaySeconds + 1; }

bool TimeUnit::getIsAm() {
    const int32_t s = timeOfDay();
    return s >= 6 * 3600 && s < 18 * 3600;
}

std::string TimeUnit::clockText(int32_t hour, int32_t minute) {
    const bool pm = hour >= 12;
    if (kro::Global::isChinese()) return fmt::format("{:02}:{:02}{}", hour, minute, pm ? " 下午" : " 上午");
    // The 12-hour clock an English reader expects: 12:10 AM just after midnight, 12:30 PM after noon.
    const int32_t twelve = hour % 12 == 0 ? 12 : hour % 12;
    return fmt::format("{}:{:02}{}", twelve, minute, pm ? " PM" : " AM");
}

std::string TimeUnit::getShowTime() { return getShowTime(0); }

std::string TimeUnit::getShowTime(int32_t hoursToAdd) {
    const int32_t s = timeOfDay();
    // Adding 24 before the second remainder brings a negative sum into range: 23 + 2 gives 1, 0 -
    // 1 gives 23.
    const int32_t hour = ((s / 3600 + hoursToAdd) % 24 + 24) % 24;
    return clockText(hour, (s % 3600) / 60);
}

void TimeUnit::addTime(int32_t seconds) { GameTime.AllTime(GameTime.AllTime() + seconds); }

void TimeUnit::init() {
    GameTime.AllTime(kNewGameTime);
    m_timeStartEvent();
}

void TimeUnit::saveToFile(engine::BinaryWriter& writer) { writer.writeInt32(GameTime.AllTime()); }

void TimeUnit::loadFromFile(engine::BinaryReader& reader) {
    // A failed read throws before the time is set, so the old time stands and no event fires.
    GameTime.AllTime(reader.readInt32());
    m_timeStartEvent();
}
