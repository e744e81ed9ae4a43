/*
 * Carries out what a monster's AI decides and turns skeleton events into damage. awake adjusts the
 * authored numbers and subscribes to the AI; start subscribes to the skeleton and reports to the
 * map root. From then on AI state changes pick animations and movement, animation events open hit
 * boxes, rushes or shots, and the end of an attack or hurt animation is told back to the AI. Hits
 * and ailment ticks lower m_curHp and then go through afterHpLoss, which informs the AI, the bar
 * and the listeners. The file also registers the template fields that Monster and BossLogic share.
 */
#include "actors/monsters/Monster.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "actors/combat/AttackShootItem.h"
#include "actors/combat/DebuffLogic.h"
#include "actors/combat/HPLogic.h"
#include "actors/combat/Hit.h"
#include "actors/combat/WarningRange.h"
#include "actors/combat/attackBox.h"
#include "actors/monsters/BossLogic.h"
#include "actors/monsters/monsterAI.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WidgetFields.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "world/GameControl.h"
#include "world/MapScript.h"
#include "world/TalkOverHead.h"

namespace {

// A monster's record as authored: {"m_uuid": 3, "m_flushDelta": 300}.
void readMonsterData(Monster& m, const nlohmann::json& v, engine::FieldContext& ctx) {
    // Values go into the record that m_md already holds, so a key left out keeps its default and
    // the shared pointer stays the same. An unknown key is refused, which catches misspelt
    // templates.
    if (!v.is_object()) ctx.fail("expected an object with \"m_uuid\" and \"m_flushDelta\"");
    for (const auto& [key, value] : v.items()) {
        if (key == "m_uuid")
            engine::readField(value, m.m_md->m_uuid, ctx);
        else if (key == "m_flushDelta")
            engine::readField(value, m.m_md->m_flushDelta, ctx);
        else
            ctx.fail("unknown field \"" + key + "\" of a monster's record");
    }
}

// Needs exactly four numbers. They are stored as centre and size; awake turns them into a corner
// and size before wandering uses them.
void readWanderArea(Monster& m, const nlohmann::json& v, engine::FieldContext& ctx) {
    std::vector<float> r;
    engine::readField(v, r, ctx);
    if (r.size() != 4) ctx.fail("expected [x, y, width, height]");
    m.m_wanderArea = {r[0], r[1], r[2], r[3]};
}

}  // namespace

// The body lives in this file, so each kind registered from another file needs an explicit
// instantiation here, like the one for BossLogic, or it will not link. Monster needs none because
// it is registered below.
template <typename T>
engine::ComponentTypeBuilder<T> addMonsterType(engine::ComponentRegistry& reg, const char* name) {
    auto b = reg.add<T>(name);
    // The custom readers take a Monster&, so they serve derived kinds unchanged, while plain
    // fields need asMemberOf to present a Monster member as one of T. The m_attackAttr reader
    // fills the existing record instead of replacing the pointer.
    b.custom("m_md", &readMonsterData)
        .custom("m_attackAttr", [](Monster& m, const nlohmann::json& v,
                                   engine::FieldContext& ctx) { readField(v, *m.m_attackAttr, ctx); })
        .custom("m_def", [](Monster& m, const nlohmann::json& v,
                            engine::FieldContext& ctx) { engine::readField(v, m.m_def, ctx); })
        .custom("m_eleDef", [](Monster& m, const nlohmann::json& v,
                               engine::FieldContext& ctx) { engine::readField(v, m.m_eleDef, ctx); })
        // Its centre and size: [x, y, width, height].
        .custom("m_wanderArea", &readWanderArea)
        .field("m_NavAgent", engine::ui::asMemberOf<T>(&Monster::m_NavAgent))
        .field("m_ai", engine::ui::asMemberOf<T>(&Monster::m_ai))
        .field("m_hp", engine::ui::asMemberOf<T>(&Monster::m_hp))
        .field("m_moveSpd", engine::ui::asMemberOf<T>(&Monster::m_moveSpd))
        .field("m_runSpd", engine::ui::asMemberOf<T>(&Monster::m_runSpd))
        .field("m_attackDelta", engine::ui::asMemberOf<T>(&Monster::m_attackDelta))
        .field("m_attackDelta_group", engine::ui::asMemberOf<T>(&Monster::m_attackDelta_group))
        .field("m_isNeedDifDelta", engine::ui::asMemberOf<T>(&Monster::m_isNeedDifDelta))
        .field("m_AtkDistance1", engine::ui::asMemberOf<T>(&Monster::m_AtkDistance1))
        .field("m_AtkDistance2", engine::ui::asMemberOf<T>(&Monster::m_AtkDistance2))
        .field("m_minDistanceToRole", engine::ui::asMemberOf<T>(&Monster::m_minDistanceToRole))
        .field("m_activeDistance", engine::ui::asMemberOf<T>(&Monster::m_activeDistance))
        .field("m_runawayByHpPecent", engine::ui::asMemberOf<T>(&Monster::m_runawayByHpPecent))
        .field("m_maxLiftDistance", engine::ui::asMemberOf<T>(&Monster::m_maxLiftDistance))
        .field("m_walkAnimation", engine::ui::asMemberOf<T>(&Monster::m_walkAnimation))
        .field("m_runAnimation", engine::ui::asMemberOf<T>(&Monster::m_runAnimation))
        .field("m_standbyAnimation", engine::ui::asMemberOf<T>(&Monster::m_standbyAnimation))
        .field("m_atkAnimation", engine::ui::asMemberOf<T>(&Monster::m_atkAnimation))
        .field("m_RemoteAtkAnimation", engine::ui::asMemberOf<T>(&Monster::m_RemoteAtkAnimation))
        .field("m_DefenseAnimation", engine::ui::asMemberOf<T>(&Monster::m_DefenseAnimation))
        .field("m_HurtAnimation", engine::ui::asMemberOf<T>(&Monster::m_HurtAnimation))
        .field("m_animationDie", engine::ui::asMemberOf<T>(&Monster::m_animationDie))
        .field("m_spineAnimation", engine::ui::asMemberOf<T>(&Monster::m_spineAnimation))
        .field("m_spineRoot", engine::ui::asMemberOf<T>(&Monster::m_spineRoot))
        .field("m_collectMaterialIdx", engine::ui::asMemberOf<T>(&Monster::m_collectMaterialIdx))
        .field("m_collectMaterialNum", engine::ui::asMemberOf<T>(&Monster::m_collectMaterialNum))
        .field("DiedCinema", engine::ui::asMemberOf<T>(&Monster::DiedCinema))
        .field("m_monsterName", engine::ui::asMemberOf<T>(&Monster::m_monsterName))
        .field("isHideAudio", engine::ui::asMemberOf<T>(&Monster::isHideAudio))
        .field("m_hpProgress", engine::ui::asMemberOf<T>(&Monster::m_hpProgress))
        .field("m_isCanTarget", engine::ui::asMemberOf<T>(&Monster::m_isCanTarget))
        .field("m_targetDistance", engine::ui::asMemberOf<T>(&Monster::m_targetDistance))
        .field("m_showTimeLimiteUp", engine::ui::asMemberOf<T>(&Monster::m_showTimeLimiteUp))
        .field("m_showTimeLimiteDown", engine::ui::asMemberOf<T>(&Monster::m_showTimeLimiteDown))
        .field("m_curBloodTx", engine::ui::asMemberOf<T>(&Monster::m_curBloodTx));
    // Returning the builder lets the caller append fields of its own kind after the shared ones.
    return b;
}

// Gives other files the BossLogic version to link against; another derived kind needs its own line
// here.
template engine::ComponentTypeBuilder<BossLogic> addMonsterType<BossLogic>(engine::ComponentRegistry&, const char*);

namespace {

const kro::LayerTypes types(kro::Layer::play,
                            [](engine::ComponentRegistry& reg) { addMonsterType<Monster>(reg, "Monster"); });

// Length of the stun that Dizzy asks of the AI, whether from a reeling hit or from an ailment.
constexpr float kStunSeconds = 1.5f;
constexpr float kChatSeconds = 2;
constexpr float kShowOutNear = 8;  // world units: nearer than this a monster waits to be out of sight
constexpr float kSeenMargin = 1;   // world units around its place that a camera may see of it

}  // namespace

// Defaulted here, where the types that the header only forward-declares are complete.
Monster::Monster() = default;

// Runs before start, so the jitter, the link to the AI and full HP are in place when the map root
// receives the monster.
void Monster::awake() {
    // Centre and size become corner and size: [10, 5, 4, 2] turns into corner (8, 4) with size 4
    // by 2, so wander goals fall in x 8 to 12 and y 4 to 6. An area left at its default is not
    // touched. The conversion must run once only, as a second pass would shift the area again.
    if (m_wanderArea != engine::Rect{})
        m_wanderArea = {m_wanderArea.x - m_wanderArea.width / 2, m_wanderArea.y - m_wanderArea.height / 2,
                        m_wanderArea.width, m_wanderArea.height};
    // Spreads out monsters made from one template so that they do not move and strike in step. A
    // walk speed of 2 ends between 1.7 and 2.3, a near reach of 2 between 1.3 and 2.7.
    if (!isBoss()) {
        m_moveSpd *= kro::Random::Range(0.85f, 1.15f);
        m_runSpd *= kro::Random::Range(0.85f, 1.15f);
        m_AtkDistance2 *= kro::Random::Range(0.65f, 1.35f);
        // The clamp matters for short pauses: 0.1 draws from -0.1 to 0.3, and a negative draw
        // becomes 0.
        m_attackDelta = std::max(0.0f, kro::Random::Range(m_attackDelta - 0.2f, m_attackDelta + 0.2f));
    }
    if (auto* agent = m_NavAgent.get()) agent->m_slowingDistance = 0;
    // The key has to be saved first, because the next line overwrites m_monsterName with the text;
    // MonsterNameKey relies on the saved copy.
    m_monsternamekey = m_monsterName;
    m_monsterName = kro::Common::GameData::getMsgBykeyStr(m_monsternamekey);
    // The AI drives everything through these two listeners. Without an AI no state arrives, and
    // the monster neither attacks nor moves by itself.
    if (auto* ai = m_ai.get()) {
        ai->m_monster = engine::Ref<Monster>(this);
        ai->addStateChangedListener({this, &Monster::OnStateChanged});
        ai->addStateWillChangedListener({this, &Monster::OnStateWillChanged});
        ai->m_NavAgent = m_NavAgent;
    }
    for (auto* w : gameObject().getComponentsInChildren<WarningRange>(true)) m_waings.emplace_back(w);
    // Home, the point that the back state runs to; it is the place at creation, before anything
    // has moved the monster.
    m_srcPosistion = transform().position().xy();
    m_curHp = m_hp;
    if (auto* bar = m_hpProgress.get()) {
        bar->showMaxHp(static_cast<int32_t>(m_hp));
        bar->showDamage(static_cast<int32_t>(m_attackAttr->m_BaseDamage));
    }
    // Tells the components on and below this object who is attacking, so it goes out before any
    // attack can begin.
    gameObject().broadcastMessage("setAttacker", engine::Ref<engine::GameObject>(&gameObject()));
    m_curDelta_group = m_attackDelta_group;
}

void Monster::start() {
    if (auto* spine = m_spineAnimation.get()) {
        // The ids returned here are kept so that onDestroy can remove exactly these two listeners.
        eventListener_ = spine->state().addEventListener(
            [this](const engine::TrackEntry& t, const engine::AnimEvent& e) { spineEvent(t, e); });
        completeListener_ =
            spine->state().addCompleteListener([this](const engine::TrackEntry& t) { spineAnimationEnd(t); });
    }
    isHaveHurt = hasAnimation(m_HurtAnimation);
    // Hands the boxes the shared record itself, so a later change to m_attackAttr's values reaches
    // them without another call.
    attackBox::setBoxDamageBelow(gameObject(), m_attackAttr);
    if (auto* map = dynamic_cast<MapScript*>(m_mapLogic.get())) map->OnMonsterStart(*this);
    findChat();
}

// A kind is recognised by substring: an object whose name contains a key of m_monsterChat gets
// that key's lines. The bubble is created under the monster and stays inactive until showChat has
// something to say.
void Monster::findChat() {
    for (const auto& [key, chat] : kro::Common::GameData::m_monsterChat) {
        if (gameObject().name().find(key) == std::string::npos) continue;
        m_isContainMsg = true;
        m_chatMsg = chat;
        engine::GameObject* bubble = engine().instantiate("Prefabs/talkOverHead", &gameObject());
        if (!bubble) continue;
        if (auto* gc = GameControl::s_Instance()) gc->desHeadTip();
        bubble->transform().setLocalPosition({});
        bubble->setActive(false);
        m_chatObj = engine::Ref<engine::GameObject>(bubble);
    }
}

// Silent when the kind has no lines, the list is empty, or the bubble is still active, so one line
// never cuts off another.
void Monster::showChat(const std::vector<std::string>& lines, int32_t chance) {
    engine::GameObject* bubble = m_chatObj.get();
    if (!m_isContainMsg || lines.empty() || !bubble || bubble->activeSelf()) return;
    const std::string& line = lines[static_cast<size_t>(kro::Random::Range(0, static_cast<int32_t>(lines.size())))];
    // The roll is 0 to 99, so a chance of 30 speaks on 0 to 29, a chance of 0 never does and 100
    // always does.
    if (kro::Random::Range(0, 100) >= chance) return;
    bubble->setActive(true);
    if (auto* talk = bubble->getComponent<TalkOverHead>()) talk->showText(line, kChatSeconds, false);
}

void Monster::destoryChat() {
    if (auto* bubble = m_chatObj.get()) bubble->setActive(false);
}

// Both listeners capture this, so they must go before the monster does; otherwise an animator that
// outlives it would call into a destroyed object.
void Monster::onDestroy() {
    if (auto* spine = m_spineAnimation.get()) {
        spine->state().removeListener(eventListener_);
        spine->state().removeListener(completeListener_);
    }
}

void Monster::update() {
    BaseScript::update();
    // Second half of showOut. The flag is cleared before the object is switched off, so a monster
    // shown again later does not vanish at its first unseen frame.
    if (m_disActiveInInvisible && !seenByACamera()) {
        m_disActiveInInvisible = false;
        gameObject().setActive(false);
        return;
    }
    monsterAI* ai = m_ai.get();
    if (!ai || ai->CurState() != MonsterAI_State_attack) return;
    // Finishes an attack whose animation was missing. The flag is cleared before the call because
    // an attack begun inside it may set the flag again, and clearing afterwards would lose that.
    if (attackEndPending_) {
        attackEndPending_ = false;
        ai->AttackAnimationEnd();
        return;
    }
    // Keeps a monster with m_isCanTarget turning to the player during the wind-up while the player
    // is beyond m_targetDistance. A rush or attacking event clears isReady and so fixes the
    // direction.
    if (isReady && isResetTar && distanceToRole() > m_targetDistance) {
        faceRole();
    } else if (isAttking && isReady) {
        // Reached after a shoot event, which sets isAttking but leaves isReady on. Once the player
        // is within m_targetDistance the turning stops, until the next skeleton event sets
        // isResetTar again.
        isResetTar = false;
    }
}

// False also when there is no animator or its skeleton is not valid, so callers need no check of
// their own.
bool Monster::hasAnimation(const std::string& name) const {
    const auto* spine = m_spineAnimation.get();
    return spine && spine->valid() && spine->skeletonData()->findAnimation(name) != nullptr;
}

void Monster::playAnimation(const std::string& name, bool loop) {
    if (auto* spine = m_spineAnimation.get()) spine->state().setAnimation(0, name, loop);
}

// Looks at track 0 only, the track that playAnimation uses.
bool Monster::isCurrentAnimation(const std::string& name) {
    auto* spine = m_spineAnimation.get();
    if (!spine) return false;
    const auto cur = spine->state().current(0);
    return cur && cur->animationName() == name;
}

float Monster::distanceToRole() const {
    if (const auto* map = dynamic_cast<const MapScript*>(m_mapLogic.get())) return map->getDistanceToRole(gameObject());
    // With no map root the player counts as infinitely far: excuteAttack takes the remote
    // animation and showOut hides the monster at once.
    return std::numeric_limits<float>::max();
}

void Monster::faceRole(float seconds) {
    if (const auto* map = dynamic_cast<const MapScript*>(m_mapLogic.get()))
        if (const auto* role = map->m_PlayerRole.get()) LookAt(role->transform().position().xy(), seconds);
}

void Monster::MoveTo(engine::Vec2 pos, float spd) {
    playAnimation(m_walkAnimation, true);
    if (auto* ai = m_ai.get()) ai->MoveTo(pos, spd);
}

void Monster::RunTo(engine::Vec2 pos, float spd) {
    playAnimation(m_runAnimation, true);
    if (auto* ai = m_ai.get()) ai->MoveTo(pos, spd);
}

void Monster::OnStateWillChanged(MonsterAI_State curState, MonsterAI_State lastState) {
    if (curState == MonsterAI_State_wander && lastState == MonsterAI_State_zhiuji)
        showChat(m_chatMsg.zhuijiMsg, m_chatMsg.zhuijiGl);
}

// Runs the entry action of each state. Only things done once on entering belong here; what goes on
// during a state happens in update or in the skeleton callbacks.
void Monster::OnStateChanged(MonsterAI_State state) {
    switch (state) {
        case MonsterAI_State_standby:
        case MonsterAI_State_dizzy:
            playAnimation(m_standbyAnimation, true);
            break;
        case MonsterAI_State_wander:
            MoveTo({kro::Random::Range(m_wanderArea.min().x, m_wanderArea.max().x),
                    kro::Random::Range(m_wanderArea.min().y, m_wanderArea.max().y)},
                   m_moveSpd);
            break;
        case MonsterAI_State_zhiuji:
            // The player's position is read once, on entering the chase; this code does not follow
            // later movement.
            if (const auto* map = dynamic_cast<const MapScript*>(m_mapLogic.get()))
                if (const auto* role = map->m_PlayerRole.get()) RunTo(role->transform().position().xy(), m_runSpd);
            break;
        case MonsterAI_State_runaway:
        case MonsterAI_State_runawayForAttack:
            playAnimation(m_runAnimation, true);
            // Drops the path of the previous state, so that the monster does not keep walking to
            // an old goal while it is meant to flee.
            if (auto* agent = m_NavAgent.get()) agent->stop();
            break;
        case MonsterAI_State_back:
            showChat(m_chatMsg.leaveMsg, m_chatMsg.leaveGl);
            RunTo(m_srcPosistion, m_runSpd);
            break;
        case MonsterAI_State_attack:
            showChat(m_chatMsg.attackMsg, m_chatMsg.attackGl);
            excuteAttack();
            break;
        case MonsterAI_State_die: {
            playAnimation(m_animationDie, false);
            // A kind without death lines says nothing as it dies.
            std::string line;
            const auto& lines = m_chatMsg.diedMsg;
            // The death line is passed to the map root instead of showChat because the monster's
            // own bubble hangs under this object, which is switched off just below.
            if (m_isContainMsg && !lines.empty() && kro::Random::Range(0, 100) < m_chatMsg.diedGl)
                line = lines[static_cast<size_t>(kro::Random::Range(0, static_cast<int32_t>(lines.size())))];
            if (auto* map = dynamic_cast<MapScript*>(m_mapLogic.get())) map->OnMonsterDie(*this, line);
            gameObject().setActive(false);
            break;
        }
        case MonsterAI_State_defense:
            // Entering the state again while this animation is on the track does not restart it;
            // the hurt state works the same way.
            if (!isCurrentAnimation(m_DefenseAnimation)) playAnimation(m_DefenseAnimation, false);
            break;
        case MonsterAI_State_hurt:
            showChat(m_chatMsg.hurtMsg, m_chatMsg.hurtGl);
            if (!isCurrentAnimation(m_HurtAnimation)) playAnimation(m_HurtAnimation, false);
            break;
        default:
            break;
    }
}

// Starts one attack. Its end comes later, from spineAnimationEnd or, when the animation is
// missing, from update.
void Monster::excuteAttack() {
    // Clears a rush type left by an earlier attack, so that touching a wall during an ordinary
    // attack does not count as the end of a rush. The rush event sets it again if this attack
    // turns into one.
    m_attackType = attack_type_normal;
    // The reach is the jittered one and is inclusive: with 2.0, a player at exactly 2.0 gets the
    // near attack and one at 2.1 the remote attack.
    const std::string& anima = distanceToRole() <= m_AtkDistance2 ? m_atkAnimation : m_RemoteAtkAnimation;
    // No warning or turning for an attack that will not play; playAttackAnimation has already
    // arranged for its end.
    if (!playAttackAnimation(anima)) return;
    cheackWaringShow(anima);
    faceRole();
    if (m_isCanTarget) {
        // Opens the wind-up that update watches: ready to strike, but no strike event yet.
        isReady = true;
        isAttking = false;
    }
}

bool Monster::playAttackAnimation(const std::string& anima) {
    if (!hasAnimation(anima)) {
        // Never stuck attacking: without the animation the attack is over on the next frame (not at
        // once, which would loop a monster that attacks again without a pause).
        engine::log::warn("{}: no attack animation '{}'; the attack ends at once", gameObject().path(), anima);
        attackEndPending_ = true;
        return false;
    }
    playAnimation(anima, false);
    return true;
}

// Called for events of whatever animation is playing, without checking the AI's state, so scripted
// scenes deal damage and shoot through it too.
void Monster::spineEvent(const engine::TrackEntry& entry, const engine::AnimEvent& e) {
    isResetTar = true;
    if (e.name == "rush") {
        isReady = false;
        isAttking = true;
        m_attackType = attack_type_rush;
        // Remembered so that the completion of this same animation ends the rush; a non-empty name
        // also marks a rush in progress.
        m_rushAnimation = entry.animationName();
        gameObject().broadcastMessage("setDamageByCollisionInCollider");
    } else if (e.name.find("attacking") != std::string::npos) {
        isReady = false;
        isAttking = true;
        gameObject().broadcastMessage("excuteDamageBox", e.stringValue);
    } else if (e.name == "shoot") {
        // isReady is left on, so a shooter can go on turning to the player between shots.
        isAttking = true;
        shootProjectile(e.stringValue);
    } else if (e.name == "playsound") {
        if (!isHideAudio) kro::AudioManager::playAudio(e.stringValue);
    }
}

void Monster::shootProjectile(const std::string& boneAndTemplate) {
    auto* spine = m_spineAnimation.get();
    if (!spine) return;
    auto* map = m_mapLogic.get();
    AttackShootItem::fireFromBone(boneAndTemplate, *spine, gameObject(), map ? &map->gameObject() : nullptr,
                                  m_attackAttr->m_BaseDamage);
}

// A rush is ended before the AI hears that the attack is over, so the monster already stands where
// the rush took it when the AI picks the next step. One animation can pass both checks when the
// rush is part of an attack animation.
void Monster::spineAnimationEnd(const engine::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (!m_rushAnimation.empty() && name == m_rushAnimation) rushEnd();
    if (name == m_atkAnimation || name == m_RemoteAtkAnimation) {
        if (auto* ai = m_ai.get()) ai->AttackAnimationEnd();
        disWaringShow();
    }
    if (name == m_HurtAnimation)
        if (auto* ai = m_ai.get()) ai->hurtAnimationEnd();
}

// Ends a rush, either because its animation completed or because it met a wall.
void Monster::rushEnd() {
    if (auto* root = m_spineRoot.get()) {
        // The rush moves the skeleton root, not the monster itself. With the monster at (3, 2) and
        // the root at (7, 2), the root returns to its local zero and the monster is put at (7, 2).
        // The position must be read first, since the reset moves the root back.
        const engine::Vec3 p = root->transform().position();
        root->transform().setLocalPosition({});
        transform().setPosition({p.x, p.y, 0});
    }
    if (auto* spine = m_spineAnimation.get()) spine->state().clearTracks();
    // An empty name stops later completions of the same animation from ending the rush a second
    // time.
    m_rushAnimation.clear();
    gameObject().broadcastMessage("releaseCollisionDamage");
    disWaringShow();
}

// Every range is given the animation name and decides for itself whether to light up; ranges that
// no longer exist are skipped.
void Monster::cheackWaringShow(const std::string& aima) {
    for (const auto& w : m_waings)
        if (auto* range = w.get()) range->cheackAndShow(aima);
}

void Monster::disWaringShow() {
    for (const auto& w : m_waings)
        if (auto* range = w.get()) range->disWaring();
}

void Monster::onCollisionEnter(const engine::Contact& c) {
    if (c.other) onContact(*c.other);
}

// Stay is handled as well as enter because a rush can begin while the monster already touches the
// wall, and then no new enter arrives.
void Monster::onCollisionStay(const engine::Contact& c) {
    if (c.other) onContact(*c.other);
}

void Monster::onContact(const engine::GameObject& other) {
    const monsterAI* ai = m_ai.get();
    // rushEnd leaves m_attackType at rush, so the attack state check is what keeps contacts
    // outside an attack from ending a rush again.
    if (other.tag() != "Map" || m_attackType != attack_type_rush || !ai || ai->CurState() != MonsterAI_State_attack)
        return;
    rushEnd();
    m_ai->NextState(MonsterAI_State_attack);
    m_ai->setCurState(MonsterAI_State_standby);
}

// Ordinary monsters have no battle music; BossLogic overrides this.
void Monster::playBattleMusic(bool) {}

void Monster::destoryBloodTx() {
    if (auto* tx = m_curBloodTx.get()) engine().destroy(tx);
}

void Monster::showNumber(float damage, engine::Vec3 offset, const std::string& path, bool isTx) const {
    // Shows whole numbers only: 12.9 appears as 12, while the HP loses the full 12.9. Without a
    // map root no number appears.
    if (auto* map = dynamic_cast<MapScript*>(m_mapLogic.get()))
        map->showDamage(static_cast<int32_t>(damage), transform().position() + offset, path, isTx);
}

void Monster::addEffect(const std::string& path, float scale) {
    if (auto* fx = engine().instantiate(path, &gameObject())) {
        fx->transform().setLocalPosition({});
        fx->transform().setLocalScale({scale, scale, scale});
    }
}

// Call it after m_curHp has been lowered, as the bar and the listeners are given the new value.
// The check on m_hp avoids dividing by zero for a monster authored without HP.
void Monster::afterHpLoss() {
    if (auto* ai = m_ai.get()) ai->beAttacked();
    if (auto* bar = m_hpProgress.get()) bar->updateHpPecent(m_curHp, m_hp);
    if (m_hp > 0) m_hpEvent(m_curHp / m_hp);
}

// Hit::roll works out the hit against both kinds of armour, and applyHit plays it out through the
// HitTarget methods below. afterHpLoss follows once for the whole hit, when the HP is already
// reduced.
void Monster::Attacked(const AttackAttribute& atkattr) {
    CallBackDelay(0.8f, {this, &Monster::destoryBloodTx});
    applyHit(Hit::roll(atkattr, m_def, m_eleDef, true), *this);
    afterHpLoss();
}

void Monster::showHitNumber(float damage, engine::Vec3 offset, const std::string& path, bool element) {
    showNumber(damage, offset, path, element);
}

void Monster::showHitEffect(const std::string& path, float scale) { addEffect(path, scale); }

// HP is not held at zero, here or in the ailment ticks: 8 damage at 5 HP leaves -3.
void Monster::takeHitDamage(float damage) { m_curHp -= damage; }

// The jolt is an ailment with a duration and no damage of its own.
void Monster::shocked() { addDebuf(Hit::kShockSeconds, 0, kro::Debuff_type::Debuff_type_dian); }

// A monster in the middle of its attack does not reel.
void Monster::reeled() {
    const monsterAI* ai = m_ai.get();
    if (ai && ai->CurState() == MonsterAI_State_attack) return;
    // A second reel during a stun keeps the effect already there, yet still asks the AI for a new
    // stun below.
    if (!m_xuanyunTx) {
        if (auto* fx = engine().instantiate("Prefabs/eft_xuanyun", &gameObject())) {
            fx->transform().setLocalPosition({});
            m_xuanyunTx = engine::Ref<engine::GameObject>(fx);
        }
    }
    Dizzy();
}

// Keeps one DebuffLogic per type. A second poison resets the running one instead of stacking,
// while poison and fire run side by side. Bleeding has its own way of resetting.
void Monster::addDebuf(float delta, float damage, kro::Debuff_type type) {
    for (auto* d : gameObject().getComponents<DebuffLogic>()) {
        if (d->BuffType() != type) continue;
        if (type == kro::Debuff_type::Debuff_type_liuxue)
            d->resetDeltaByLiuxue(delta, damage);
        else
            d->resetDelta(delta, damage);
        return;
    }
    gameObject().addComponent<DebuffLogic>()->initData(*this, delta, damage, type);
}

// Ailment ticks, here and in the next two methods, take the damage as given: they skip Hit::roll,
// so armour does not lower them again.
void Monster::Burn(float damage) {
    showNumber(damage, {0, -0.2f, -5}, "Prefabs/fireDamage", true);
    m_curHp -= damage;
    afterHpLoss();
}

void Monster::Piosion(float damage) {
    showNumber(damage, {0, -0.3f, -5}, "Prefabs/PiosionDamage", true);
    m_curHp -= damage;
    afterHpLoss();
}

void Monster::blood(float damage) {
    showNumber(damage, {0, -0.3f, -5}, "Prefabs/bloodDamage", true);
    m_curHp -= damage;
    afterHpLoss();
}

void Monster::Dizzy() {
    if (auto* ai = m_ai.get()) ai->Dizzyed(kStunSeconds);
}

void Monster::xuanyun() {}

void Monster::IDebuffEnd(kro::Debuff_type) {}

// Counterpart of reeled. Emptying the reference lets the next reel create its effect again.
void Monster::dizzyEnd() {
    if (auto* fx = m_xuanyunTx.get()) engine().destroy(fx);
    m_xuanyunTx = {};
}

void Monster::showIn() {}

void Monster::showOut() {
    // Exactly 8 units hides at once; at 7.9 only the flag is set, and update does the hiding.
    if (distanceToRole() >= kShowOutNear) {
        gameObject().setActive(false);
        return;
    }
    m_disActiveInInvisible = true;
}

bool Monster::seenByACamera() const {
    const engine::Vec2 p = transform().position().xy();
    // The rectangle is given by its corner: a monster at (10, 4) is tested as (9, 3) with size 2
    // by 2.
    return engine::Camera::anySees({p.x - kSeenMargin, p.y - kSeenMargin, 2 * kSeenMargin, 2 * kSeenMargin});
}

float Monster::excuteAttackByCinema(const std::string& animation, float, float rotate) {
    playAnimation(animation, false);
    // A negative angle means keep the current facing; 0 is a real angle.
    if (rotate >= 0) transform().setRotation(rotate);
    const auto* spine = m_spineAnimation.get();
    const auto* anim = spine && spine->valid() ? spine->skeletonData()->findAnimation(animation) : nullptr;
    // The length lets the scene wait for the animation; without that animation it gets 0 and has
    // nothing to wait for.
    return anim ? anim->duration : 0;
}

// Stops any walk first, so the pose does not slide along an old path. An empty or unknown name
// falls back to the stand-by animation.
void Monster::standbyWithCinema(const std::string& anima, float rotate) {
    if (auto* agent = m_NavAgent.get()) agent->stop();
    if (rotate >= 0) transform().setRotation(rotate);
    playAnimation(!anima.empty() && hasAnimation(anima) ? anima : m_standbyAnimation, true);
}

void Monster::MovetToWithCinema(engine::Vec2 pos, float spd, engine::NavAgent::ArrivalCallback callback) {
    playAnimation(m_walkAnimation, true);
    // The callback is handed over to the AI along with the goal; without an AI the walk animation
    // plays but nobody receives the callback.
    if (auto* ai = m_ai.get()) ai->MoveToWithCallBack(pos, spd, std::move(callback));
}
