// What the game asks of the talk cinema dialog (CinemaView, view kind ui_view_dialg_talkView) when it
// opens a talk of its own: the cinema to show and a listener for the events its frames carry (the
// teammate's reward, the carry check, an NPC's offers). The dialog implements it; it comes with the talk
// cinemas, and until then a talk opens nothing. No object of its own.
#pragma once

#include <cstdint>

#include "framework/Callback.h"

class TalkCinemaDialog {
public:
    virtual ~TalkCinemaDialog() = default;
    // CinemaView.CinemaIdx: the cinema the dialog shows.
    virtual void setCinemaIdx(int32_t cinemaIdx) = 0;
    // Called with (cinema id, event id) when a frame with an event of 0 or more starts.
    virtual void addFrameEventCallBack(kro::Callback<int32_t, int32_t> listener) = 0;
};
