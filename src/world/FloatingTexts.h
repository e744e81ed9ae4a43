// The game controller's floating texts: speech bubbles ("Prefabs/talkOverHead", TalkOverHead) over the
// player or anything else, and the floating damage numbers ("Prefabs/normalDamage", ...). One bubble
// over the player shows at a time, and the next may show once its time is over (the controller's delayed
// call "canShowHeadTip"); damage numbers that are not effects come at most one per 0.15 s, a later one
// waiting 0.2 s (the delayed call "showDamage": only the latest waits, and it shows once). It also counts
// the area names on screen, which stack over the HUD.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
class GameControl;

class FloatingTexts {
public:
    explicit FloatingTexts(GameControl& gc) : m_gc(gc) {}

    // The frame's time since the last damage number.
    void update(float dt) { m_showDamageDelayTimer += dt; }

    // A bubble over the player for that many seconds, when bubbles may show and none is up.
    void showPlayerOverHeadMsg(const std::string& text, float seconds);
    void canShowHeadTip() { m_isShowHeadTip = true; }
    bool mayShowHeadTip() const { return m_isShowHeadTip; }
    void setMayShowHeadTip(bool may) { m_isShowHeadTip = may; }
    // The bubble over the player, if any.
    engine::GameObject* headTip() const { return m_headTip.get(); }
    // Removes the bubble over the player, if any.
    void desHeadTip();
    // A speech bubble under the parent, destroyed after the seconds.
    engine::GameObject* makeBubble(engine::GameObject* parent, const std::string& text, float seconds);
    // A floating damage number at a position; isTx: an effect's, never held back.
    void showDamage(int32_t damage, engine::Vec3 pos, const std::string& path, bool isTx);
    // The deferred number, once.
    void showDamage();

    // Area names (areaDes) stack over the HUD: the row of a new one (the names on screen), and one gone.
    int32_t takeAreaTipRow() { return m_curTipNum++; }
    void releaseAreaTipRow() { --m_curTipNum; }
    int32_t areaTipsShown() const { return m_curTipNum; }

private:
    GameControl& m_gc;
    float m_showDamageDelay = 0.15f;   // seconds between damage numbers
    float m_showDamageDelayTimer = 0;  // seconds since the last one
    int32_t m_tempDamage = 0;          // the deferred damage number, 0: none
    engine::Vec3 m_tempPos{};
    bool m_isShowHeadTip = true;                // a bubble over the player may show
    engine::Ref<engine::GameObject> m_headTip;  // the bubble over the player
    int32_t m_curTipNum = 0;                    // area names on screen
};
