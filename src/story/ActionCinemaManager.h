// The player of scripted action scenes: one scene at a time, its steps one after another from index 0,
// each linked to the next by m_nextIdx. A step completes as soon as its action is done or on a signal of
// its own (ActionCinemaCheck::waitsForSignal: a countdown on the game clock, an arrival, a caption's
// fade, the book page's button); a step may show a talk cinema when it completes, whose frames, messages
// and end can lead on to listening steps. Past the last step the camera is let go and the finished event
// is raised with the scene, whose listener (GameControl::ActionCinemaFinished) gives control back.
//
//   ActionCinemaManager::setRoleObject(&player->gameObject());
//   ActionCinemaManager::StartActionCinema(trigger);
//
// Every signal and talk listener is tagged with the scene and the step it belongs to, so a late one (of
// a step that was left, or of an ended scene) drives nothing. A scene ends when its trigger goes, and a
// waiting move gives up after twice the time its walk should take. The finished event is the class's and
// its listeners stay until removed. Process-wide state with one lazily made instance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"
#include "story/ActionCinemaData.h"

class ActionCinema;
struct StepRun;
namespace kro {
class TimeCounter;
}

class ActionCinemaManager {
public:
    using ActionCinemaComplete = kro::Delegate<ActionCinema*>;
    using FinishedEvent = ActionCinemaComplete;

    static ActionCinemaManager& Instance();
    static void setRoleObject(engine::GameObject* role);
    // Makes the scene current and runs its step 0. A scene that failed its check ends at once.
    static void StartActionCinema(ActionCinema* scene);
    static ActionCinema* getCurrentActiveActionCinema();
    static void addFinishedCallBack(FinishedEvent::Listener listener) { m_finishedCallback += std::move(listener); }
    static void removeFinishedCallBack(const FinishedEvent::Listener& listener) { m_finishedCallback -= listener; }
    // True while a step index is current, and before the instance exists.
    static bool isCinemaActive();
    // The trigger is going: its scene, when it plays, ends now.
    static void triggerGone(ActionCinema& scene);

    // Runs step i; an index outside the list ends the scene.
    void nextAction(int32_t i);
    // Completes the current step: its talk cinema, or the next step.
    void actionEnd();
    void showTextCinema(int32_t cinemaIdx);
    // The talk cinema's listeners: its end, a frame begun, a message position reached.
    void CinemaEnd(int32_t cid);
    void CinemaFrameChoose(int32_t cid, int32_t fid);
    void CinemaTalk(int32_t cid, int32_t fid, int32_t line);
    // The message of a key, the key itself when it is none, empty for an empty key.
    static std::string getStr(const std::string& key);

    int32_t curActionIdx() const { return m_curActionIdx; }
    bool cheackCinmaEnd() const { return m_cheackCinmaEnd; }
    engine::GameObject* roleObject() const { return m_roleObject.get(); }

private:
    friend struct StepRun;

    // A completion signal of the step the token names; nothing once that step was left.
    void completeStep(uint64_t token);
    // A countdown of the seconds on the game clock that completes the step (at once without a clock).
    void waitSeconds(float seconds, uint64_t token);
    // The instance while the scene of that play is current; null otherwise.
    static ActionCinemaManager* playing(uint64_t play);
    // Runs step i of the current scene at the listeners' call (the flag cleared first).
    void jumpTo(int32_t i);
    // Ends the scene: the camera let go, the finished event, then idle.
    void endScene(ActionCinema* scene);
    // Takes the countdowns of the scene off the clock.
    void dropCountdowns();
    const std::vector<kro::Common::ActionCinemaData>* steps() const;

    engine::Ref<ActionCinema> m_curActiveCinema;
    int32_t m_curActionIdx = -1;
    engine::Ref<engine::GameObject> m_roleObject;
    bool m_cheackCinmaEnd = false;
    int32_t m_endCinema = -1;  // the talk cinema whose end continues the scene while the flag is set
    uint64_t m_play = 0;       // counts the scenes started: the tag of a scene's listeners
    uint64_t m_step = 0;       // counts the steps run: the tag of a step's signals
    std::vector<std::shared_ptr<kro::TimeCounter>> m_countdowns;

    static inline std::shared_ptr<ActionCinemaManager> m_Instance;
    static inline const kro::ProcessStatic<std::shared_ptr<ActionCinemaManager>> m_InstanceAtStart{m_Instance};
    static inline ActionCinemaComplete m_finishedCallback;
    static inline const kro::ProcessStatic<ActionCinemaComplete> m_finishedAtStart{m_finishedCallback};
};
