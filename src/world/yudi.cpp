/*
 * Each activation schedules the message that hands the object back to the pool, so a reused drop
 * gets a fresh countdown.
 */
#include "world/yudi.h"

#include "framework/GameobjectPool.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<yudi>("yudi").field("m_desTime", &yudi::m_desTime);
});

yudi::yudi() {
    onMessage("recycle", [this] { kro::Common::GameobjectPool::getIntance().recleObject("yudi", &gameObject()); });
}

void yudi::onEnable() { invoke("recycle", m_desTime); }
