/*
 * Small independent steps of the tutorial, set off by their object being enabled, by contact with
 * the player, by a monster's death or by a timer in update. They do not call one another; what
 * they share is the game around them: OpeningCinema::teachStep records progress, and the HUD, the
 * camera, the lights and the player are changed directly. Work that ends later, such as a tween or
 * a delayed message, looks its target up again through a Ref, because the object may be gone by
 * then.
 */
#include "story/TutorialScripts.h"

#include "actors/monsters/Monster.h"
#include "actors/monsters/monsterAI.h"
#include "actors/player/PlayerLogic.h"
#include "data/Global.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "state/PlayerData.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/OpeningCinema.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/LightManager.h"

// The strings are the names the scene data uses, odd spellings included, so changing one here
// means changing the data too. The first three types take no settings.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<teachPlayAudio>("teachPlayAudio");
    reg.add<teachTrrigger>("teachTrrigger");
    reg.add<teachChangeWp>("teachChangeWp");
    reg.add<teachTask>("teachTask")
        .field("m_monster1", &teachTask::m_monster1)
        .field("m_monster2", &teachTask::m_monster2)
        .field("m_monster3", &teachTask::m_monster3)
        .field("m_monster4", &teachTask::m_monster4)
        .field("m_monster5", &teachTask::m_monster5)
        .field("m_monster6", &teachTask::m_monster6)
        .field("m_isShow", &teachTask::m_isShow)
        .field("m_isHide", &teachTask::m_isHide);
    reg.add<teachChat>("teachChat")
        .field("m_monster", &teachChat::m_monster)
        .field("m_chatTxtCh", &teachChat::m_chatTxtCh)
        .field("m_chatTxtEn", &teachChat::m_chatTxtEn)
        .field("m_animTarTimer", &teachChat::m_animTarTimer)
        .field("m_txtTarTimer", &teachChat::m_txtTarTimer)
        .field("m_hideImgeVal", &teachChat::m_hideImgeVal)
        .field("isChangSceneCtl", &teachChat::isChangSceneCtl)
        .field("isWeatherCtl", &teachChat::isWeatherCtl)
        .field("isShowTechImage", &teachChat::isShowTechImage)
        .field("isShowImageHide", &teachChat::isShowImageHide)
        .field("isShowImageHideTwo", &teachChat::isShowImageHideTwo)
        .field("isShakeCamera", &teachChat::isShakeCamera)
        .field("isShwoWpImage", &teachChat::isShwoWpImage);
    reg.add<teachAboutLight>("teachAboutLight")
        .field("m_itemSmall", &teachAboutLight::m_itemSmall)
        .field("m_itemBig", &teachAboutLight::m_itemBig)
        .field("m_rangeSmall", &teachAboutLight::m_rangeSmall)
        .field("m_rangBig", &teachAboutLight::m_rangBig)
        .field("m_color", &teachAboutLight::m_color);
    reg.add<teachBossMove>("teachBossMove")
        .field("m_pos", &teachBossMove::m_pos)
        .field("monster", &teachBossMove::monster);
    reg.add<teachRoleBack>("teachRoleBack")
        .field("m_tarPos", &teachRoleBack::m_tarPos)
        .field("m_rotate", &teachRoleBack::m_rotate)
        .field("m_NnimName", &teachRoleBack::m_NnimName)
        .field("isSchangeAnim", &teachRoleBack::isSchangeAnim)
        .field("isPlayAudio", &teachRoleBack::isPlayAudio);
    reg.add<teachMonsterAi>("teachMonsterAi")
        .field("m_posA", &teachMonsterAi::m_posA)
        .field("m_posB", &teachMonsterAi::m_posB)
        .field("m_rotateA", &teachMonsterAi::m_rotateA)
        .field("m_rotateB", &teachMonsterAi::m_rotateB)
        .field("m_speed", &teachMonsterAi::m_speed)
        .field("m_waitTime", &teachMonsterAi::m_waitTime)
        .field("m_moveAnim", &teachMonsterAi::m_moveAnim)
        .field("m_standbyAnim", &teachMonsterAi::m_standbyAnim)
        .field("isInitPos", &teachMonsterAi::isInitPos);
});

namespace {

constexpr const char* kMaskImage = "Prefabs/view/teachMaskImg";
constexpr float kNear = 6;  // units from the player within which a lamp keeps its light hole

// Can be null, as can hud() below, so each use tests the result first.
GameControl* control() { return GameControl::s_Instance(); }

GameHud* hud() { return GameControl::runningHud(); }

// The other object may be gone by the time the contact is handled; that counts as not the player.
bool isPlayer(const engine::Contact& contact) {
    const engine::GameObject* other = contact.other.get();
    return other && other->tag() == "Player";
}

// Each language other than Chinese gets the English text.
const char* byLanguage(const char* ch, const char* en) {
    return kro::Global::m_curLanguage == kro::res_Location_ch ? ch : en;
}

}  // namespace

void teachPlayAudio::onEnable() { kro::AudioManager::playAudio("au_GreysAttack"); }

void teachTrrigger::onTriggerEnter(const engine::Contact& contact) {
    if (!isPlayer(contact)) return;
    OpeningCinema::teachStep("6_Kuaiyaobaozha");
    if (auto* gc = control())
        gc->showPlayerOverHeadMsg(byLanguage("前面的油罐要炸了!", "The oil tank in front is going to explode!"), 1);
}

// The weapon goes through the bag into the owned items and the slot, as arming from the bag does.
void teachChangeWp::onEnable() {
    // Empties all weapon slots first, so that the tutorial's weapon is the only one armed
    // afterwards.
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) PlayerData::setUsedWeapon(slot, -1, false);
    auto weapon = std::dynamic_pointer_cast<Weapon>(PlayerData::m_bagData.addMaterial(kWeapon, 1, nullptr));
    // Null covers both a refused add and an item that is not a weapon.
    if (!weapon) {
        engine::log::error("weapon {} could not be handed out (a full bag, or no such weapon)", kWeapon);
        return;
    }
    // Set before the weapon is handed to the owned items, so that it arrives there already marked
    // as in use.
    weapon->m_curAttr.m_isUsed = true;
    playerMaterialManager::Intance().AddMaterial(*weapon);
    PlayerData::setUsedWeapon(1, weapon->m_idx, false);
    // Taken out of the bag last, since the weapon has only passed through it. The shared pointer
    // keeps the object alive beyond the removal.
    PlayerData::m_bagData.removeMaterial(weapon->m_idx, 1, false);
    // Redrawn once, after the slots, the owned items and the bag have settled.
    if (GameHud* view = hud()) view->updateWeaponUI();
}

void teachTask::start() {
    // An unset entry gets no listener and later counts as dead, so a scene may use fewer than six
    // monsters. At least one has to be set, because only a listener can complete the step.
    for (auto* m : {&m_monster1, &m_monster2, &m_monster3, &m_monster4, &m_monster5, &m_monster6})
        if (Monster* monster = m->get(); monster && monster->m_ai)
            monster->m_ai->addStateChangedListener({this, &teachTask::OnMonsterStateChanged});
}

void teachTask::OnMonsterStateChanged(MonsterAI_State state) {
    // m_allDead makes the completion happen once, however many state changes still arrive.
    if (state != MonsterAI_State_die || m_allDead) return;
    bool all = true;
    for (auto* m : {&m_monster1, &m_monster2, &m_monster3, &m_monster4, &m_monster5, &m_monster6}) {
        Monster* monster = m->get();
        // The listener is told the state but not whose it is, so all six are looked through. A
        // dead monster's reference is dropped, which keeps it counted as dead from then on. This
        // relies on the ai already reporting die when its listeners are told.
        if (monster && monster->m_ai && monster->m_ai->CurState() == MonsterAI_State_die) m->reset();
        // With three monsters set, the first two deaths leave a reference standing and all ends
        // false; the third empties the last one and the step completes.
        all = all && !m->get();
    }
    if (!all) return;
    m_allDead = true;
    OpeningCinema::teachStep("9_shasiguaiwu");
    if (auto* show = m_isShow.get()) show->setActive(true);
    // As triggers the colliders no longer block, so the player can walk through while the barrier
    // object itself stays active.
    if (auto* barrier = m_isHide.get())
        for (auto* collider : barrier->getComponents<engine::Collider2D>()) collider->setTrigger(true);
}

void teachTask::onCollisionEnter(const engine::Contact& contact) {
    // The reminder is shown only while monsters are left.
    if (!isPlayer(contact) || m_allDead) return;
    if (GameHud* view = hud()) view->showDefaultToast(byLanguage("需要清除所有敌人", "Need to be clear all monseters"));
}

teachChat::teachChat() {
    // The receiving end of the delayed call in update, which sends this name 3 seconds after
    // showing the text.
    onMessage("hideChat", [this] {
        if (auto* text = m_chatTxt.get()) text->setActive(false);
    });
}

// isSceneSwitch() splits the class in two. When it holds, onEnable runs the chosen effects, and
// awake and update do nothing; otherwise the object is a talking figure driven by update, and
// onEnable does nothing.
void teachChat::awake() {
    if (isSceneSwitch()) return;
    // Both texts are hidden, but only the one for the current language is kept in m_chatTxt and
    // shown later.
    for (auto* t : {m_chatTxtCh.get(), m_chatTxtEn.get()})
        if (t) t->setActive(false);
    m_chatTxt = kro::Global::m_curLanguage == kro::res_Location_ch ? m_chatTxtCh : m_chatTxtEn;
}

void teachChat::onEnable() {
    if (!isSceneSwitch()) return;
    // The flags are independent of each other: several may be set, and their effects then run in
    // the order written here.
    if (isChangSceneCtl) {
        if (auto* gc = control()) gc->loadStartCinme();
        if (GameHud* view = hud()) view->hideControlWidget();
    }
    if (isWeatherCtl) {
        OpeningCinema::teachStep("4_chumen");
        OpeningCinema::playMusic("wave");
    }
    if (isShowTechImage) {
        OpeningCinema::teachStep("5_taoliguaiwu");
        if (GameHud* view = hud()) view->showTechRunImg();
    }
    if (isShowImageHide) maskImage(false);
    if (isShowImageHideTwo) maskImage(true);
    if (isShakeCamera) {
        OpeningCinema::teachStep("7_baozha");
        if (auto* gc = control()) gc->cameraShake();
    }
}

// Each call makes its own mask, which is destroyed when its fade ends. The callbacks capture only
// references to the mask and its image, so the fade can finish without this component.
void teachChat::maskImage(bool twoFades) {
    engine::GameObject* mask = engine().instantiate(kMaskImage);
    if (!mask) {
        engine::log::error("{} could not be made", kMaskImage);
        return;
    }
    engine::ui::Image* image = nullptr;
    // The image is expected on the mask's first child. Without it no fade could end and remove the
    // mask, so it is destroyed at once.
    if (!mask->children().empty()) image = mask->children().front()->getComponent<engine::ui::Image>();
    if (!image) {
        engine().destroy(mask);
        return;
    }
    engine::Ref<engine::GameObject> owner(mask);
    auto done = [owner] {
        if (auto* o = owner.get()) o->engine().destroy(o);
    };
    if (!twoFades) {
        engine::tween::fade(*image, 0, m_hideImgeVal).onComplete(done);
        return;
    }
    engine::Ref<engine::ui::Image> img(image);
    // Fades up to 1 in 2 seconds and then down to 0 in 1.5, so the mask goes after 3.5. If the
    // image disappears in between, the mask is still destroyed.
    engine::tween::fade(*image, 1, 2).onComplete([img, done] {
        if (auto* i = img.get())
            engine::tween::fade(*i, 0, 1.5f).onComplete(done);
        else
            done();
    });
}

void teachChat::update() {
    if (isSceneSwitch()) return;
    const float dt = engine().time().deltaTime;
    if (auto* skeleton = m_monster.get()) {
        m_animTimer += dt;
        if (m_animTimer > m_animTarTimer) {
            // The configured value sets only the first wait; later ones are drawn between 3 and 6
            // seconds.
            m_animTarTimer = kro::Random::Range(3.0f, 6.0f);
            engine::log::error("攻击了");
            skeleton->state().setAnimation(0, "atk2", false);
            m_animTimer = 0;
            // Queued behind the attack on the same track, so the looping standby starts when the
            // attack has played out.
            skeleton->state().addAnimation(0, "standby_run", true, 0);
        }
    }
    m_txtTimer += dt;
    if (m_txtTimer > m_txtTarTimer) {
        m_txtTimer = 0;
        // The shortest wait, 4 seconds, is longer than the 3 the text stays, so it is hidden
        // before it is due again. With a first wait of 4.5 it shows at 4.5, goes at 7.5 and
        // returns at 8.5 at the earliest.
        m_txtTarTimer = kro::Random::Range(4.0f, 6.0f);
        if (auto* text = m_chatTxt.get()) {
            text->setActive(true);
            invoke("hideChat", 3);
        }
    }
}

// The tutorial's lamps light only near the player, however dark the hour.
void teachAboutLight::onEnable() {
    // All lamps are added whatever their distance; the next update takes out those too far from
    // the player.
    for (const auto& item : m_itemSmall) LightManager::addLightPoingByteach(item.get(), m_rangeSmall);
    for (const auto& item : m_itemBig) LightManager::addLightPoingByteach(item.get(), m_rangBig);
    // The player's own light is not in either lamp list, so refresh does not take it away as the
    // player moves.
    if (auto* player = engine().findWithTag("Player")) LightManager::addLightPoingByteach(player, 130);
    LightManager::setDarkColorByteach(m_color);
    isRefresh = true;
}

void teachAboutLight::update() {
    if (!isRefresh) return;
    refresh(m_itemSmall, m_rangeSmall);
    refresh(m_itemBig, m_rangBig);
}

void teachAboutLight::refresh(const std::vector<engine::Ref<engine::GameObject>>& items, int32_t radius) const {
    // Without a player the lamps stay as they are.
    const engine::GameObject* player = engine().findWithTag("Player");
    if (!player) return;
    const engine::Vec3 at = player->transform().position();
    for (const auto& ref : items) {
        engine::GameObject* item = ref.get();
        if (!item) continue;
        const engine::Vec3 p = item->transform().position();
        // Measured in x and y only, so a difference in depth does not count.
        const float d = engine::Vec2{p.x - at.x, p.y - at.y}.length();
        const bool lit = LightManager::haseContain(item);
        // LightManager holds the lit state, and a lamp is touched only when it crosses the limit.
        // A lit lamp at offset (3, 4) is 5 away and stays, one at (6, 8) is 10 away and is
        // removed; at exactly 6 nothing changes.
        if (lit && d > kNear)
            LightManager::removeLightPoingByteach(item);
        else if (!lit && d < kNear)
            LightManager::addLightPoingByteach(item, radius);
    }
}

namespace {

// The animation from its start (the skeleton set up afresh first when asked).
void play(engine::SkeletonAnimator* skeleton, const std::string& animation, bool loop, bool reinit = false) {
    // A missing skeleton or an empty name does nothing, so callers need not check either one.
    if (!skeleton || animation.empty()) return;
    if (reinit) skeleton->setSkeletonData(skeleton->skeletonData());
    skeleton->state().setAnimation(0, animation, loop);
}

}  // namespace

teachBossMove::teachBossMove() {
    // Sent by the delayed call in onEnable once the strike has had its time. The monster is looked
    // up again, as it may be gone by then.
    onMessage("standby", [this] {
        if (Monster* m = monster.get()) play(m->m_spineAnimation.get(), "standby", true);
    });
}

// Runs as a chain: walk to m_pos during kWalk, then a single "attack2", then "standby" after a
// further kStrike.
void teachBossMove::onEnable() {
    Monster* m = monster.get();
    if (!m) return;
    play(m->m_spineAnimation.get(), "walk", true, true);
    // The tween belongs to the monster's object, which may outlive this component, so the callback
    // checks that the component still exists.
    engine::Ref<teachBossMove> self(this);
    engine::tween::move(m->gameObject(), m_pos, kWalk).onComplete([self] {
        teachBossMove* s = self.get();
        if (!s) return;
        if (Monster* walker = s->monster.get()) play(walker->m_spineAnimation.get(), "attack2", false);
        s->invoke("standby", kStrike);
    });
}

// The step is reported in each case, and then the flags choose how much happens: isPlayAudio plays
// the sound and nothing else, isSchangeAnim changes only the body animation, and with neither the
// player is also turned and moved to m_tarPos.
void teachRoleBack::onEnable() {
    OpeningCinema::teachStep("10_jinquan");
    if (isPlayAudio) {
        kro::AudioManager::playAudio("au_BombSound");
        return;
    }
    GameControl* gc = control();
    PlayerLogic* player = gc ? gc->playerControl() : nullptr;
    if (!player) return;
    player->playBodyAnimation(m_NnimName, false);
    if (isSchangeAnim) return;
    engine::GameObject& role = player->gameObject();
    role.transform().setRotation(m_rotate);
    engine::SkeletonAnimator* legs = player->m_legAnimation.get();
    // The legs are a skeleton of their own beside the body, so they get their own animation here
    // and go back to standby when the move ends.
    play(legs, "move_BACK", true, true);
    engine::Ref<engine::SkeletonAnimator> legsRef(legs);
    engine::tween::move(role, m_tarPos, kThrow).onComplete([legsRef] { play(legsRef.get(), "standby", true); });
}

// A wait shorter than the walk starts the next walk before the figure arrives: the new walk takes over.
void teachMonsterAi::update() {
    m_timer += engine().time().deltaTime;
    // The timer runs from the start of a walk and not from the arrival. With a wait of 5 and a
    // walk of 3, the figure stands for 2 before it turns back.
    if (m_timer <= m_waitTime) return;
    m_timer = 0;
    // isInitPos true means that the figure is at the A end. The old value is kept before the flip,
    // because it chooses both the rotation and the goal of this walk.
    const bool fromA = isInitPos;
    isInitPos = !isInitPos;
    transform().setRotation(fromA ? m_rotateA : m_rotateB);
    engine::SkeletonAnimator* skeleton = gameObject().getComponentInChildren<engine::SkeletonAnimator>(true);
    play(skeleton, m_moveAnim, true);
    // Ends an unfinished walk, which would otherwise pull the object towards the other end while
    // the new one runs.
    engine::tween::kill(gameObject());
    engine::Ref<engine::SkeletonAnimator> skeletonRef(skeleton);
    const std::string standby = m_standbyAnim;
    // m_speed stands where the other moves pass their duration, so a larger value makes a slower
    // walk. The callback holds copies of the skeleton's reference and the animation name and does
    // not touch this component.
    engine::tween::move(gameObject(), fromA ? m_posB : m_posA, m_speed).onComplete([skeletonRef, standby] {
        play(skeletonRef.get(), standby, true);
    });
}
