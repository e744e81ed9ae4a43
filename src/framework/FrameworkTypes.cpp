#include "framework/FrameworkTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "services/talkingDataSdk.h"
#include "world/TimeUnit.h"

namespace kro {

void registerFrameworkTypes() {
    auto& reg = engine::ComponentRegistry::global();
    reg.add<TimeUnit>("TimeUnit").field("m_perMinValue", &TimeUnit::m_perMinValue);
    reg.add<talkingDataSdk>("talkingDataSdk");
}

}  // namespace kro
