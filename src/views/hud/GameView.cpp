/*
 * Ties the HUD together: it binds the template's fields to the widget set, lets the panels answer
 * their messages, and shows gold, time, weather and task texts. Construction adds the handlers,
 * awake wires the sticks, and start subscribes to the broadcasts and draws everything once, so
 * later events only refresh what changed. onDestroy takes the broadcast listeners off again.
 * Notices sent as a UI message broadcast end as a toast or a top message on the canvas, and the
 * delayed toasts wait in a routine before taking the same path as the direct ones.
 */
#include "views/hud/GameView.h"

#include <fmt/format.h>

#include "actors/player/PlayerLogic.h"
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
#include "world/GameControl.h"
#include "world/MapScript.h"
#include "world/UIMessageEvent.h"
#include "world/WeatherUnit.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) { GameView::registerType(reg); });

// Every template field of the HUD is one of its widgets or a panel's authored value.
void GameView::registerType(engine::ComponentRegistry& /*reg*/) {
    auto type = kro::UI::BaseUI::registerView<GameView>("GameView");
    // One setter serves widgets of different types: the pointer to member picks the field inside
    // m_w, and the field's type decides at compile time how readField reads the JSON. The pointer
    // is captured by copy, so the setter can outlive this function.
    auto widget = [&type](const char* name, auto member) {
        type.custom(name, [member](GameView& v, const nlohmann::json& j, engine::FieldContext& ctx) {
            engine::readField(j, v.m_w.*member, ctx);
        });
    };
    // The same with one more step, for a value kept in a panel of the view and not in m_w: first
    // the panel is picked, then its member.
    auto custom = [&type](const char* name, auto panel, auto member) {
        type.custom(name, [panel, member](GameView& v, const nlohmann::json& j, engine::FieldContext& ctx) {
            engine::readField(j, (v.*panel).*member, ctx);
        });
    };
    // The strings are the field names the template is read by, so they must match it letter for
    // letter, odd spellings included. Renaming a member does not require renaming its string.
    widget("m_moveStick", &HudWidgets::m_moveStick);
    widget("m_atkStick", &HudWidgets::m_atkStick);
    widget("m_WalkStateBtn", &HudWidgets::m_WalkStateBtn);
    widget("m_walkStateImg", &HudWidgets::m_walkStateImg);
    widget("m_runStateImg", &HudWidgets::m_runStateImg);
    widget("m_objForDisInput", &HudWidgets::m_objForDisInput);
    widget("m_cancelTrs", &HudWidgets::m_cancelTrs);
    widget("m_optionBtn", &HudWidgets::m_optionBtn);
    widget("m_selectedBulletPanel", &HudWidgets::m_selectedBulletPanel);
    widget("m_bulletSelectedItem", &HudWidgets::m_bulletSelectedItem);
    widget("m_minMapBtn", &HudWidgets::m_minMapBtn);
    widget("m_teachRunImg", &HudWidgets::m_teachRunImg);
    widget("m_headicon", &HudWidgets::m_headicon);
    widget("m_naiLiIcon", &HudWidgets::m_naiLiIcon);
    widget("m_timeText", &HudWidgets::m_timeText);
    widget("m_dayText", &HudWidgets::m_dayText);
    widget("m_weatherImg", &HudWidgets::m_weatherImg);
    widget("m_goldText", &HudWidgets::m_goldText);
    widget("m_btnCollectHnad", &HudWidgets::m_btnCollectHnad);
    widget("m_changeMapBtn", &HudWidgets::m_changeMapBtn);
    widget("m_btnTeamMate", &HudWidgets::m_btnTeamMate);
    widget("m_btnTeamHouse", &HudWidgets::m_btnTeamHouse);
    widget("m_teamPancel", &HudWidgets::m_teamPancel);
    widget("m_addMaterialBtn", &HudWidgets::m_addMaterialBtn);
    // Status panel.
    widget("m_healthBut", &HudWidgets::m_healthBut);
    widget("m_noHealthBut", &HudWidgets::m_noHealthBut);
    widget("m_damageEffect", &HudWidgets::m_damageEffect);
    widget("m_fishingBtn", &HudWidgets::m_fishingBtn);
    widget("m_changeWeaponTechImage", &HudWidgets::m_changeWeaponTechImage);
    // Quick-use bar.
    widget("m_quickUseBtn", &HudWidgets::m_quickUseBtn);
    widget("m_quickUseMask", &HudWidgets::m_quickUseMask);
    widget("m_teachEatImg", &HudWidgets::m_teachEatImg);
    // Task tracker.
    widget("m_mianTaskText", &HudWidgets::m_mianTaskText);
    widget("m_childTaskText", &HudWidgets::m_childTaskText);
    widget("m_missionFlashText", &HudWidgets::m_missionFlashText);
    // Context buttons.
    widget("m_btnCollectHnadBG", &HudWidgets::m_btnCollectHnadBG);
    widget("m_EntranceSwitchPanel", &HudWidgets::m_EntranceSwitchPanel);
    widget("m_workBenctBtn", &HudWidgets::m_workBenctBtn);
    widget("m_workBenctBtnBg", &HudWidgets::m_workBenctBtnBg);
    widget("m_saveSleep", &HudWidgets::m_saveSleep);
    widget("m_fishCountDown", &HudWidgets::m_fishCountDown);
    widget("m_btnCinema", &HudWidgets::m_btnCinema);
    widget("m_btnBag", &HudWidgets::m_btnBag);
    widget("m_headBut", &HudWidgets::m_headBut);
    widget("m_shopBut", &HudWidgets::m_shopBut);
    // Death, the return home and the progress bar.
    widget("roleDiedPancel", &HudWidgets::roleDiedPancel);
    widget("roleDiedMask", &HudWidgets::roleDiedMask);
    widget("m_tipLoading", &HudWidgets::m_tipLoading);
    widget("m_returnHomeBut", &HudWidgets::m_returnHomeBut);
    widget("m_stopReturnBtn", &HudWidgets::m_stopReturnBtn);
    widget("m_returnBack", &HudWidgets::m_returnBack);
    widget("m_unlockSafeRoom", &HudWidgets::m_unlockSafeRoom);
    // An authored setting of the death panel, not a widget, hence the two-step binding.
    custom("isCanShowSafeRoomTip", &GameView::m_death, &HudDeathPanel::isCanShowSafeRoomTip);
    widget("m_shareTip", &HudWidgets::m_shareTip);
    widget("m_rewardTip", &HudWidgets::m_rewardTip);
}

using kro::Common::GameData;

GameView::GameView() {
    // Handlers are added in the constructor, so they are in place before awake and start run.
    onMessage("keyAddMateril", [this] { keyAddMateril(); });
    m_status.answer();
    answerBulletPanel();
    m_quickUse.answer();
    m_tasks.answer();
    m_context.answer();
    m_death.answer();
    m_returnHome.answer();
    answerShare();
    onMessage("keyRun", [this] { keyRun(); });
    onMessage("keyWalk", [this] { keyWalk(); });
}

void GameView::awake() {
    // Only letting go ends an attack; the thumb coming back to the centre does not.
    if (auto* stick = m_w.m_atkStick.get()) stick->setEndMoveAtCentre(false);
    // Reached without an attack stick too, since only the setting above depends on it.
    wireSticks();
}

void GameView::start() {
    // This listener and the UI message one below point at this view, so onDestroy has to remove
    // both.
    kro::BroadcastCenter::addListener(GameData::BROADCAST_BuyEvent, {this, &GameView::flushGold});
    BaseUI::start();
    showControlsOnce();
    setTaskText();
    updatePlayerAttribute();
    // Called by hand as if the event had come, so the gold is shown before the first purchase.
    flushGold(GameData::BROADCAST_BuyEvent, nullptr);
    flushTime();
    // Drawn once now; the subscription on the next line repeats it at each weather change.
    flushWeatherUI();
    WeatherUnit::addweatherChangeResults({this, &GameView::flushWeatherUI});
    flushQuickUseBtn(true);
    kro::BroadcastCenter::addListener(GameData::BROADCAST_UIMessage, {this, &GameView::ShowMessageListener});
    // keyAddMateril tests the mode again, so hiding the button is not the only bar to it.
    if (auto* dev = m_w.m_addMaterialBtn.get()) dev->setActive(kro::Global::m_runingMode == kro::Game_RuningMode_Debug);
}

void GameView::update() {
    auto* input = engine().system<engine::Input>();
    if (!input) return;
    // Z, X and C choose weapon slots 0, 1 and 2. Each key is tested on its own, so two pressed in
    // the same frame are both handled, in that order.
    for (auto [key, slot] : {std::pair{engine::Key::Z, 0}, std::pair{engine::Key::X, 1}, std::pair{engine::Key::C, 2}})
        if (input->getKeyDown(key)) keyChangeWP(slot);
}

void GameView::onDestroy() {
    // Listeners are removed by object and method, so these pairs must match the ones given to
    // addListener in start.
    kro::BroadcastCenter::removeAllListenersByActions({this, &GameView::ShowMessageListener});
    kro::BroadcastCenter::removeAllListenersByActions({this, &GameView::flushGold});
    // A HUD replaced by another game's no longer refreshes its clock.
    m_status.stop();
    BaseUI::onDestroy();
}

GameView* GameView::current() {
    auto* gc = GameControl::s_Instance();
    // Null without a game controller, and also when its HUD is of another type, so callers must
    // test the result.
    return gc ? dynamic_cast<GameView*>(gc->hud()) : nullptr;
}

engine::GameObject* GameView::canvasObject() const {
    // Relies on the order of the children: the first one is returned whatever it is, or null when
    // there is none.
    const auto& children = gameObject().children();
    return children.empty() ? nullptr : children.front().get();
}

bool GameView::onBoatOrTutorialMap() {
    auto* gc = GameControl::s_Instance();
    const MapScript* map = gc ? gc->mapScript() : nullptr;
    // Without a controller or a map the name is empty and the answer is false. The search is
    // case-sensitive and finds the word anywhere in the name: "OldBoat2" matches, "boat" does not.
    const std::string name = map ? map->gameObject().name() : "";
    return name.find("Boat") != std::string::npos || name.find("Tutorial") != std::string::npos;
}

void GameView::ShowMessageListener(const std::string& broadcastName, kro::DataBundle* bundle) {
    // A null bundle is dropped here, before read would need it. Message types other than the two
    // below are ignored.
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
    if (auto* canvas = m_Canvas.get())
        toastOn(engine::ui::RectTransform::of(canvas->gameObject()), msg, heightWithText);
}

void GameView::showPlainToast(const std::string& msg) {
    if (auto* canvas = m_Canvas.get())
        ShowToast(engine::ui::RectTransform::of(canvas->gameObject()), msg, engine::Color::white(), kToastFontSize);
}

// msg is taken by value because the routine resumes when the caller's string may already be gone;
// a reference could dangle.
engine::Routine GameView::toastLater(std::string msg, float delay, bool heightWithText) {
    co_await engine::seconds(delay);
    // toast tests the canvas again, so one lost during the delay means no toast, not a null
    // access.
    toast(msg, heightWithText);
}

void GameView::showDefaultToast(const std::string& msg) { toast(msg, false); }

void GameView::showDefaultToastDeley(const std::string& msg, float delay) {
    if (msg.empty()) return;
    // A delay of zero or less shows the toast within this call, without a routine.
    if (delay > 0)
        startRoutine(toastLater(msg, delay, false));
    else
        toast(msg, false);
}

// Every call keeps its own text, so a second message before the first one's delay ends is not lost.
void GameView::showDefaultToastHeightWithText(const std::string& msg, float delayTime) {
    // Stored before any return, so showDefaultToastStr repeats the latest text given here, and an
    // empty one replaces the text before it.
    m_curShowItemDes = msg;
    if (msg.empty()) return;
    if (!m_Canvas) {
        engine::log::warn("showDefaultToastHeightWithText:m_Canvas==null");
        return;
    }
    // Goes through a routine even for a delay of 0, unlike showDefaultToastDeley.
    startRoutine(toastLater(msg, delayTime, true));
}

void GameView::showDefaultToastStr() { toast(m_curShowItemDes, true); }

void GameView::hideControlWidget() {
    // The player's attack stick is dealt with first, while the canvas is still active.
    if (auto* gc = GameControl::s_Instance())
        if (auto* player = gc->playerControl()) player->AcctackStickDisActive();
    if (auto* canvas = m_Canvas.get()) canvas->gameObject().setActive(false);
}

void GameView::showControlWidget() {
    // Switched on before the task tip is flashed, so the tip does not start on an inactive canvas.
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
    // Fills the storehouse, not the bag: 5 of each base material, 1 of each wuqi, cap, cloth and
    // shoes, and 99 of each danyao. Other types are skipped, and each further call adds the same
    // amounts again.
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

// Up to seven significant digits without trailing zeros: 100 gives "100", 12.5 gives "12.5" and
// 33.333332 gives "33.33333". From 10000000 on, the format changes to an exponent.
std::string GameView::number(float v) { return fmt::format("{:.7g}", v); }
