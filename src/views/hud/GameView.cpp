#include "views/hud/GameView.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "views/hud/UIMessageEvent.h"
#include "world/GameControl.h"
#include "world/WeatherUnit.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<GameView>("GameView")
        .field("m_moveStick", &GameView::m_moveStick)
        .field("m_atkStick", &GameView::m_atkStick)
        .field("m_WalkStateBtn", &GameView::m_WalkStateBtn)
        .field("m_walkStateImg", &GameView::m_walkStateImg)
        .field("m_runStateImg", &GameView::m_runStateImg)
        .field("m_objForDisInput", &GameView::m_objForDisInput)
        .field("m_cancelTrs", &GameView::m_cancelTrs)
        .field("m_optionBtn", &GameView::m_optionBtn)
        .field("m_selectedBulletPanel", &GameView::m_selectedBulletPanel)
        .field("m_bulletSelectedItem", &GameView::m_bulletSelectedItem)
        .field("m_minMapBtn", &GameView::m_minMapBtn)
        .field("m_teachRunImg", &GameView::m_teachRunImg)
        .field("m_headicon", &GameView::m_headicon)
        .field("m_naiLiIcon", &GameView::m_naiLiIcon)
        .field("m_timeText", &GameView::m_timeText)
        .field("m_dayText", &GameView::m_dayText)
        .field("m_weatherImg", &GameView::m_weatherImg)
        .field("m_goldText", &GameView::m_goldText)
        .field("m_btnCollectHnad", &GameView::m_btnCollectHnad)
        .field("m_changeMapBtn", &GameView::m_changeMapBtn)
        .field("m_btnTeamMate", &GameView::m_btnTeamMate)
        .field("m_btnTeamHouse", &GameView::m_btnTeamHouse)
        .field("m_teamPancel", &GameView::m_teamPancel)
        .field("m_addMaterialBtn", &GameView::m_addMaterialBtn)
        // Status panel.
        .field("m_healthBut", &GameView::m_healthBut)
        .field("m_noHealthBut", &GameView::m_noHealthBut)
        .field("m_damageEffect", &GameView::m_damageEffect)
        .field("m_fishingBtn", &GameView::m_fishingBtn)
        .field("m_changeWeaponTechImage", &GameView::m_changeWeaponTechImage)
        // Quick-use bar.
        .field("m_quickUseBtn", &GameView::m_quickUseBtn)
        .field("m_quickUseMask", &GameView::m_quickUseMask)
        .field("m_teachEatImg", &GameView::m_teachEatImg)
        // Task tracker.
        .field("m_mianTaskText", &GameView::m_mianTaskText)
        .field("m_childTaskText", &GameView::m_childTaskText)
        .field("m_missionFlashText", &GameView::m_missionFlashText)
        // Context buttons.
        .field("m_btnCollectHnadBG", &GameView::m_btnCollectHnadBG)
        .field("m_EntranceSwitchPanel", &GameView::m_EntranceSwitchPanel)
        .field("m_workBenctBtn", &GameView::m_workBenctBtn)
        .field("m_workBenctBtnBg", &GameView::m_workBenctBtnBg)
        .field("m_saveSleep", &GameView::m_saveSleep)
        .field("m_fishCountDown", &GameView::m_fishCountDown)
        .field("m_btnCinema", &GameView::m_btnCinema)
        .field("m_btnBag", &GameView::m_btnBag)
        .field("m_headBut", &GameView::m_headBut)
        .field("m_shopBut", &GameView::m_shopBut)
        // Death, the return home and the progress bar.
        .field("roleDiedPancel", &GameView::roleDiedPancel)
        .field("roleDiedMask", &GameView::roleDiedMask)
        .field("m_tipLoading", &GameView::m_tipLoading)
        .field("m_returnHomeBut", &GameView::m_returnHomeBut)
        .field("m_stopReturnBtn", &GameView::m_stopReturnBtn)
        .field("m_returnBack", &GameView::m_returnBack)
        .field("m_unlockSafeRoom", &GameView::m_unlockSafeRoom)
        .field("isCanShowSafeRoomTip", &GameView::isCanShowSafeRoomTip)
        .field("m_shareTip", &GameView::m_shareTip)
        .field("m_rewardTip", &GameView::m_rewardTip);
});

using kro::Common::GameData;

namespace {

constexpr int32_t kToastFontSize = 20;

}  // namespace

GameView::GameView() {
    onMessage("keyAddMateril", [this] { keyAddMateril(); });
    answerStatusPanel();
    answerBulletPanel();
    answerQuickUse();
    answerTaskTracker();
    answerContextButtons();
    answerDeathPanel();
    answerShare();
    onMessage("keyRun", [this] { keyRun(); });
    onMessage("keyWalk", [this] { keyWalk(); });
}

void GameView::awake() {
    // Only letting go ends an attack; the thumb coming back to the centre does not.
    if (auto* stick = m_atkStick.get()) stick->setEndMoveAtCentre(false);
    wireSticks();
}

void GameView::start() {
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BuyEvent, {this, &GameView::flushGold});
    BaseUI::start();
    setTaskText();
    updatePlayerAttribute();
    flushGold(GameData::BROADCAST_BuyEvent, nullptr);
    flushTime();
    flushWeatherUI();
    WeatherUnit::addweatherChangeResults({this, &GameView::flushWeatherUI});
    flushQuickUseBtn(true);
    kro::BroadcastCenter::addListener(GameData::BROADCAST_UIMessage, {this, &GameView::ShowMessageListener});
    if (auto* dev = m_addMaterialBtn.get()) dev->setActive(kro::Global::m_runingMode == kro::Game_RuningMode_Debug);
}

void GameView::update() {
    auto* input = engine().system<engine::Input>();
    if (!input) return;
    for (auto [key, slot] : {std::pair{engine::Key::Z, 0}, std::pair{engine::Key::X, 1}, std::pair{engine::Key::C, 2}})
        if (input->getKeyDown(key)) keyChangeWP(slot);
}

void GameView::onDestroy() {
    kro::BroadcastCenter::removeAllListenersByActions({this, &GameView::ShowMessageListener});
    kro::BroadcastCenter::removeAllListenersByActions({this, &GameView::flushGold});
    // A HUD replaced by another game's no longer refreshes its clock.
    if (auto* clock = TimeUnit::s_Instance(); clock && m_clockCounter) clock->removeTimeCount(m_clockCounter);
    BaseUI::onDestroy();
}

bool GameView::onBoatOrTutorialMap() {
    auto* gc = GameControl::s_Instance();
    const MapScript* map = gc ? gc->m_mapScript.get() : nullptr;
    const std::string name = map ? map->gameObject().name() : "";
    return name.find("Boat") != std::string::npos || name.find("Tutorial") != std::string::npos;
}

void GameView::showChild(const engine::GameObject* parent, std::string_view path, bool show) {
    if (engine::GameObject* o = parent ? parent->find(path) : nullptr) o->setActive(show);
}

void GameView::ShowMessageListener(const std::string& broadcastName, kro::DataBundle* bundle) {
    if (broadcastName != GameData::BROADCAST_UIMessage || !bundle) return;
    const auto message = UIMessageEvent::read(bundle);
    if (message.type == UIMessageEvent::typeToast) {
        showDefaultToast(message.content);
    } else if (message.type == UIMessageEvent::typeTopMessage) {
        if (auto* canvas = m_Canvas.get())
            ShowTopMsg(engine::ui::RectTransform::of(canvas->gameObject()), message.content, engine::Color::white(),
                       kToastSprite, kToastFontSize);
    }
}

// A text of nothing but spaces and line breaks (the list of goods stored from an empty bag) would be an
// empty box.
void GameView::toast(const std::string& msg, bool heightWithText) {
    if (auto* canvas = m_Canvas.get()) toastOn(engine::ui::RectTransform::of(canvas->gameObject()), msg, heightWithText);
}

void GameView::toastOn(engine::ui::RectTransform& canvas, const std::string& msg, bool heightWithText) {
    if (msg.find_first_not_of(" \n\r\t") == std::string::npos) return;
    ShowToast(canvas, msg, engine::Color::white(), kToastSprite, kToastFontSize, heightWithText);
}

void GameView::showPlainToast(const std::string& msg) {
    if (auto* canvas = m_Canvas.get())
        ShowToast(engine::ui::RectTransform::of(canvas->gameObject()), msg, engine::Color::white(), kToastFontSize);
}

engine::Routine GameView::toastLater(std::string msg, float delay, bool heightWithText) {
    co_await engine::seconds(delay);
    toast(msg, heightWithText);
}

void GameView::showDefaultToast(const std::string& msg) { toast(msg, false); }

void GameView::showDefaultToastDeley(const std::string& msg, float delay) {
    if (msg.empty()) return;
    if (delay > 0)
        startRoutine(toastLater(msg, delay, false));
    else
        toast(msg, false);
}

// Every call keeps its own text, so a second message before the first one's delay ends is not lost.
void GameView::showDefaultToastHeightWithText(const std::string& msg, float delayTime) {
    m_curShowItemDes = msg;
    if (msg.empty()) return;
    if (!m_Canvas) {
        engine::log::warn("showDefaultToastHeightWithText:m_Canvas==null");
        return;
    }
    startRoutine(toastLater(msg, delayTime, true));
}

void GameView::hideControlWidget() {
    if (auto* gc = GameControl::s_Instance())
        if (auto* player = gc->m_playerControl.get()) player->AcctackStickDisActive();
    if (auto* canvas = m_Canvas.get()) canvas->gameObject().setActive(false);
}

void GameView::showControlWidget() {
    if (auto* canvas = m_Canvas.get()) canvas->gameObject().setActive(true);
    flashTaskTipView();
}

void GameView::keyAddMateril() {
    if (kro::Global::m_runingMode != kro::Game_RuningMode_Debug) {
        engine::log::warn("keyAddMateril works only in the Debug running mode");
        return;
    }
    using kro::material_type;
    auto& store = playerMaterialManager::Intance();
    for (const auto& [id, data] : GameData::m_materialData) {
        switch (data->m_type) {
            case material_type::material_type_base:
                store.AddMaterial(id, 5);
                break;
            case material_type::material_type_wuqi:
            case material_type::material_type_equip_cap:
            case material_type::material_type_equip_cloth:
            case material_type::material_type_equip_shoes:
                store.AddMaterial(id, 1);
                break;
            case material_type::material_type_danyao:
                store.AddMaterial(id, 99);
                break;
            default:
                break;
        }
    }
}

std::string GameView::number(float v) { return fmt::format("{:.7g}", v); }

void GameView::removeTeachPanel() {
    if (auto* panel = mTeachPanel.get()) engine().destroy(panel);
    mTeachPanel.reset();
}
