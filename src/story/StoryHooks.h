// The story's part of the game controller: the tutorial's lessons the controller ends, talk cinemas and
// their triggers, the end of scripted scenes, and the prologue's map switches (from the ship cinematic onto the boat,
// and from the boat to the first landing "Prefabs/map/Seaside_01", spawn point 1).
//
// The story issues fill this class: a new story hook of the controller is a method here with its state
// beside it, and GameControl gains a one-line forwarder only when the game's design names the method on
// the controller (docs/layers.md). The tasks have a class of their own (StoryTasks). Until the talk
// cinema dialog exists showCinema opens nothing, and the end of a scripted scene does nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "framework/Callback.h"

class ActionCinema;
class CinemaTrigger;
class GameControl;
class TalkCinemaDialog;
struct DistanceTriggerEvent;

class StoryHooks {
public:
    explicit StoryHooks(GameControl& gc) : m_gc(gc) {}

    // The move stick's first touch ends the move lesson.
    void checkTeachFinish();
    // The attack lesson on the HUD, and its end at the attack stick's first touch.
    void showAtkTeach();
    void atkTeachCmpt();
    // The end of a scripted scene (the scene player's finished event): control comes back.
    void ActionCinemaFinished(ActionCinema* cinema);
    // Opens the talk dialog for the cinema, with the caller's end and frame listeners; answers the
    // dialog, or null (no talk dialog yet, or the cinema refused).
    TalkCinemaDialog* showCinema(int32_t cinemaIdx, std::optional<kro::Callback<int32_t>> onEnd,
                                 std::optional<kro::Callback<int32_t, int32_t>> onFrame);
    // The cinema of the talk trigger the player stands at (the HUD's talk button): on a trader, with the
    // trader's listeners; a trader whose talk cannot open shows its offers at once.
    void showTriggerCinema();
    CinemaTrigger* curCinemaTrigger() const { return m_curCinemaTrigger.get(); }

    // The "DistanceEvent" kinds of talk cinemas (2) and scripted scenes (4); those of tasks and task checks
    // go to StoryTasks.
    void cinemaTriggerEvent(const DistanceTriggerEvent& e);
    void actionCinemaEvent(const DistanceTriggerEvent& e);

    // The prologue's map switches.
    void changeMapTech2();
    void changeStartMap();

private:
    engine::Routine loadTeachMap2();

    GameControl& m_gc;
    engine::Ref<CinemaTrigger> m_curCinemaTrigger;  // the talk trigger the player stands at
    bool m_sceneBlocksInput = false;                // the playing scene holds an input block
};
