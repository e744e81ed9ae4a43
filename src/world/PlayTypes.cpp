/*
 * Ties the type and field names that templates use to component classes and their members. Plain
 * components go through the global ComponentRegistry, while GameView and StartCinemaView go
 * through BaseUI::registerView; both return a builder on which the fields are chained. The
 * monster's record is the exception: it sits behind a pointer, so a reader of its own fills it and
 * reports keys it does not know.
 */
#include "world/PlayTypes.h"

#include <nlohmann/json.hpp>

#include "actors/monsters/Monster.h"
#include "actors/player/PlayerLogic.h"
#include "engine/resources/ComponentRegistry.h"
#include "story/StartCinemaView.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"
#include "world/LoadingView.h"
#include "world/MapOpenListener.h"
#include "world/MapScript.h"
#include "world/MianCamera.h"
#include "world/SaveMapDataTrigger.h"
#include "world/WeatherManager.h"

namespace play {

namespace {

// A monster's record as authored: {"m_uuid": 3, "m_flushDelta": 300}.
void readMonsterData(Monster& m, const nlohmann::json& v, engine::FieldContext& ctx) {
    // Reported before the entries are walked, so an array or a bare number in place of the record
    // gets a message that names the two expected keys.
    if (!v.is_object()) ctx.fail("expected an object with \"m_uuid\" and \"m_flushDelta\"");
    // Only the keys present are written: {"m_uuid": 3} leaves m_flushDelta as the monster had it.
    // Another key is reported by name, so a misspelt one does not pass unnoticed.
    for (const auto& [key, value] : v.items()) {
        // Both values are written through m_md, so the monster must already have its record when
        // its template fields are read.
        if (key == "m_uuid")
            engine::readField(value, m.m_md->m_uuid, ctx);
        else if (key == "m_flushDelta")
            engine::readField(value, m.m_md->m_flushDelta, ctx);
        else
            ctx.fail("unknown field \"" + key + "\" of a monster's record");
    }
}

}  // namespace

// The quoted names are the template format and the member pointers are the code side. Renaming a
// member needs only its pointer changed here; changing a quoted name also means changing the
// templates that use it.
void registerPlayTypes() {
    auto& reg = engine::ComponentRegistry::global();
    // Registered by name alone, so this entry gives a template no field to set.
    reg.add<GameControl>("GameControl");
    reg.add<MianCamera>("MianCamera")
        .field("isshakeCamera", &MianCamera::isshakeCamera)
        .field("shakeLevel", &MianCamera::shakeLevel)
        .field("setShakeTime", &MianCamera::setShakeTime)
        .field("shakeFps", &MianCamera::shakeFps);
    // The keys repeat the members' spelling exactly, as in m_roleInitPosstion, and mapid has no m_
    // prefix. A template has to use the same spelling.
    reg.add<MapScript>("MapScript")
        .field("m_savedFileName", &MapScript::m_savedFileName)
        .field("m_roleInitPosstion", &MapScript::m_roleInitPosstion)
        .field("m_mapCenter", &MapScript::m_mapCenter)
        .field("m_mapSize", &MapScript::m_mapSize)
        .field("m_minMapSprite", &MapScript::m_minMapSprite)
        .field("m_name", &MapScript::m_name)
        .field("mapid", &MapScript::mapid)
        .field("m_mapType", &MapScript::m_mapType);
    reg.add<MapOpenListener>("MapOpenListener")
        .field("m_foucsMap", &MapOpenListener::m_foucsMap)
        .field("m_activedGameObject", &MapOpenListener::m_activedGameObject)
        .field("m_action", &MapOpenListener::m_action);
    reg.add<SaveMapDataTrigger>("SaveMapDataTrigger")
        .field("m_uuid", &SaveMapDataTrigger::m_uuid)
        .field("m_repeat", &SaveMapDataTrigger::m_repeat);
    // Added as a plain component, not through registerView as the two views below are.
    reg.add<LoadingView>("LoadingView")
        .field("m_panel", &LoadingView::m_panel)
        .field("m_bg", &LoadingView::m_bg)
        .field("m_tips", &LoadingView::m_tips)
        .field("m_desEn", &LoadingView::m_desEn)
        .field("m_desCh", &LoadingView::m_desCh)
        .field("loading", &LoadingView::loading);
    reg.add<WeatherManager>("WeatherManager");
    reg.add<PlayerLogic>("PlayerLogic");
    // m_md needs a custom reader because a pointer to a member of Monster cannot reach m_uuid and
    // m_flushDelta, which lie in the object m_md points to. The two time limits are direct members
    // and bind as usual.
    reg.add<Monster>("Monster")
        .custom("m_md", &readMonsterData)
        .field("m_showTimeLimiteUp", &Monster::m_showTimeLimiteUp)
        .field("m_showTimeLimiteDown", &Monster::m_showTimeLimiteDown);
    // No registry is passed here, unlike the reg.add calls above; the base view class takes the
    // registration.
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
        .field("m_addMaterialBtn", &GameView::m_addMaterialBtn);
    kro::UI::BaseUI::registerView<StartCinemaView>("StartCinemaView")
        .field("m_isfirst", &StartCinemaView::m_isfirst)
        .field("m_skele", &StartCinemaView::m_skele)
        .field("m_strMsg_ch", &StartCinemaView::m_strMsg_ch)
        .field("m_strMsg_en", &StartCinemaView::m_strMsg_en)
        .field("m_strMsgStartTime", &StartCinemaView::m_strMsgStartTime)
        .field("m_strStayTime", &StartCinemaView::m_strStayTime)
        .field("m_textContent", &StartCinemaView::m_textContent)
        .field("m_image", &StartCinemaView::m_image);
}

}  // namespace play
