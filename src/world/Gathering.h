// Gathering and fishing, for the game controller: the current gathering spot of the map and its queue
// (the "DistanceEvent" of kind 5), the collect button with its tool check, the timed gather, the
// hand-over of the goods, and fishing with bait, the bite and the catch.
//
// The goods of a gather go into the bag (at home into the storehouse), or to the pick-up dialog away from
// home unless they are one kind that fits and the collect lesson is done. Fishing: a cast takes one bait;
// 5 s of game time later the fish bites and the HUD's bite ring gives 2 s to reel in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kro {
class TimeCounter;
}
class CollectArea;
class GameControl;
class MapScript;
class Weapon;
struct DistanceTriggerEvent;

class Gathering {
public:
    explicit Gathering(GameControl& gc) : m_gc(gc) {}

    // A gathering spot's trigger: the spot becomes current (an earlier one is queued) and the HUD shows
    // the collect button with the spot's icon; leaving it hands the button to the next queued spot.
    void collectAreaEvent(const DistanceTriggerEvent& e);
    // The collect button: the tool check, then the timed gather (or fishing at a fishing spot). True
    // when the weapon in the active slot is one of the current spot's tools, else the spot's error toast.
    void CollectBtnSelected();
    bool checkCollectItem();
    // The gather's bar is full: the goods are handed over.
    void CollectTimeBack();
    // The pick-up dialog of a gather closed with what was left there.
    void onCollectViewClose(const std::map<int32_t, int32_t>& left);
    // A running gather ends without its goods (a stick was touched or dragged).
    void disCollecting();
    bool isCollecting() const { return m_isCollecting; }

    // Fishing: casting or reeling in (the collect and fishing buttons), whether a line is out, ending it,
    // a missed bite (the bite timer starts again), the end of reeling in (the player's body finished the
    // reel-in: the player stands by, then checkFishComplete), and the catch.
    void startFishing();
    bool CheckCanFish();
    bool isFishing() const;
    void stopFishing();
    void resetFishTimeCount();
    void hideFishCountDown();
    void reelInEnded();
    void checkFishComplete();
    void fishCollect();
    // The bite's 5 s, made on the first cast.
    const std::shared_ptr<kro::TimeCounter>& fishTimer() const { return m_fishTc; }
    // The catch of a draw r (0 up to the weights' sum): the first index whose running total of weights
    // is above r; -1 when there is none.
    static int32_t pickCatch(const std::vector<int32_t>& weights, int32_t r);
    // The weapon in the active slot and its definition id (-1 for none): what the tool checks test.
    static std::shared_ptr<Weapon> activeWeapon();
    static int32_t activeWeaponId();

private:
    // The current spot of the map; the collect button handed to the first queued spot (or hidden); a
    // toast of a text key over the HUD; goods given (at home into the storehouse, away into the bag and
    // what does not fit to the pick-up dialog); the pick-up dialog opened (a gather's closes into
    // onCollectViewClose); a rod's wear after a reel-in.
    CollectArea* currentSpot() const;
    void handOnCollectButton(MapScript& map);
    void collectToast(const std::string& key) const;
    void giveGoods(int32_t id, int32_t count);
    void openPickUp(std::map<int32_t, int32_t> goods, bool fromSpot);
    void showFishCountDown();
    // The reel-in played on the player's body (ended at once by a body that cannot play it).
    void reelIn();
    void wearRod(Weapon& rod);

    GameControl& m_gc;
    bool m_isCollecting = false;                 // a timed gather runs
    std::shared_ptr<kro::TimeCounter> m_fishTc;  // the bite's 5 s, made on the first cast
};
