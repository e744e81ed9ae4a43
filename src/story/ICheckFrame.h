// The gates of a talk cinema's choices, which the talk dialog (CinemaView) asks its opener about: a
// choice under the good or the bad reputation gate is open only when the checker says so for the frame
// shown, and the first choice also needs the checker's word on the cinema. The game controller answers
// them (GameControl); the dialog never asks ItemEnable.
#pragma once

#include <cstdint>

namespace kro::Common {
class CinemaFrame;
}

class ICheckFrame {
public:
    virtual bool GoodRepEnable(const kro::Common::CinemaFrame& cf) = 0;
    virtual bool BadRepEnable(const kro::Common::CinemaFrame& cf) = 0;
    virtual bool ItemEnable(const kro::Common::CinemaFrame& cf) = 0;
    virtual bool teammateEnable(int32_t cinemaIdx) = 0;

protected:
    ~ICheckFrame() = default;
};
