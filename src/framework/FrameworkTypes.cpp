#include "framework/FrameworkTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "framework/BaseUI.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "state/SaveView.h"
#include "state/sleepingView.h"
#include "views/hud/ConverView.h"
#include "world/GameControl.h"
#include "world/TimeUnit.h"

namespace kro {

void registerFrameworkTypes() {
    auto& reg = engine::ComponentRegistry::global();
    reg.add<TimeUnit>("TimeUnit").field("m_perMinValue", &TimeUnit::m_perMinValue);
    reg.add<UI::UIManager>("UIManager");
    UI::BaseUI::registerView<UI::BaseUI>("BaseUI");
    reg.add<talkingDataSdk>("talkingDataSdk");
    reg.add<GameControl>("GameControl");
    UI::BaseUI::registerView<ConverView>("ConverView")
        .field("m_logo_en", &ConverView::m_logo_en)
        .field("m_logo_ch", &ConverView::m_logo_ch)
        .field("m_bg", &ConverView::m_bg)
        .field("m_buttons", &ConverView::m_buttons)
        .field("m_logoBg", &ConverView::m_logoBg);
    UI::BaseUI::registerView<SaveView>("SaveView")
        .field("m_funtype", &SaveView::m_funtype)
        .field("m_buttons", &SaveView::m_buttons)
        .field("m_saveTip", &SaveView::m_saveTip);
    UI::BaseUI::registerView<sleepingView>("sleepingView")
        .field("m_root", &sleepingView::m_root)
        .field("m_slider", &sleepingView::m_slider)
        .field("m_minTime", &sleepingView::m_minTime)
        .field("m_maxTime", &sleepingView::m_maxTime)
        .field("m_seleTime", &sleepingView::m_seleTime)
        .field("m_endTime", &sleepingView::m_endTime)
        .field("m_costPower", &sleepingView::m_costPower)
        .field("m_getHp", &sleepingView::m_getHp);
    // Opening the attack lesson is an analytics step.
    UI::UIManager::onTeachStep = [](const std::string& step) {
        if (auto* td = talkingDataSdk::_instance()) td->teachData(step);
    };
}

}  // namespace kro
