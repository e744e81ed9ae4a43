#include "framework/FrameworkTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "framework/BaseUI.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "world/TimeUnit.h"

namespace kro {

void registerFrameworkTypes() {
    auto& reg = engine::ComponentRegistry::global();
    reg.add<TimeUnit>("TimeUnit").field("m_perMinValue", &TimeUnit::m_perMinValue);
    reg.add<UI::UIManager>("UIManager");
    UI::BaseUI::registerView<UI::BaseUI>("BaseUI");
    reg.add<talkingDataSdk>("talkingDataSdk");
    // Opening the attack lesson is an analytics step.
    UI::UIManager::onTeachStep = [](const std::string& step) {
        if (auto* td = talkingDataSdk::_instance()) td->teachData(step);
    };
}

}  // namespace kro
