// What the openers of a talk cinema use of the talk dialog (CinemaView, kind ui_view_dialg_talkView,
// "Prefabs/view/talkView"): the listeners of its four events. The dialog implements it; open() answers
// it for the cinema asked, and GameControl::showCinema opens through it with the controller's own
// listeners. Owned by the view stack like any dialog.
//
// One talk cinema is shown at a time. A cinema asked for while another is shown (a message completes a
// task whose finished cinema follows) waits and opens when the shown one has ended; open() then answers
// a stand-in that keeps the listeners added to it for the dialog to come.
//
//   if (TalkCinemaDialog* talk = TalkCinemaDialog::open(40, gc)) talk->addFrameEventCallBack(listener);
#pragma once

#include <cstdint>

#include "framework/Callback.h"

class ICheckFrame;

class TalkCinemaDialog {
public:
    // Told the cinema id when the cinema ends (after its dialog closed).
    virtual void addCinemaEndCallback(kro::Callback<int32_t> listener) = 0;
    // Told (cinema id, frame position) for every frame entered, the first one included.
    virtual void addFrameChooseCallback(kro::Callback<int32_t, int32_t> listener) = 0;
    // Told (cinema id, frame position, message position) on every advance to a message position of 1 or
    // more, the advance past the frame's last message included.
    virtual void addTalkCallback(kro::Callback<int32_t, int32_t, int32_t> listener) = 0;
    // Told (cinema id, event id) when a frame with an event id of 0 or more is entered.
    virtual void addFrameEventCallBack(kro::Callback<int32_t, int32_t> listener) = 0;

    // Opens the talk dialog on the cinema with the gate checker (which may be null: gated choices stay
    // closed), or makes it wait while another cinema is shown. Null, with an error line, for the cinema
    // already shown or waiting ("不能显示同一个剧情:" and the id; -1, the id of no cinema, included), for an
    // id that names no cinema, and when the dialog cannot be made.
    static TalkCinemaDialog* open(int32_t cinemaIdx, ICheckFrame* checker);

protected:
    ~TalkCinemaDialog() = default;
};
