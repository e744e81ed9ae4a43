// The story's hooks in the game controller: the tutorial's lessons, talk cinemas, tasks and the end of
// scripted scenes.
#include "actors/npcs/NpcScript.h"
#include "state/PlayerData.h"
#include "story/CinemaTrigger.h"
#include "story/TalkCinemaDialog.h"
#include "world/GameControl.h"

namespace {
constexpr int32_t kMoveLesson = 0;
}

void GameControl::checkTeachFinish() {
    if (PlayerData::isTeachComplete(kMoveLesson)) return;
    PlayerData::completeTeach(kMoveLesson);
    if (auto* view = m_gameView.get()) view->removeTeachPanel();
}

// What the end of a scripted scene moves on in the tutorial comes with the scripted scenes.
void GameControl::ActionCinemaFinished(ActionCinema* /*cinema*/) {}

// The talk cinema dialog (CinemaView) comes with the talk cinemas: until then no cinema opens.
TalkCinemaDialog* GameControl::showCinema(int32_t /*cinemaIdx*/, std::optional<kro::Callback<int32_t>> /*onEnd*/,
                                          std::optional<kro::Callback<int32_t, int32_t>> /*onFrame*/) {
    return nullptr;
}

void GameControl::showTriggerCinema() {
    CinemaTrigger* trigger = m_curCinemaTrigger.get();
    if (!trigger) return;
    auto* npc = trigger->gameObject().getComponent<NpcScript>();
    std::optional<kro::Callback<int32_t, int32_t>> onFrame;
    if (npc) onFrame.emplace(npc, &NpcScript::CinemaFrameSelectedListener);
    TalkCinemaDialog* talk = showCinema(trigger->m_cinemaIdx, std::nullopt, onFrame);
    trigger->CinemaIsTrigged();
    if (!npc) return;
    if (talk)
        talk->addFrameEventCallBack({npc, &NpcScript::CinemaShopEventListener});
    else
        npc->invokeShop();
}

// A talk trigger tells a trader on its object which cinema it offers, then opens it at once or puts it on
// the HUD's talk button; leaving takes the button off the HUD.
void GameControl::cinemaTriggerEvent(const DistanceTriggerEvent& e) {
    GameView* view = m_gameView.get();
    CinemaTrigger* trigger = e.cinemaTrigger;
    if (!e.active || !trigger) {
        if (trigger == m_curCinemaTrigger.get()) m_curCinemaTrigger.reset();
        if (view) view->disCinemaBtn();
        return;
    }
    m_curCinemaTrigger.reset(trigger);
    if (auto* npc = trigger->gameObject().getComponent<NpcScript>()) npc->m_triggerCinemaIdx = e.cinema;
    if (trigger->m_directDisplay)
        showTriggerCinema();
    else if (view)
        view->addCinemaClickListener({this, &GameControl::showTriggerCinema});
}

// Scripted scenes come with their triggers.
void GameControl::actionCinemaEvent(const DistanceTriggerEvent& /*e*/) {}
