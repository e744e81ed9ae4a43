// The player of scripted action scenes and its scene-finished event. Static state for the process.
//
// So far it holds the finished event that the game controller listens to; playing the scenes joins it
// with the scenes' own code.
#pragma once

#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"

class ActionCinema;

class ActionCinemaManager {
public:
    using FinishedEvent = kro::Delegate<ActionCinema*>;

    static void addFinishedCallBack(FinishedEvent::Listener listener) { s_finished += std::move(listener); }
    static void removeFinishedCallBack(const FinishedEvent::Listener& listener) { s_finished -= listener; }

private:
    static inline FinishedEvent s_finished;
    static inline const kro::ProcessStatic<FinishedEvent> s_finishedAtStart{s_finished};
};
