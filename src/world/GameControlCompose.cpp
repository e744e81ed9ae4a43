// The game controller's per-frame work on the timed production; the rules are ProductionSlot's.
#include "framework/TimeUnit.h"
#include "state/ProductionSlot.h"
#include "world/GameControl.h"

// Production goes on on every map and in every game state, with the game clock.
void GameControl::refreshComposeData() {
    refreshFood_zaotai();
    refreshFood_gongzuo();
}

void GameControl::refreshFood_zaotai() {
    ProductionSlot::of(ControlBench_type_cooking)->advance(TimeUnit::GameTime.AllTime());
}

void GameControl::refreshFood_gongzuo() {
    ProductionSlot::of(ControlBench_type_mechanics)->advance(TimeUnit::GameTime.AllTime());
}
