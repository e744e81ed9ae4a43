// The HUD lesson panels that the prologue's hooks and the tutorial map's scripts open, in one place: the
// attack lesson, the durability panel, the bag lesson, the run picture and the boat's task lesson. Each is
// a call on the HUD; a panel the HUD does not offer yet is left out here and nowhere else.
#pragma once

class GameHud;

namespace PrologueLessons {

void showAtkTeach(GameHud& hud);
void AtkTeachEnd(GameHud& hud);
void showNaiJiuDuTeach(GameHud& hud);
void teachOpenBag(GameHud& hud);
void showTechRunImg(GameHud& hud);

}  // namespace PrologueLessons
