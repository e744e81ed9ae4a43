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
        .field("m_btnCollectHnadBG", &GameView::m_btnCollectHnadBG)
        .field("m_workBenctBtn", &GameView::m_workBenctBtn)
        .field("m_workBenctBtnBg", &GameView::m_workBenctBtnBg)
        .field("m_btnCinema", &GameView::m_btnCinema)
        .field("m_EntranceSwitchPanel", &GameView::m_EntranceSwitchPanel)
        .field("m_returnHomeBut", &GameView::m_returnHomeBut)
        .field("m_addMaterialBtn", &GameView::m_addMaterialBtn);
});

using kro::Common::GameData;

namespace {

constexpr int32_t kToastFontSize = 20;

void setText(engine::GameObject* parent, const char* child, const std::string& text) {
    engine::GameObject* o = parent ? parent->find(child) : nullptr;
    if (auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr) t->setText(text);
}

void setFill(engine::GameObject* parent, const char* child, float fill) {
    engine::GameObject* o = parent ? parent->find(child) : nullptr;
    if (auto* img = o ? o->getComponent<engine::ui::Image>() : nullptr) img->setFillAmount(fill);
}

float share(float cur, float max) { return max > 0 ? cur / max : 0; }

}  // namespace

GameView::GameView() {
    onMessage("keyAddMateril", [this] { keyAddMateril(); });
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
    BaseUI::onDestroy();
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

void GameView::updatePlayerAttribute() {
    engine::GameObject* head = m_headicon.get();
    setText(head, "txt_hp", number(PlayerData::getCurHp()) + "/" + number(PlayerData::getMaxHp()));
    setText(head, "txt_power", number(PlayerData::getCurPower()) + "/" + number(PlayerData::getMaxPower()));
    setFill(head, "hp_p", share(PlayerData::getCurHp(), PlayerData::getMaxHp()));
    setFill(head, "power_p", share(PlayerData::getCurPower(), PlayerData::getMaxPower()));
}

void GameView::keyChangeWP(int32_t idx) {
    PlayerData::setCurUsedWeaponPosIdx(idx);
    if (auto* gc = GameControl::s_Instance())
        if (auto* player = gc->m_playerControl.get()) player->setmoveASpeed();
}

void GameView::flushTime() {
    if (auto* text = m_timeText.get()) text->setText(TimeUnit::getShowTime());
    if (auto* text = m_dayText.get()) text->setText(std::to_string(TimeUnit::getSurviverDay()));
    if (auto* icon = m_weatherImg.get(); icon && !TimeUnit::getIsAm())
        icon->setSprite(engine::Sprite::load("ui/common/weather/battle_time_3"));
}

// The weather icon and animation come with the weather.
void GameView::flushWeatherUI() {}

void GameView::flushGold(const std::string& /*broadcastName*/, kro::DataBundle* /*bundle*/) {
    if (auto* text = m_goldText.get()) text->setText(std::to_string(PlayerData::Gold()));
}

// The flash of the damage overlay and the weapon slots come with the status panel.
void GameView::showDamageEffect() {}

void GameView::updateWeaponUI() {}

// The quick-use list comes with the quick-use bar.
void GameView::updateQuickUseView() {}

void GameView::flushQuickUseBtn(bool atHome) {
    if (atHome) PlayerData::m_curQuickUseItem = -1;
}

// The tracker's texts and its tips come with the task tracker.
void GameView::setTaskText() {}

void GameView::flashTaskTipView() {}

// The bag and storehouse dialogs come with the inventory views.
void GameView::setBagBtnShowStoreHouse() {}

void GameView::setBagBtnShowBag() {}

// The death panel comes with the HUD's death and revival.
void GameView::ShowRoleDiedPancel() {}

void GameView::removeTeachPanel() {
    if (auto* panel = mTeachPanel.get()) engine().destroy(panel);
    mTeachPanel.reset();
}
