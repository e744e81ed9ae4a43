// What tests of the play layer reach: the game controller with the classes of its concerns, the player,
// the map root and its state, and the HUD.
#pragma once

#include "actors/player/Arming.h"
#include "actors/player/PlayerLogic.h"
#include "actors/player/moveControl.h"
#include "actors/teammates/TeammateControl.h"
#include "story/StoryHooks.h"
#include "support/HudOf.h"
#include "views/hud/GameView.h"
#include "world/FloatingTexts.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/Gathering.h"
#include "world/InputBlocks.h"
#include "world/MapData.h"
#include "world/MapScript.h"
#include "world/MapSwitch.h"
#include "world/ShopGrants.h"
#include "world/Stamina.h"
