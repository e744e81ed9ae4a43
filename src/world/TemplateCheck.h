// The templates every game is built from: the player's ("Prefabs/role") and every map's (the files of
// "Prefabs/map/"). Checked when a game starts, before anything of the running game is unloaded, so that
// a broken one never leaves an endless loading screen or an empty scene half way: a template is broken
// when it is missing, does not load, or its root lacks its component (PlayerLogic, MapScript).
//
//   if (auto broken = TemplateCheck::firstBroken(engine().resources())) refuseStart(*broken);
#pragma once

#include <optional>

#include "framework/StartFault.h"

namespace engine {
class Resources;
}

namespace TemplateCheck {

// The first broken template, player first and then the maps in name order; none when all are sound.
std::optional<kro::StartFault::Broken> firstBroken(engine::Resources& resources);

}  // namespace TemplateCheck
