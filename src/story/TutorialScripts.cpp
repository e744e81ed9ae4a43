#include "story/TutorialScripts.h"

#include "actors/monsters/Monster.h"
#include "actors/monsters/monsterAI.h"
#include "data/Global.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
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
});

namespace {

constexpr const char* kMaskImage = "Prefabs/view/teachMaskImg";
constexpr float kNear = 6;  // units from the player within which a lamp keeps its light hole

GameControl* control() { return GameControl::s_Instance(); }

GameHud* hud() { return GameControl::runningHud(); }

bool isPlayer(const engine::Contact& contact) {
    const engine::GameObject* other = contact.other.get();
    return other && other->tag() == "Player";
}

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
    for (int32_t slot = 0; slot < PlayerData::getWeaponCount(); ++slot) PlayerData::setUsedWeapon(slot, -1, false);
    auto weapon = std::dynamic_pointer_cast<Weapon>(PlayerData::m_bagData.addMaterial(kWeapon, 1, nullptr));
    if (!weapon) {
        engine::log::error("weapon {} could not be handed out (a full bag, or no such weapon)", kWeapon);
        return;
    }
    weapon->m_curAttr.m_isUsed = true;
    playerMaterialManager::Intance().AddMaterial(*weapon);
    PlayerData::setUsedWeapon(1, weapon->m_idx, false);
    PlayerData::m_bagData.removeMaterial(weapon->m_idx, 1, false);
    if (GameHud* view = hud()) view->updateWeaponUI();
}

void teachTask::start() {
    for (auto* m : {&m_monster1, &m_monster2, &m_monster3, &m_monster4, &m_monster5, &m_monster6})
        if (Monster* monster = m->get(); monster && monster->m_ai)
            monster->m_ai->addStateChangedListener({this, &teachTask::OnMonsterStateChanged});
}

void teachTask::OnMonsterStateChanged(MonsterAI_State state) {
    if (state != MonsterAI_State_die || m_allDead) return;
    bool all = true;
    for (auto* m : {&m_monster1, &m_monster2, &m_monster3, &m_monster4, &m_monster5, &m_monster6}) {
        Monster* monster = m->get();
        if (monster && monster->m_ai && monster->m_ai->CurState() == MonsterAI_State_die) m->reset();
        all = all && !m->get();
    }
    if (!all) return;
    m_allDead = true;
    OpeningCinema::teachStep("9_shasiguaiwu");
    if (auto* show = m_isShow.get()) show->setActive(true);
    if (auto* barrier = m_isHide.get())
        for (auto* collider : barrier->getComponents<engine::Collider2D>()) collider->setTrigger(true);
}

void teachTask::onCollisionEnter(const engine::Contact& contact) {
    if (!isPlayer(contact) || m_allDead) return;
    if (GameHud* view = hud()) view->showDefaultToast(byLanguage("需要清除所有敌人", "Need to be clear all monseters"));
}

teachChat::teachChat() {
    onMessage("hideChat", [this] {
        if (auto* text = m_chatTxt.get()) text->setActive(false);
    });
}

void teachChat::awake() {
    if (isSceneSwitch()) return;
    for (auto* t : {m_chatTxtCh.get(), m_chatTxtEn.get()})
        if (t) t->setActive(false);
    m_chatTxt = kro::Global::m_curLanguage == kro::res_Location_ch ? m_chatTxtCh : m_chatTxtEn;
}

void teachChat::onEnable() {
    if (!isSceneSwitch()) return;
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

void teachChat::maskImage(bool twoFades) {
    engine::GameObject* mask = engine().instantiate(kMaskImage);
    if (!mask) {
        engine::log::error("{} could not be made", kMaskImage);
        return;
    }
    engine::ui::Image* image = nullptr;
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
            m_animTarTimer = kro::Random::Range(3.0f, 6.0f);
            engine::log::error("攻击了");
            skeleton->state().setAnimation(0, "atk2", false);
            m_animTimer = 0;
            skeleton->state().addAnimation(0, "standby_run", true, 0);
        }
    }
    m_txtTimer += dt;
    if (m_txtTimer > m_txtTarTimer) {
        m_txtTimer = 0;
        m_txtTarTimer = kro::Random::Range(4.0f, 6.0f);
        if (auto* text = m_chatTxt.get()) {
            text->setActive(true);
            invoke("hideChat", 3);
        }
    }
}

// The tutorial's lamps light only near the player, however dark the hour.
void teachAboutLight::onEnable() {
    for (const auto& item : m_itemSmall) LightManager::addLightPoingByteach(item.get(), m_rangeSmall);
    for (const auto& item : m_itemBig) LightManager::addLightPoingByteach(item.get(), m_rangBig);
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
    const engine::GameObject* player = engine().findWithTag("Player");
    if (!player) return;
    const engine::Vec3 at = player->transform().position();
    for (const auto& ref : items) {
        engine::GameObject* item = ref.get();
        if (!item) continue;
        const engine::Vec3 p = item->transform().position();
        const float d = engine::Vec2{p.x - at.x, p.y - at.y}.length();
        const bool lit = LightManager::haseContain(item);
        if (lit && d > kNear)
            LightManager::removeLightPoingByteach(item);
        else if (!lit && d < kNear)
            LightManager::addLightPoingByteach(item, radius);
    }
}
