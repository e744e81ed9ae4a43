// The tutorial director: a figure of the tutorial map that runs its fights and lessons. It locks the HUD's
// head, mini-map and shop buttons, hears the deaths of its three fighters (fighter 3 shows m_tarTx and
// m_endActionCinema; fighters 1 and 2 both dead unlock "Prefabs/map/Tutorial" and show m_CinemaTrigger), turns to face
// the player, walks up to the player for the attack lesson, and runs the durability, avoid-attack, food and bag
// lessons. The map's content calls its operations by message name (a TriggerMessage, or a delayed call); the
// fighters' wounds count for the durability lesson and its own strike landing on the player is the hit of the
// avoid-attack lesson. Its state is not saved: a resumed game starts the map again.
#pragma once

#include <cstdint>
#include <string>

#include "actors/monsters/MonsterAI_State.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/Singleton.h"

namespace kro {
class DataBundle;
}

class ActionCinema;
class Monster;

class teachNPC : public kro::Singleton<teachNPC> {
public:
    engine::Ref<engine::GameObject> m_role;  // the player, set by setRole or found by its tag
    engine::Ref<Monster> m_npc1, m_npc2, m_npc3;
    engine::Ref<engine::GameObject> m_laola;  // a figure that stops fighting after 11 s
    engine::Ref<engine::GameObject> m_foodobject, m_tarTx, m_endActionCinema, m_CinemaTrigger;
    int32_t m_finishedCinemaIdx = -1;
    bool m_movetoRole = false;
    bool m_torest = false;
    int32_t m_attackedCount = 0;
    bool m_isTeachAvoidAtk = false;
    bool atksuccess = false;

    teachNPC();
    void start() override;
    void update() override;

    void setRole(engine::GameObject* role) { m_role.reset(role); }
    // A lesson just marked done: the move lesson hides the HUD's task panel.
    void teachCmp(int32_t idx);
    void OnMonsterStateChanged(MonsterAI_State state);
    // The second call opens the durability panel; every call counts.
    void hpChanged(float value);
    void startCheckAvoidAtk() { m_isTeachAvoidAtk = true; }
    void attackedPlaySuccess() { atksuccess = true; }
    // The director's attack animation ended: hit, the avoid-attack lesson; missed, the food lesson.
    void animationCmpt(const std::string& animation);
    void excuteAttackedTeach();
    void excuteAttackedTeach2();
    void showEatTeachMsg();
    void showEatTeachMsg2();
    void showHeadMsg(const std::string& msg, float time);
    void excuteAtkTeach();
    void excuteAtkTeachDelay();
    void showEquipWpteach();
    void hideMon();
    // The director's ending: the camera to the player (endTeach1, then endTeach2 a second later; a
    // scripted scene's end runs endTeach2 at once), the ship cinematic, and at its end the landing on
    // "Prefabs/map/Seaside_01" with power 50, still in the tutorial mode.
    void endTeach1();
    void endTeach2();
    void actionCinemaEnd(ActionCinema* cinema);
    void onDestroy() override;
    // The bus heard a strike: the director's own landing on the player is the hit its lesson waits for.
    void attackEvent(const std::string& name, kro::DataBundle* bundle);
    void showAtkTips() {}
    void excuteAvoidAtk() {}
    void showToCollect() {}

private:
    void cameraTo(engine::Vec3 at, float seconds);
    void lockCamera(bool locked);
    void landing();
    bool m_unlocked = false;                   // fighters 1 and 2 are dead
    engine::Ref<engine::GameObject> m_ending;  // the ship cinematic of the ending
};
