// Work an outside service answers later: the stand-ins of the store and the ad network call back on a
// later frame, as the real services answer from outside the game's frame. Runs the work at the start of
// the next frame of the running engine; without one the work is dropped with a warning.
//
//   platform::onNextFrame([text] { receiver->sendMessage("PauchesComplete", text); });
#pragma once

#include <functional>

namespace platform {

void onNextFrame(std::function<void()> work);

}  // namespace platform
