// The tutorial map's one-purpose scripts, each a component of an object of the tutorial or boat map that
// acts when its object is enabled, when the player's body enters its trigger area or touches it, or every
// frame. Each step sends its tutorial analytics step.
//
//   teachPlayAudio  enabled: the sound "au_GreysAttack"
//   teachTrrigger   the player enters: the oil-tank warning over the player's head
//   teachChangeWp   enabled: weapon 279 into weapon slot 1, slots 0 to 2 emptied first
//   teachTask       six guarded monsters dead: m_isShow shown, the barrier m_isHide let through; touched
//                   before: the toast that every enemy must go
//   teachChat       a chat figure (attacks and chat lines now and then) or, with a switch flag, a scene
//                   switch (the passage to the ship, the storm, the run picture, the mask image, the shake)
//   teachAboutLight enabled: the tutorial's darkness colour and light holes on its lamps near the player
//   teachBossMove   enabled: a monster walks to m_pos, strikes and stands
//   teachRoleBack   enabled: the player is thrown back to m_tarPos (or only plays an animation, or a bomb
//                   sounds)
//   teachMonsterAi  every frame: a figure walks between two places, waiting m_waitTime between walks
#pragma once

#include <string>
#include <vector>

#include "actors/monsters/MonsterAI_State.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class Monster;
namespace engine {
class SkeletonAnimator;
}

class teachPlayAudio : public engine::Component {
public:
    void onEnable() override;
};

class teachTrrigger : public engine::Component {
public:
    void onTriggerEnter(const engine::Contact& contact) override;
};

class teachChangeWp : public engine::Component {
public:
    static constexpr int32_t kWeapon = 279;
    void onEnable() override;
};

class teachTask : public engine::Component {
public:
    engine::Ref<Monster> m_monster1, m_monster2, m_monster3, m_monster4, m_monster5, m_monster6;
    engine::Ref<engine::GameObject> m_isShow;
    engine::Ref<engine::GameObject> m_isHide;  // the barrier, let through once all are dead

    void start() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    bool allDead() const { return m_allDead; }

private:
    void OnMonsterStateChanged(MonsterAI_State state);
    bool m_allDead = false;
};

class teachChat : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimator> m_monster;
    engine::Ref<engine::GameObject> m_chatTxtCh, m_chatTxtEn;
    engine::Ref<engine::GameObject> m_chatTxt;  // the one chosen for the language
    float m_animTimer = 0, m_animTarTimer = 4;
    float m_txtTimer = 0, m_txtTarTimer = 4;
    float m_hideImgeVal = 2.5f;
    bool isChangSceneCtl = false, isWeatherCtl = false, isShowTechImage = false, isShowImageHide = false,
         isShowImageHideTwo = false, isShakeCamera = false, isShwoWpImage = false;

    teachChat();
    void awake() override;
    void onEnable() override;
    void update() override;
    bool isSceneSwitch() const {
        return isChangSceneCtl || isWeatherCtl || isShowTechImage || isShowImageHide || isShowImageHideTwo ||
               isShakeCamera;
    }

private:
    void maskImage(bool twoFades);
};

class teachAboutLight : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> m_itemSmall, m_itemBig;
    int32_t m_rangeSmall = 190;
    int32_t m_rangBig = 220;
    engine::Color m_color{0, 0, 0, 0.6f};
    bool isRefresh = false;

    void onEnable() override;
    void update() override;

private:
    void refresh(const std::vector<engine::Ref<engine::GameObject>>& items, int32_t radius) const;
};

class teachBossMove : public engine::Component {
public:
    static constexpr float kWalk = 2.5f;    // seconds of the walk
    static constexpr float kStrike = 1.8f;  // seconds of the strike before it stands
    engine::Vec3 m_pos{};
    engine::Ref<Monster> monster;

    teachBossMove();
    void onEnable() override;
};

class teachRoleBack : public engine::Component {
public:
    static constexpr float kThrow = 1;  // seconds the player flies back
    engine::Vec3 m_tarPos{};
    float m_rotate = 0;
    std::string m_NnimName;
    bool isSchangeAnim = false;
    bool isPlayAudio = false;

    void onEnable() override;
};

class teachMonsterAi : public engine::Component {
public:
    engine::Vec3 m_posA{}, m_posB{};
    float m_rotateA = 0, m_rotateB = 0;
    float m_speed = 2;  // seconds of a walk
    float m_waitTime = 0;
    std::string m_moveAnim, m_standbyAnim;
    bool isInitPos = true;  // the next walk starts from m_posA

    void update() override;

private:
    float m_timer = 0;
};
