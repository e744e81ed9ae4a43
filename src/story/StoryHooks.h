// The story's part of the game controller: the tutorial's lessons the controller ends, talk cinemas and
// their triggers, the end of scripted scenes, and the prologue's map switches (from the ship cinematic onto the boat,
// and from the boat to the first landing "Prefabs/map/Seaside_01", spawn point 1).
//
// The prologue's passage from the tutorial map to the boat: loadStartCinme shakes the camera, 1 s later
// showCinemaThr creates the ship cinematic ("Prefabs/view/StartCinemaView3") and unlocks the boat, 0.5 s
// later destoryMap takes the tutorial map away; the cinematic's end calls changeMapTech2, which puts the
// boat over the ocean effect. Each step runs once for one passage: a second call while the passage runs,
// or a landing asked for away from the prologue's maps, is ignored with a log line.
//
// The story issues fill this class: a new story hook of the controller is a method here with its state
// beside it, and GameControl gains a one-line forwarder only when the game's design names the method on
// the controller (docs/layers.md). The tasks have a class of their own (StoryTasks).
//
// Talk cinemas: showCinema opens the talk dialog (or makes the cinema wait for the one shown) with the
// caller's listeners and then the controller's: the frames' items (FrameChoose) and the end's tasks and
// the starting kit of cinema 146 (CinemaEnd). The gates of the dialog's choices are answered here.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "framework/Callback.h"

namespace kro::Common {
class CinemaFrame;
}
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
    // dialog (or the stand-in of a cinema that waits), or null: the cinema refused (shown or waiting
    // already, or none of that id), with an error line.
    TalkCinemaDialog* showCinema(int32_t cinemaIdx, std::optional<kro::Callback<int32_t>> onEnd,
                                 std::optional<kro::Callback<int32_t, int32_t>> onFrame);
    // The end of a cinema: its task completed and its task handed out, the starting kit of 146.
    void CinemaEnd(int32_t cid);
    // A frame entered: the item it gives to the bag or takes from it.
    void FrameChoose(int32_t cid, int32_t fid);
    // The choices' gates: a reputation beyond the frame's own change in its direction; room in the bag
    // for more than the frame gives; every teammate talk.
    static bool GoodRepEnable(const kro::Common::CinemaFrame& cf);
    static bool BadRepEnable(const kro::Common::CinemaFrame& cf);
    static bool ItemEnable(const kro::Common::CinemaFrame& cf);
    static bool teammateEnable(int32_t /*cinemaIdx*/) { return true; }
    // A side task handed out by a talk: activated as a normal task with its start notice; a main task
    // named so is not handed out.
    void handOutSideTask(int32_t taskIdx);
    // The HUD's task tracker refreshed and the task's start notice flashed.
    void announceReceived(int32_t taskIdx);
    // The starting kit: the bag shown, weapons 33 and 279 in weapon slots 0 and 1, six arrows (103) in
    // ammunition slot 1. The weapons go into the store of owned items directly, so a full bag keeps
    // none of them back.
    void giveStartingKit();
    // The cinema of the talk trigger the player stands at (the HUD's talk button): on a trader, with the
    // trader's listeners (its frame-event listener opens its offers); a one-shot trigger is spent once its
    // cinema opens.
    void showTriggerCinema();
    CinemaTrigger* curCinemaTrigger() const { return m_curCinemaTrigger.get(); }

    // The "DistanceEvent" kinds of talk cinemas (2) and scripted scenes (4); those of tasks and task checks
    // go to StoryTasks.
    void cinemaTriggerEvent(const DistanceTriggerEvent& e);
    void actionCinemaEvent(const DistanceTriggerEvent& e);

    // A map of the prologue's progress unlocked (once) and the player saved.
    static void unlockPrologueMap(const char* path);
    // The prologue's passages and map switches.
    void loadStartCinme();
    void showCinemaThr();
    void destoryMap();
    void cameraShake();
    void changeMapTech2();
    // The ship cinematic's second use ("Prefabs/view/StartCinemaView2", the end of talk cinema 196), once
    // while one plays; answers it, or null.
    engine::GameObject* showShipCinemaTwo();
    // The ocean under the boat ("Prefabs/waterEff"); destroying none does nothing.
    void createWaterEff();
    void desWaterEff();
    engine::GameObject* waterEff() const { return m_waterTx.get(); }
    void changeStartMap();
    // The landing's start: the power given, 100 HP more, the weapon slots, the owned items and the bag
    // emptied, then off to "Prefabs/map/Seaside_01" at spawn point 1; with leaveTutorial the tutorial
    // mode ends. Shared by the second ship cinematic's end and the tutorial director's ending.
    void landEmptyHanded(int32_t power, bool leaveTutorial);

private:
    engine::Routine loadTeachMap2();
    engine::GameObject* make(const char* path);

    GameControl& m_gc;
    engine::Ref<engine::GameObject> m_waterTx;      // the ocean effect while the boat is loaded
    engine::Ref<engine::GameObject> m_shipCinema;   // the ship cinematic while it plays
    bool m_passageDue = false;                      // loadStartCinme ran and showCinemaThr is still to come
    engine::Ref<CinemaTrigger> m_curCinemaTrigger;  // the talk trigger the player stands at
    bool m_sceneBlocksInput = false;                // the playing scene holds an input block
};
