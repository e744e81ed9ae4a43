// What the openers of a talk cinema use of the talk cinema dialog (CinemaView, kind
// ui_view_dialg_talkView, "Prefabs/view/talkView"): the listeners of its frame events. The dialog
// implements it; GameControl::showCinema answers it for the cinema it opened. The dialog comes with the
// talk cinemas; until then showCinema answers null and openers take their way without a talk (a trader
// opens its offers at once). Owned by the view stack like any dialog.
#pragma once

#include <cstdint>

#include "framework/Callback.h"

class TalkCinemaDialog {
public:
    // Told (cinema id, event id) when a frame with an event id of 0 or more starts.
    virtual void addFrameEventCallBack(kro::Callback<int32_t, int32_t> listener) = 0;
    // Told (cinema id, frame id, message position) on every advance to a message position of 1 or more,
    // the advance past the frame's last message included.
    virtual void addTalkCallback(kro::Callback<int32_t, int32_t, int32_t> listener) = 0;

protected:
    ~TalkCinemaDialog() = default;
};
