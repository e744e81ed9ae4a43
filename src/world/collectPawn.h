// A spot group: several gathering spots (CollectArea, its direct children) of which it shows m_maxNum,
// chosen at random, each time its refresh delay (wall-clock seconds) has passed, counted from its last
// refresh or from the first spot taken out of a full group. It refreshes only when its map loads;
// otherwise a load shows again the spots it had shown and that are not collected. Its counts are a
// CollectData record of the map state. A distance trigger of no kind: near the player it only shows its
// marker. A component of a map object; it lives with its map.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "world/CollectData.h"
#include "world/RoleDiatnceWithFlagEvent.h"

class CollectArea;

class collectPawn : public RoleDiatnceWithFlagEvent {
public:
    int32_t m_uuid = -1;
    float m_flushDelta = 0;  // seconds between refreshes
    int32_t m_maxNum = 0;    // spots shown per refresh
    std::shared_ptr<CollectData> m_runTimeData;
    int32_t m_curNum = 0;  // shown spots not yet collected

    collectPawn();

    void start() override;
    // A shown spot of the group was collected (its record): the counts follow.
    void spotCollected(const CollectData& spot);

private:
    // The refresh, a frame after the first (every spot has had its own first frame then).
    engine::Routine initData();
};
