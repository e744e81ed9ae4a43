/*
 * Describes the marker's type and its two template fields to the play layer, through a file-local
 * object built at static initialisation.
 */
#include "world/SaveMapDataTrigger.h"

#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<SaveMapDataTrigger>("SaveMapDataTrigger")
        .field("m_uuid", &SaveMapDataTrigger::m_uuid)
        .field("m_repeat", &SaveMapDataTrigger::m_repeat);
});
