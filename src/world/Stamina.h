// The player's stamina and the rules of effort and rest, for the game controller: a gauge from 0 to
// 100, apart from power and not saved (full with every controller). Every frame running and holding a
// charge drain it (2 a second each), and 2 s after the last drain it regains 10 a second; at 0 the HUD
// falls back to walking. A released attack costs 10 at once. The fatigue and rested flags follow the game
// time since the last rest. The HUD's run and rest buttons ask this class whether the player may.
//
//   if (const std::string why = Stamina::runRefusal(gc ? &gc->stamina() : nullptr); !why.empty()) toast(why);
#pragma once

#include <cstdint>
#include <string>

class GameControl;

class Stamina {
public:
    explicit Stamina(GameControl& gc) : m_gc(gc) {}

    // The per-frame stamina rules (dt in scaled seconds). The drains and the HUD wait for the HUD;
    // regaining does not.
    void refreshStamina(float dt);
    // The fatigue and rested flags from the game time since the last rest, and the HUD's badges.
    void refreshRestState();
    // A released attack's cost (never below 0).
    void comsumeNaliByAttack();

    float naili() const { return m_naili; }
    float secondsSinceDrain() const { return m_nailiTimer; }
    // Sets the gauge (0 to 100), as a scene or a test puts the player in a state.
    void setNaili(float value);
    // The attack stick is held for a charge (the player sets it as the stick goes down and up).
    void setInAttacking(bool held) { m_isInAttacking = held; }
    bool isInAttacking() const { return m_isInAttacking; }

    // Why the player cannot run now, as the toast says it: below 60 power, or without stamina (a
    // controller's, when there is one); empty when he can.
    static std::string runRefusal(const Stamina* stamina);
    // Why the player cannot rest now: below 70 power, or less than 10 game hours plus the hours of the
    // last rest since it; empty when he can.
    static std::string restRefusal();

private:
    // A charge is held: the player set m_isInAttacking and its charged attack runs.
    bool isChargingAttack() const;

    GameControl& m_gc;
    float m_naili = 100;             // 0..100
    float m_comsumeNaliByAtk = 10;   // stamina a released attack costs
    float m_nailiTimer = 0;          // seconds since stamina was last spent
    int32_t m_naiLiHuifu = 2;        // seconds without drain before it regains
    int32_t m_naiLiHuifuSpeed = 10;  // regained per second
    int32_t m_naiLiRunSpeed = 2;     // drained per second of running
    int32_t m_naiLiAtkSpeed = 2;     // drained per second of holding a charge
    bool m_isInAttacking = false;
};
