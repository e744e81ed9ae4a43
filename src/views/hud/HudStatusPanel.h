// The HUD's status panel: the three weapon slots (icon, durability, stars, loaded ammunition) and the
// weapon change, the head panel (HP and power as current + "/" + maximum with their bars), the healthy
// and fatigued badges, the damage flash, the stamina gauge, the clock with the survived day, the weather
// icon and the gold. It keeps nothing between refreshes but the clock's countdown: each refresh redraws
// from the player state, the clock and the weather. A part of GameView, which forwards the game's calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}
namespace kro {
class DataBundle;
class TimeCounter;
}  // namespace kro
class GameView;
struct HudWidgets;

class HudStatusPanel {
public:
    HudStatusPanel(GameView& hud, const HudWidgets& widgets) : m_hud(hud), m_w(widgets) {}

    // The names the template's bindings and delayed calls reach.
    void answer();
    // Hides the field teammate button at home, writes HP and power with their bars, and redraws the
    // weapon slots.
    void updatePlayerAttribute();
    // The three weapon slots and the current slot's mark.
    void updateWeaponUI();
    // Makes weapon slot idx (0 to 2) current, or none when it is current already. Ignored while the
    // attack stick is held; a broken weapon is refused with a toast. A fishing rod swaps the attack
    // stick for the fishing button.
    void keyChangeWP(int32_t idx);
    void HideChangeWeapon();
    // The fishing button: casts or reels in.
    void keyFishing();
    // The healthy badge (isHealth), the fatigued one (!isHealth), or neither (isHide); every frame.
    void showHealthBut(bool isHide, bool isHealth);
    // A badge's tap shows its description for 5 s.
    void showHealthDes();
    void showPiLaoDes();
    void hideHealthDes();
    void hidePiLaoDes();
    // Every child of the damage overlay flashes to alpha 0.5 in 0.2 s and back to 0 in 0.5 s.
    void showDamageEffect();
    // The stamina gauge's fill, 0 to 1.
    void showStamina(float fill);
    // The clock, the survived day and the night icon, now and every 5 s from then on.
    void flushTime();
    // The weather's icon in the daytime (sunny, cloudy and fog; rain).
    void flushWeatherUI();
    void flushGold(const std::string& broadcastName, kro::DataBundle* bundle);
    // The HUD goes: the clock's countdown leaves the game clock's list.
    void stop();

private:
    GameView& m_hud;
    const HudWidgets& m_w;
    std::shared_ptr<kro::TimeCounter> m_clockCounter;  // the clock's 5 s refresh, on the game clock's list
};
