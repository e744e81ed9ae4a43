// The front of the night's darkness: whether it is closed (places without darkness, such as the home
// base) and, later, its colour by the hour and the light holes. Static state for the process.
//
// So far it holds the closed state that a starting game sets; the darkness itself joins it with the
// day and night code.
#pragma once

#include "framework/ProcessStatic.h"

class LightManager {
public:
    static inline bool isCloseEft = false;  // the darkness is closed
    static inline const kro::ProcessStatic<bool> s_closedAtStart{isCloseEft};

    // Gets the darkness ready for the map just loaded.
    static void init();
    static void closeDarekEft();
};
