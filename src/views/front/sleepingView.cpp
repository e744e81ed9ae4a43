/*
 * Turns hours of rest chosen on a slider into changes of HP, power and game time. Opening the
 * dialog pauses the clock, works out the allowed hours from the current power and starts at the
 * longest rest. The slider and the addtime steps both end in onvalueChange, which stores the hours
 * and refreshes the texts, so sleep only has to read m_curSeletTime. Resting changes the player's
 * state first, then closes the dialog and starts the black screen, whose callback writes the save.
 */
#include "views/front/sleepingView.h"

#include <algorithm>
#include <cmath>

#include "data/CodeTexts.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "framework/AudioManager.h"
#include "framework/BlackTips.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<sleepingView>("sleepingView")
        .field("m_root", &sleepingView::m_root)
        .field("m_slider", &sleepingView::m_slider)
        .field("m_minTime", &sleepingView::m_minTime)
        .field("m_maxTime", &sleepingView::m_maxTime)
        .field("m_seleTime", &sleepingView::m_seleTime)
        .field("m_endTime", &sleepingView::m_endTime)
        .field("m_costPower", &sleepingView::m_costPower)
        .field("m_getHp", &sleepingView::m_getHp);
});

using kro::Global;
using kro::UI::UIManager;

namespace {

constexpr int32_t kMinPower = 70;
constexpr float kTypeSeconds = 2, kFadeDelay = 3;

using viewkit::setText;

std::string hoursText(int32_t hours) { return kro::Common::CodeTexts::format(kro::Common::CodeText::restHours, hours); }

// The black screen: the resting text types itself out, then screen and text fade away; the rest is saved
// (saying so only when the save was written) and the black screen closes itself.
void showBlackTips() {
    const std::string text = Global::m_curLanguage == kro::res_Location_ch ? "正在休息..." : "Resting...";
    kro::BlackTips::show(text, kTypeSeconds, kFadeDelay, [](kro::UI::BaseUI* tips) {
        // Without a screen only this error is added; the rest has already been applied and is
        // still saved below.
        if (!tips) engine::log::error("no black resting screen; the rest is saved at once");
        if (PlayerData::saveToFile()) sleepingView::showSave();
        kro::BlackTips::close(tips);
    });
}

}  // namespace

sleepingView::sleepingView() {
    onMessage("onvalueChange", [this] { onvalueChange(); });
    onMessage("addtime", [this](const engine::Value& v) { addtime(engine::valueAs<int32_t>(v, 0)); });
    onMessage("sleep", [this] { sleep(); });
    onMessage("keyExit", [this] { keyExit(); });
}

void sleepingView::start() {
    m_tweenTransform = m_root;  // the view base slides it in
    BaseUI::start();
    if (auto* clock = TimeUnit::s_Instance()) clock->PauseGameTime();
    initData();
}

void sleepingView::onDestroy() {
    // Pairs with the pause in start, so the clock runs again whether the player rested or just
    // closed the dialog.
    if (auto* clock = TimeUnit::s_Instance()) clock->resumeGameTime();
    BaseUI::onDestroy();
}

void sleepingView::initData() {
    const float power = PlayerData::getCurPower();
    // Below 70 the range keeps its initial 0 to 0, so sleep only closes the dialog. From 70 on,
    // the longest rest leaves at least 60 power: 100 gives (100 - 60) / 10 = 4 hours, and 79 gives
    // 19 / 10 = 1, as the division drops the remainder.
    if (power >= kMinPower) {
        minTime = 1;
        maxTime = (static_cast<int32_t>(power) - 60) / kPowerPerHour;
    }
    setText(m_minTime, hoursText(minTime));
    setText(m_maxTime, hoursText(maxTime));
    // Whole hours only, also when the range is a single hour.
    if (auto* slider = m_slider.get()) {
        slider->setWholeNumbers(true);
        slider->setMinValue(static_cast<float>(minTime));
        slider->setMaxValue(static_cast<float>(maxTime));
        slider->setValueWithoutNotify(static_cast<float>(maxTime));
    }
    // Set before the refresh, because onvalueChange falls back to this value when there is no
    // slider.
    m_curSeletTime = maxTime;
    onvalueChange();
}

void sleepingView::onvalueChange() {
    auto* slider = m_slider.get();
    const int32_t hours = slider ? static_cast<int32_t>(std::trunc(slider->value())) : m_curSeletTime;
    setText(m_seleTime, std::to_string(hours));
    setText(m_endTime, TimeUnit::getShowTime(hours));
    setText(m_costPower, std::to_string(hours * kPowerPerHour));
    setText(m_getHp, std::to_string(hours * kHpPerHour));
    m_curSeletTime = hours;
}

void sleepingView::addtime(int32_t num) {
    // With a range of 1 to 4, a step of 2 from 3 stops at 4.
    m_curSeletTime = std::max(std::min(m_curSeletTime + num, maxTime), minTime);
    if (auto* slider = m_slider.get()) slider->setValueWithoutNotify(static_cast<float>(m_curSeletTime));
    onvalueChange();
}

void sleepingView::sleep() {
    const int32_t h = m_curSeletTime;
    if (h <= 0) {
        keyExit();
        return;
    }
    PlayerData::m_lastSleepNum = h;
    PlayerData::addCurHp(kHpPerHour * h);
    PlayerData::addCurPower(-kPowerPerHour * h);
    TimeUnit::addTime(kSecondsPerHour * h);
    // Read after addTime, so it marks the end of the rest and not its start.
    PlayerData::m_lastSleepTime = TimeUnit::GameTime.AllTime();
    keyExit();
    PlayerData::m_isHealth = true;
    PlayerData::m_isPiLao = false;
    // Comes last, so the save made by its callback holds all the changes above.
    showBlackTips();
}

void sleepingView::showSave() {
    if (auto* gc = GameControl::s_Instance()) gc->showSaveFail();
}

void sleepingView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    UIManager::DestoryView(this);
}
