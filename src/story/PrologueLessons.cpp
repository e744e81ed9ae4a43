#include "story/PrologueLessons.h"

#include "world/GameHud.h"

// The HUD's lesson panels come with the lessons; until then these open nothing.
namespace PrologueLessons {

void showAtkTeach(GameHud& /*hud*/) {}
void AtkTeachEnd(GameHud& /*hud*/) {}
void showNaiJiuDuTeach(GameHud& /*hud*/) {}
void teachOpenBag(GameHud& /*hud*/) {}
void showTechRunImg(GameHud& /*hud*/) {}

}  // namespace PrologueLessons
