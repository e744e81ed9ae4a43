// A scene component of the scripted scenes whose first-frame and per-frame hooks are the base's empty
// ones: it does nothing. A component.
#pragma once

#include "engine/scene/Component.h"

class ActionEventManager : public engine::Component {};
