/*
 * Sequences a tutorial by chaining named messages: most steps do their part and then invoke the
 * next by name after a delay. Reaching the player starts the attack lesson; from there the
 * director's strike either repeats or gives way to the food sequence, depending on whether
 * atksuccess was set before the strike's animation completed. m_isTeachAvoidAtk stays set across
 * those strikes and keeps update from turning the figure. Deaths of the fighters arrive separately
 * through their AI listeners. Several routes lead to endTeach2, which starts the closing
 * cinematic, and landing tidies up when that finishes.
 */
#include "story/teachNPC.h"

#include <algorithm>
#include <cmath>

#include "actors/monsters/Monster.h"
#include "actors/monsters/monsterAI.h"
#include "actors/player/PlayerLogic.h"
#include "data/GameData.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/BlackTips.h"
#include "framework/BroadcastCenter.h"
#include "framework/LayerTypes.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "story/ActionCinemaManager.h"
#include "story/OpeningCinema.h"
#include "story/StartCinemaView.h"
#include "story/StoryHooks.h"
#include "world/GameControl.h"
#include "world/GameHud.h"
#include "world/LightManager.h"
#include "world/MianCamera.h"
#include "world/WeatherUnit.h"

// The strings are the names the map's content uses to fill these fields. m_role is not among them,
// so it comes from setRole or from the tag lookup in start.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<teachNPC>("teachNPC")
        .field("m_npc1", &teachNPC::m_npc1)
        .field("m_npc2", &teachNPC::m_npc2)
        .field("m_npc3", &teachNPC::m_npc3)
        .field("m_laola", &teachNPC::m_laola)
        .field("m_foodobject", &teachNPC::m_foodobject)
        .field("m_tarTx", &teachNPC::m_tarTx)
        .field("m_endActionCinema", &teachNPC::m_endActionCinema)
        .field("m_CinemaTrigger", &teachNPC::m_CinemaTrigger)
        .field("m_finishedCinemaIdx", &teachNPC::m_finishedCinemaIdx)
        .field("m_movetoRole", &teachNPC::m_movetoRole)
        .field("m_torest", &teachNPC::m_torest);
});

namespace {

constexpr const char* kTutorial = "Prefabs/map/Tutorial";
constexpr float kNearPlayer = 1.2f;
constexpr float kLaolaFightsFor = 11;
constexpr int32_t kEndingPower = 50;
constexpr const char* kShipCinema = "Prefabs/view/StartCinemaView2";

// Can be null, so each caller tests the result before using it.
GameHud* hud() { return GameControl::runningHud(); }

// An empty reference or a monster without an AI counts as not dead, so a fighter whose reference
// was reset after its death is not reported a second time.
bool aiDead(const engine::Ref<Monster>& m) {
    const Monster* monster = m.get();
    return monster && monster->m_ai && monster->m_ai->CurState() == MonsterAI_State_die;
}

// The rotation about z that points an object's up axis along v.
float facing(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f - 90.0f; }

// Drops z, so distances and angles are measured in the map's plane whatever depth the objects are
// drawn at.
engine::Vec2 planar(engine::Vec3 p) { return {p.x, p.y}; }

}  // namespace

// These strings are also the names passed to invoke further down, so renaming one here without its
// callers breaks the chain of steps. Handlers take no arguments, which is why "hpChanged" passes a
// dummy 0 and "actionCinemaEnd" goes straight to endTeach2.
teachNPC::teachNPC() {
    onMessage("hideMon", [this] { hideMon(); });
    onMessage("excuteAtkTeach", [this] { excuteAtkTeach(); });
    onMessage("excuteAtkTeachDelay", [this] { excuteAtkTeachDelay(); });
    onMessage("excuteAttackedTeach", [this] { excuteAttackedTeach(); });
    onMessage("excuteAttackedTeach2", [this] { excuteAttackedTeach2(); });
    onMessage("showEatTeachMsg", [this] { showEatTeachMsg(); });
    onMessage("showEatTeachMsg2", [this] { showEatTeachMsg2(); });
    onMessage("showEquipWpteach", [this] { showEquipWpteach(); });
    onMessage("startCheckAvoidAtk", [this] { startCheckAvoidAtk(); });
    onMessage("attackedPlaySuccess", [this] { attackedPlaySuccess(); });
    onMessage("hpChanged", [this] { hpChanged(0); });
    onMessage("unlockCamera", [this] { lockCamera(false); });
    onMessage("cameraToFood", [this] {
        if (auto* food = m_foodobject.get()) cameraTo(food->transform().position(), 1);
    });
    onMessage("showControls", [] {
        if (GameHud* view = hud()) view->showControlWidget();
    });
    onMessage("endTeach1", [this] { endTeach1(); });
    onMessage("endTeach2", [this] { endTeach2(); });
    onMessage("actionCinemaEnd", [this] { endTeach2(); });
    // The unlock waits one second, the same time the pan takes, so the camera is released as it
    // reaches the player.
    onMessage("cameraToPlayer", [this] {
        if (auto* role = m_role.get()) cameraTo(role->transform().position(), 1);
        invoke("unlockCamera", 1);
    });
}

void teachNPC::start() {
    // A player already given through setRole is kept; the tag lookup only fills an empty
    // reference.
    if (!m_role)
        if (auto* player = engine().findWithTag("Player")) m_role.reset(player);
    if (GameHud* view = hud())
        view->setButtonsInteractable(GameHud::Button_head | GameHud::Button_miniMap | GameHud::Button_shop, false);
    for (auto* m : {&m_npc1, &m_npc2, &m_npc3}) {
        Monster* monster = m->get();
        if (!monster) continue;
        if (monster->m_ai) monster->m_ai->addStateChangedListener({this, &teachNPC::OnMonsterStateChanged});
        // The fighters' wounds count towards the durability lesson: the player's weapon wears as it strikes.
        monster->addHpChanged({this, &teachNPC::hpChanged});
    }
    kro::BroadcastCenter::addListener(kro::Common::GameData::BROADCAST_AttackEvent, {this, &teachNPC::attackEvent});
    if (m_laola) invoke("hideMon", kLaolaFightsFor);
    // The director's own strikes end in its body's animation.
    if (auto* body = gameObject().getComponentInChildren<engine::SkeletonAnimator>(true)) {
        // The callback holds a Ref instead of a bare this, so an animation that completes after
        // the director is gone finds an empty reference and does nothing.
        engine::Ref<teachNPC> self(this);
        body->state().addCompleteListener([self](const engine::TrackEntry& entry) {
            if (auto* director = self.get()) director->animationCmpt(entry.animation().name);
        });
    }
}

// The broadcast centre and the cinema manager exist apart from this object, so its entries are
// taken out here, with the same object and method pair that was registered.
void teachNPC::onDestroy() {
    kro::BroadcastCenter::removeListener(kro::Common::GameData::BROADCAST_AttackEvent, {this, &teachNPC::attackEvent});
    ActionCinemaManager::removeFinishedCallBack({this, &teachNPC::actionCinemaEnd});
    Singleton::onDestroy();
}

// Removes only the Monster and monsterAI components; the figure itself stays in the scene without
// its fighting behaviour.
void teachNPC::hideMon() {
    engine::log::error("!!!!!");
    engine::GameObject* laola = m_laola.get();
    if (!laola) return;
    if (auto* monster = laola->getComponent<Monster>()) engine().destroy(monster);
    if (auto* ai = laola->getComponent<monsterAI>()) engine().destroy(ai);
}

// The event carries a state but not its sender, so all three fighters are checked on each death.
// Resetting a dead fighter's reference records that it has been handled: if fighter 1 dies first,
// m_npc2 is still set and the function returns early; the death of fighter 2 then empties both and
// execution reaches the unlock. A fighter never assigned counts as already gone.
void teachNPC::OnMonsterStateChanged(MonsterAI_State state) {
    if (state != MonsterAI_State_die) return;
    if (aiDead(m_npc3)) {
        if (auto* o = m_tarTx.get()) o->setActive(true);
        if (auto* o = m_endActionCinema.get()) o->setActive(true);
        m_npc3.reset();
    }
    if (aiDead(m_npc2)) m_npc2.reset();
    if (aiDead(m_npc1)) m_npc1.reset();
    if (m_npc1 || m_npc2) return;
    StoryHooks::unlockPrologueMap(kTutorial);
    if (auto* trigger = m_CinemaTrigger.get()) trigger->setActive(true);
}

void teachNPC::update() {
    engine::GameObject* role = m_role.get();
    if (m_torest || !role || m_isTeachAvoidAtk) return;
    const engine::Vec2 v = planar(role->transform().position()) - planar(transform().position());
    // facing gives 0 for a player straight above, because 90 - 90 = 0, and -90 for one directly to
    // the right, because 0 - 90 = -90.
    transform().setRotation(facing(v));
    if (!m_movetoRole || v.length() > kNearPlayer) return;
    if (auto* monster = gameObject().getComponent<Monster>()) monster->standbyWithCinema("standby", -1000);
    // Has to be cleared before the call below, because excuteAtkTeach returns early while
    // m_movetoRole is set. Clearing it also makes the arrival happen once.
    m_movetoRole = false;
    excuteAtkTeach();
}

// Fighters 1 and 2 are unpaused even when the lesson itself is held back, which happens without a
// player, with a negative weapon slot, or while the director is still approaching. Otherwise the
// player is turned to face the director before the prompt appears.
void teachNPC::excuteAtkTeach() {
    for (auto* m : {&m_npc1, &m_npc2})
        if (Monster* monster = m->get(); monster && monster->m_ai) monster->m_ai->setPause(false);
    engine::GameObject* role = m_role.get();
    if (!role || PlayerData::getCurUsedWeaponPosIdx() < 0 || m_movetoRole) return;
    role->transform().setRotation(facing(planar(transform().position()) - planar(role->transform().position())));
    excuteAtkTeachDelay();
}

void teachNPC::excuteAtkTeachDelay() {
    if (auto* gc = GameControl::s_Instance()) gc->showAtkTeach();
}

// Only the second half of the strike is judged. A hit schedules another full strike, so the
// exercise repeats until the player avoids one; a miss brings out the food and moves on. Clearing
// atksuccess at the end keeps one strike's hit from counting for the next.
void teachNPC::animationCmpt(const std::string& animation) {
    if (animation != "Melee1Atk2") return;
    if (atksuccess) {
        invoke("excuteAttackedTeach", 1);
    } else {
        if (auto* food = m_foodobject.get()) food->setActive(true);
        invoke("showEatTeachMsg", 1);
    }
    atksuccess = false;
}

void teachNPC::attackEvent(const std::string& /*name*/, kro::DataBundle* bundle) {
    if (!bundle) return;
    const auto attacker = bundle->getValue("attacker", engine::Ref<engine::GameObject>());
    const auto hurter = bundle->getValue("hurter", engine::Ref<engine::GameObject>());
    // The test that hurter is set matters: without it, an event with no hurter would match an
    // empty m_role, null against null, and count as a hit.
    if (attacker.get() == &gameObject() && hurter && hurter.get() == m_role.get()) attackedPlaySuccess();
}

// Setting m_isTeachAvoidAtk stops update from turning the director, so the strike keeps its
// direction and the player can step out of it. The second half follows 0.667 seconds after the
// first.
void teachNPC::excuteAttackedTeach() {
    m_isTeachAvoidAtk = true;
    if (auto* monster = gameObject().getComponent<Monster>()) monster->excuteAttackByCinema("Melee1Atk1", 0, -100);
    invoke("excuteAttackedTeach2", 0.667f);
}

void teachNPC::excuteAttackedTeach2() {
    if (auto* monster = gameObject().getComponent<Monster>()) monster->excuteAttackByCinema("Melee1Atk2", 0, -100);
}

// Opens a timed sequence. Counted from this call, the camera goes to the director at once, the
// text appears at 3 seconds, the camera leaves for the food at 6, the controls return at 7, the
// camera heads back to the player at 9 and is unlocked at 10. Changing one delay shifts the steps
// chained after it.
void teachNPC::showEatTeachMsg() {
    m_isTeachAvoidAtk = false;
    lockCamera(true);
    cameraTo(transform().position(), 1);
    if (GameHud* view = hud()) view->hideControlWidget();
    invoke("showEatTeachMsg2", 3);
}

// The food lesson: the food is shown first, then its line is read from the message table as it stands.
void teachNPC::showEatTeachMsg2() {
    if (auto* food = m_foodobject.get()) food->setActive(true);
    // A key missing from the table yields an empty message instead of stopping the sequence, so
    // the camera steps below still run.
    const auto text = kro::Common::GameData::m_msg.find("key_teach_eatnpc2");
    showHeadMsg(text ? std::string(*text) : std::string(), 3);
    lockCamera(true);
    invoke("cameraToFood", 3);
    invoke("showControls", 4);
    invoke("cameraToPlayer", 6);
}

void teachNPC::hpChanged(float /*value*/) {
    // The counter is shared by the three fighters and the "hpChanged" message, so two wounds on
    // different fighters are enough. Testing for exactly 2 keeps the third and later calls from
    // opening the panel again.
    if (++m_attackedCount != 2) return;
    if (GameHud* view = hud()) view->showNaiJiuDuTeach();
}

void teachNPC::showEquipWpteach() {
    if (GameHud* view = hud()) view->teachOpenBag();
}

void teachNPC::teachCmp(int32_t idx) {
    if (idx != kro::teachIdx_move) return;
    // The panel stays hidden until endTeach2 enables it again.
    if (GameHud* view = hud()) view->setUINodeEnable("task_panel", false);
}

void teachNPC::showHeadMsg(const std::string& msg, float /*time*/) {
    if (auto* gc = GameControl::s_Instance()) gc->showPlayerOverHeadMsg(msg, 3);
}

void teachNPC::lockCamera(bool locked) {
    if (auto* camera = MianCamera::Instance()) camera->LockCameraState(locked);
}

void teachNPC::cameraTo(engine::Vec3 at, float seconds) {
    auto* camera = MianCamera::Instance();
    if (!camera) return;
    engine::GameObject& o = camera->gameObject();
    // The camera keeps its own z, so only the view's position in the plane changes and not its
    // depth.
    engine::tween::move(o, {at.x, at.y, o.transform().position().z}, seconds);
}

void teachNPC::endTeach1() {
    lockCamera(true);
    if (auto* role = m_role.get()) cameraTo(role->transform().position(), 1);
    // The delay equals the length of the pan, so endTeach2 releases the camera when it has
    // arrived.
    invoke("endTeach2", 1);
}

// The map's content may hang actionCinemaEnd on the scene players' end; it goes with the director.
void teachNPC::actionCinemaEnd(ActionCinema* /*cinema*/) { endTeach2(); }

void teachNPC::endTeach2() {
    if (m_ending) return;  // the ending runs once
    lockCamera(false);
    GameHud* view = hud();
    if (view) {
        view->setUINodeEnable("task_panel", true);
        view->setButtonsInteractable(GameHud::Button_head, true);
        view->hideControlWidget();
    }
    if (auto* role = m_role.get()) role->transform().setRotation(0);
    // Storing the instance is what arms the guard at the top, so a scripted scene ending during
    // the one-second wait of endTeach1 does not lead to two cinematics.
    m_ending.reset(engine().instantiate(kShipCinema));
    auto* cinematic = m_ending ? m_ending->getComponent<StartCinemaView>() : nullptr;
    if (!cinematic) {
        engine::log::error("{} carries no StartCinemaView whose end the tutorial's ending waits for", kShipCinema);
        return;
    }
    // landing runs only through this listener, which is why a prefab without the component is
    // logged as an error above.
    cinematic->cmpletelistener += {this, &teachNPC::landing};
}

// The ending's cinematic is over: its talk, then the landing with empty hands; the black screen fades.
void teachNPC::landing() {
    auto* gc = GameControl::s_Instance();
    // The default index of -1 means no closing talk.
    if (m_finishedCinemaIdx >= 0 && gc) gc->showCinema(m_finishedCinemaIdx);
    if (auto* ending = m_ending.get()) engine().destroy(ending);
    // The steps after this use only the local gc and static calls, not the director's members;
    // anything that needs a member belongs above this line.
    engine().destroy(&gameObject());
    if (auto* clock = TimeUnit::s_Instance()) clock->resumeGameTime();
    LightManager::resumeDarkEft();
    WeatherUnit::WeatherInit();
    if (gc) gc->story().landEmptyHanded(kEndingPower, false);
    kro::BlackTips::show("", 0, 2, [](kro::UI::BaseUI* tips) { kro::BlackTips::close(tips); });
}
