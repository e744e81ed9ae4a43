// A gathering spot: a distance trigger (kind 5) of a map that yields goods, a fishing place, or a dead
// monster's drops. Near the player it shows its marker and offers itself to the game controller, whose
// gathering concern (Gathering) checks the tool, runs the gather and hands out the goods. A
// component of a map object; it lives with its map.
//
// Its run-time state is a CollectData record of the map state, found by the spot's identity (a spot
// without one, and a dynamic spot made for a monster's drops, keep a record of their own, never saved).
// A spot is shown (it can be collected), then collected (body and marker hidden, the UTC time kept),
// then shown again once m_flushDelta seconds of wall-clock time have passed, tested every frame while
// its map is loaded and on its first frame after a load; with m_flushDelta 0 or less it is gone for
// good once collected. What the player left in the pick-up dialog stays at the spot, also in the saved
// state, until it is collected. A spot inside a spot group (collectPawn) is shown and hidden by the
// group. With a collecting animation the spot counts as collected only when its finishing animation
// ends; both play on the spot's skeleton (the first in its object's tree).
//
//   { "type": "CollectArea", "m_activedDistance": 1.2, "m_uuid": 31, "m_collectMaterialIdx": [3],
//     "m_collectMaterialNum": [2], "m_flushDelta": 600, "m_collectNeedTime": 2, "m_needGoods": [1001],
//     "m_Render": { "ref": "body" }, "m_pointIcon": { "ref": "marker" }, "m_errorMsg": "key_needAxe" }
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "world/CollectData.h"
#include "world/RoleDiatnceWithFlagEvent.h"

class collectPawn;

class CollectArea : public RoleDiatnceWithFlagEvent {
public:
    std::vector<int32_t> m_collectMaterialIdx;  // definition ids it yields
    std::vector<int32_t> m_collectMaterialNum;  // the count of each; of a fishing place, the catch weights
    float m_flushDelta = -1;                    // respawn seconds (wall clock); 0 or less: gone once taken
    float m_collectNeedTime = 0;                // seconds of a gather; 0 or less: at once
    engine::Ref<engine::GameObject> m_Render;   // the body, shown while it can be collected
    int32_t m_uuid = -1;
    std::string m_standbyAnim;
    std::string m_collectedAnim;      // loops while it is gathered
    std::string m_finishCollectAnim;  // once when the gather ends; the spot is collected at its end
    std::shared_ptr<CollectData> m_runTimeData;
    std::vector<int32_t> m_needGoods;  // weapon definitions that may gather it; empty: no tool
    std::string m_roleCollectAnimation;
    std::string m_collectMsg = "Collecting...";  // a text key, its text from creation on
    std::string m_errorMsg;                      // the same, the toast of a missing tool
    std::string m_audio;                         // played when the gather starts
    bool isDynamic = false;                      // a monster's drops: its record stays out of the map state
    bool m_canFish = false;
    bool isFollowPar = false;  // in a spot group

    void awake() override;
    void start() override;
    void update() override;
    bool restsWhileFar() const override { return false; }  // its update does more than the test
    void OnAtived() override;
    void OnDisActive() override;

    void setDynamic() { isDynamic = true; }
    // Shown anew: body on, the record reset.
    void initColect();
    void hide();
    void showCollectAnimation();
    void showStandbyAnimation();
    // Turns its up axis towards obj and plays the finishing animation; the spot is collected at its end.
    void showCollectCompleteAnimation(engine::GameObject* obj);
    // Collected now: gone for good without a respawn delay, else hidden until it respawns.
    void Collected();
    // What it offers from now on (the goods left in the pick-up dialog), kept in the map state.
    void keepOnly(const std::map<int32_t, int32_t>& left);
    // The spot's skeleton: the first in its object's tree; null without one.
    engine::SkeletonAnimator* skeleton() const;

private:
    collectPawn* group() const;
    void takeRecord();
    void sendEvent(bool active);
};
