/*
 * Restores or refreshes a group of gathering spots once per map load. The start links the group to
 * its saved record, or makes one, and then starts a routine that waits a frame, hides every spot
 * and shows a random choice of them. Later, spotCollected keeps the live count and the record in
 * step, and the time it stores decides when the next load may refresh.
 */
#include "world/collectPawn.h"

#include <vector>

#include "engine/scene/Engine.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "world/CollectArea.h"
#include "world/MapScript.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    addFlagTrigger<collectPawn>(reg, "collectPawn")
        .field("m_uuid", &collectPawn::m_uuid)
        .field("m_flushDelta", &collectPawn::m_flushDelta)
        .field("m_maxNum", &collectPawn::m_maxNum);
});

collectPawn::collectPawn() {
    onRoutine("initData", [this] { return initData(); });
}

void collectPawn::start() {
    if (!mapRoot()) m_mapLogic.reset(engine().findObjectOfType<MapScript>());
    MapScript* map = mapRoot();
    // An m_uuid of -1 means no identity in the map: such a group gets a record of its own that the
    // map does not hand out, so its counts start afresh on each load.
    std::shared_ptr<CollectData> saved = map && m_uuid != -1 ? map->findCollectDataByUUID(m_uuid) : nullptr;
    if (saved) {
        // The saved maximum wins over the template's.
        m_maxNum = saved->m_maxNum;
        m_curNum = saved->m_curNum;
        m_runTimeData = saved;
    } else {
        m_runTimeData = map && m_uuid != -1 ? map->createCollectData() : std::make_shared<CollectData>();
        m_runTimeData->m_uuid = m_uuid;
        m_runTimeData->m_maxNum = m_maxNum;
        m_runTimeData->m_curNum = m_curNum;
    }
    startRoutine("initData");
}

void collectPawn::spotCollected(const CollectData& spot) {
    // Tested before the count drops, so only the first spot out of a full group starts the delay.
    // With 3 of 3 shown, the first taken sets the time and leaves 2; the second finds 2 != 3 and
    // keeps that time.
    if (m_maxNum == m_curNum) m_runTimeData->m_lastCollectedTime = spot.m_lastCollectedTime;
    --m_curNum;
    m_runTimeData->m_curNum = m_curNum;
}

// Each draw takes a spot off the working list, so both loops end when the list runs out, whatever the
// saved counts say.
engine::Routine collectPawn::initData() {
    co_await engine::nextFrame();
    std::vector<CollectArea*> spots;
    for (const auto& child : gameObject().children())
        if (auto* spot = child->getComponent<CollectArea>()) {
            spot->hide();
            spots.push_back(spot);
        }
    // Needs a non-empty list: with size 0 the upper bound size() - 1 would wrap around. Callers
    // test for that first.
    auto draw = [&spots] {
        const size_t i = std::uniform_int_distribution<size_t>(0, spots.size() - 1)(kro::Random::generator());
        CollectArea* spot = spots[i];
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(i));
        return spot;
    };
    const double now = MapScript::utcNow();
    // The times are subtracted as doubles and only the difference becomes a float, which could not
    // hold wall-clock seconds exactly. A full group is not refreshed, however long it has waited.
    if (static_cast<float>(now - m_runTimeData->m_lastCollectedTime) >= m_flushDelta && m_maxNum != m_curNum) {
        m_curNum = 0;
        while (m_curNum < m_maxNum && !spots.empty()) {
            draw()->initColect();
            m_runTimeData->m_curNum = ++m_curNum;
            m_runTimeData->m_lastCollectedTime = now;
        }
        // The spots not drawn are put down as collected, so that a later load, which restores only
        // uncollected spots, does not show them in place of the chosen ones.
        for (CollectArea* left : spots)
            if (left->m_runTimeData) left->m_runTimeData->Collected();
        co_return;
    }
    int32_t shown = 0;
    while (shown < m_curNum && !spots.empty()) {
        // A collected spot, or one without a record, is used up by the draw but not counted, so
        // the loop goes on to the next.
        CollectArea* spot = draw();
        if (spot->m_runTimeData && !spot->m_runTimeData->m_isCollected) {
            spot->initColect();
            ++shown;
        }
    }
}
