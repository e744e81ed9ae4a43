// A trader standing in a map: a floating label with its description, an idle stroll around the point it
// was placed at (wait 5 s, walk to the next target, stand, and so on; the targets alternate between the
// start point and a random point near it), a turn towards the player who touches it, and the offers the
// trade dialog (ShopView) shows and sells from. A component of the trader's map object, beside its talk
// trigger (CinemaTrigger); it lives with its map. The stock lives only here: a freshly loaded map starts
// with the stock its template sets.
//
//   npc->invokeShop();                                  // the trade dialog for this trader
//   std::shared_ptr<NpcMateria> offer = npc->getMateria(9);   // the offer of item 9, null when none
//   npc->buyItem(9, 5);                                 // five of them sold
//
// Its per-frame step replaces the base's: its own countdowns do not tick.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/npcs/NpcMateria.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

namespace kro::UI {
class uiParam;
}

class NpcScript : public kro::BaseScript {
public:
    static constexpr float kStrollWait = 5;         // seconds of standing between two strolls
    static constexpr float kArrivedWithin = 0.05f;  // on x and on y
    static constexpr float kLabelHeight = 0.35f;    // the label's height above the trader's origin

    engine::SpritePtr m_icon;                                   // the portrait of the trade dialog
    std::string m_name;                                         // a text key; its text from creation on
    int32_t m_triggerCinemaIdx = -1;                            // the talk cinema its trigger offered last
    bool isShop = false;                                        // read by nothing
    std::vector<std::shared_ptr<NpcMateria>> m_npcMaterias;     // the offers as placed in the map
    std::vector<std::shared_ptr<NpcMateria>> m_npcCurMaterias;  // the offers now, the same records
    std::string m_describ;                                      // a text key; its text, shown by the label
    bool m_isCanWalk = false;                                   // it strolls
    float m_moveArea = 0.5f;                                    // half-size of the square of stroll targets
    engine::Vec3 m_walkTarget{};                                // the stroll under way; zero: none
    float m_moveTimer = 0;                                      // seconds since the last stroll ended
    engine::Vec3 m_starPos{};                                   // where it was at creation
    bool isInStarPos = true;                                    // the start point is the next target
    engine::Ref<engine::GameObject> m_nickName;                 // the name label
    float m_nickNameQua = 0;                                    // the label's upright world rotation
    bool isAllowMove = true;                                    // false while the player touches it
    float m_moveSpeed = 0.64f;                                  // units per second
    bool isNeedLookAtRole = false;                              // it faces the player who touches it
    std::string m_walkName;                                     // found at the first frame
    std::string m_standbyName;                                  // found at the first frame
    engine::Ref<engine::GameObject> go;                         // the label while it is being built

    NpcScript();

    void awake() override;
    void start() override;
    void update() override;
    // After the frame's tweens have turned the trader: its label upright, kLabelHeight above it.
    void lateUpdate() override;
    void onTriggerEnter(const engine::Contact& c) override;
    void onTriggerExit(const engine::Contact& c) override;

    void addName();
    // Keeps the label upright, kLabelHeight above the trader's origin, whatever way the trader faces.
    void RotateName(engine::GameObject* label);
    // Turns the trader's +y towards the target: at once for a time below the smallest float step.
    void LookAt(engine::Vec2 posTarget, float time);
    // The current offers become a new list of the placed records, when there is at least one.
    void flushNpcMateria();
    // Sells num of the offer of item idx (the one getMateria reports): the stock never goes below 0; a
    // sold-out offer marked m_willRemve leaves both lists. An item not offered changes nothing.
    void buyItem(int32_t idx, int32_t num);
    // The current offer of item dataidx (the last one when several match); null when none.
    std::shared_ptr<NpcMateria> getMateria(int32_t dataidx) const;

    // The talk cinema's choice callback: nothing to do for a trader.
    void CinemaFrameSelectedListener(int32_t cinemaidx, int32_t cinemaFrameIdx);
    // The talk cinema's frame events: its show-shop event of this trader's own cinema opens the trade
    // dialog 0.05 s later.
    void CinemaShopEventListener(int32_t cid, int32_t eventid);
    // The trade dialog for this trader through the bus ("BROADCAST_addDialg", kind 7).
    void invokeShopTwo();
    // The trade dialog for this trader, opened directly.
    void invokeShop();

private:
    std::shared_ptr<kro::UI::uiParam> shopParam();
    void playStandby();
    void playOnce(const std::string& animation, bool loop);
    void straightenLabel();
    void stopStroll();
    bool hasAnimation(const std::string& name) const;

    engine::Ref<engine::SkeletonAnimator> m_spine;  // the trader's skeleton, from the first frame
};
