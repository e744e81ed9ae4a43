/*
 * Fills the global component registry with types and the names under which their fields are
 * reachable. Entries pair a string with a member pointer, so a field is known to the registry by
 * its string and not by its C++ name. Plain components go in through add, views through
 * BaseUI::registerView, and widgets through the engine's addButton, addImage, addScrollRect and
 * addText. The same call also installs the UIManager hook that passes teaching steps on to
 * talkingDataSdk.
 */
#include "framework/FrameworkTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/WidgetFields.h"
#include "framework/BaseUI.h"
#include "framework/CustomButton.h"
#include "framework/CustomButtonTwo.h"
#include "framework/CustomImage.h"
#include "framework/CustomScrollRect.h"
#include "framework/CustomText.h"
#include "framework/FingerScaleChange.h"
#include "framework/LogScript.h"
#include "framework/ScrollList.h"
#include "framework/TabviewView.h"
#include "framework/UIManager.h"
#include "services/talkingDataSdk.h"
#include "state/SaveView.h"
#include "state/sleepingView.h"
#include "views/hud/ConverView.h"
#include "world/TimeUnit.h"

namespace kro {

void registerFrameworkTypes() {
    auto& reg = engine::ComponentRegistry::global();
    reg.add<TimeUnit>("TimeUnit").field("m_perMinValue", &TimeUnit::m_perMinValue);
    reg.add<UI::UIManager>("UIManager");
    UI::BaseUI::registerView<UI::BaseUI>("BaseUI");
    reg.add<talkingDataSdk>("talkingDataSdk");
    // The field calls chain on what registerView returns, as they do on add. The compiler checks
    // the member pointer but not the string beside it, so a renamed member leaves the registered
    // name as it was.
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
        // The instance is looked up on each call, so the hook can be installed before one exists;
        // a step that arrives while there is none is dropped.
        if (auto* td = talkingDataSdk::_instance()) td->teachData(step);
    };

    using namespace kro::UI;
    using engine::ui::asMemberOf;
    reg.add<TabviewView>("TabviewView")
        .field("arrangement", &TabviewView::arrangement)
        .field("mShowClickEft", &TabviewView::mShowClickEft);
    // The first two pointers name members through TabviewView, and asMemberOf turns them into
    // ScrollList members so that they fit this entry. The cell fields are named through ScrollList
    // itself and need no such step.
    reg.add<ScrollList>("ScrollList")
        .field("arrangement", asMemberOf<ScrollList>(&TabviewView::arrangement))
        .field("mShowClickEft", asMemberOf<ScrollList>(&TabviewView::mShowClickEft))
        .field("mCellItem", &ScrollList::mCellItem)
        .field("mCellItemSize", &ScrollList::mCellItemSize)
        .field("mCellItemNum", &ScrollList::mCellItemNum);
    engine::ui::addButton<CustomButton>(reg, "CustomButton")
        .field("onPointDown", &CustomButton::onPointDown)
        .field("onPointUp", &CustomButton::onPointUp);
    // Both handlers are named through CustomButton and carry the same strings as in its entry, so
    // the two button types answer to the same field names.
    engine::ui::addButton<CustomButtonTwo>(reg, "CustomButtonTwo")
        .field("onPointDown", asMemberOf<CustomButtonTwo>(&CustomButton::onPointDown))
        .field("onPointUp", asMemberOf<CustomButtonTwo>(&CustomButton::onPointUp));
    engine::ui::addImage<CustomImage>(reg, "CustomImage")
        .field("m_defaultanguage", &CustomImage::m_defaultanguage)
        .field("m_defaultImgpath", &CustomImage::m_defaultImgpath)
        .field("m_isLocationSprite", &CustomImage::m_isLocationSprite);
    engine::ui::addScrollRect<CustomScrollRect>(reg, "CustomScrollRect")
        .field("OnStartDragHandler", &CustomScrollRect::OnStartDragHandler)
        .field("OnEndDragHandler", &CustomScrollRect::OnEndDragHandler);
    engine::ui::addText<CustomText>(reg, "CustomText")
        .field("m_msgTextKey", &CustomText::m_msgTextKey)
        .field("m_previewLanguage", &CustomText::m_previewLanguage);
    reg.add<FingerScaleChange>("FingerScaleChange").field("m_lastDis", &FingerScaleChange::m_lastDis);
    reg.add<LogScript>("LogScript");
}

}  // namespace kro
