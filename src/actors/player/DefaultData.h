// The player actor's default values: the body's animation names of bare hands and of each weapon
// family, the movement speeds and their factors, the longest charge time and the bare-hand damage. A
// plain holder on the player's object (its template may override any value); the player behaviour
// reads it from its first frame on. It lives with the player's object.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class DefaultData : public engine::Component {
public:
    std::string m_animaNormalStandby = "NormalStandby";
    std::string m_animaNormalAtk = "NormalAtk";
    std::string m_animaNormalReadyAtk = "NormalReadyAtk";
    std::string m_animaNormalWalk = "NormalWalk";
    std::string m_animaMelee1Standby = "Melee1Standby";
    std::string m_animaMelee1Atk = "Melee1Atk";
    std::string m_animaMelee1ReadyAtk = "Melee1ReadyAtk";
    std::string m_animaMelee1Walk = "Melee1Walk";
    std::string m_animaMelee2Standby = "Melee2Standby";
    std::string m_animaMelee2Atk = "Melee2Atk";
    std::string m_animaMelee2ReadyAtk = "Melee2ReadyAtk";
    std::string m_animaMelee2Walk = "Melee2Walk";
    std::string m_animaDianjuStandby = "SawStandby";
    std::string m_animaDianjuAtk = "SawAtk";
    std::string m_animaDianjuReadyAtk = "SawReadyAtk";
    std::string m_animaDianjuWalk = "SawWalk";
    std::string m_animaRemoteStandby = "RemoteStandby";
    std::string m_animaRemoteAtk = "RemoteAtk";
    std::string m_animaRemoteReadyAtk = "RemoteReadyAtk";
    std::string m_animaRemoteWalk = "RemoteWalk";
    std::string m_animaRemoteGunStandby = "RemoteGunStandby";
    std::string m_animaRemoteGunAtk = "RemoteGunAtk";
    std::string m_animaRemoteGunReadyAtk = "RemoteGunReadyAtk";
    std::string m_animaRemoteGunWalk = "RemoteGunWalk";
    std::string m_animaDied = "Died";
    std::string m_animaControl = "Control";             // the "controlled" pose
    std::string m_finishEndAnima = "A_FishingRetract";  // the end of fishing
    float m_defautMoveSpd = 1.8f;                       // world units per second
    float m_runSpdScale = 1.5f;                         // while the run flag is set
    float m_noHealthSpdScale = 0.75f;                   // while fatigued
    float m_HealthSpdScale = 1.15f;                     // while healthy
    float m_speedInAtk = 0.3f;
    float m_attackReadyMaxTime = 3;          // seconds of the longest charge with bare hands
    std::vector<std::string> m_weaponBones;  // body bones that can carry weapon sprites
    float m_defaultMaxDamage = 10;           // bare hands at full charge
    float m_defaultMinDamage = 5;            // bare hands without charge
};
