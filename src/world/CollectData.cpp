/*
 * Stamps a collected record with wall-clock time, while the time stood grows by frame time.
 */
#include "world/CollectData.h"

#include "world/MapScript.h"

void CollectData::Collected() {
    m_isCollected = true;
    m_lastCollectedTime = MapScript::utcNow();
}

void CollectData::reset() {
    m_existTimeCount = 0;
    m_isCollected = false;
}

void CollectData::update(float dt) {
    if (!m_isCollected) m_existTimeCount += dt;
}
