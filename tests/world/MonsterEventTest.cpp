// Monster events on open ground: each fires once, on its monster's state, its HP share or both, and each
// of its actions does what it names (spawn, remove, show, hide, a message, a map unlocked and told, a
// boss's attack group switched, and nothing for the map save and none); an event that would switch to
// a negative group is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/monsters/BossLogic.h"
#include "actors/monsters/MonsterFixture.h"
#include "data/GameData.h"
#include "framework/BroadcastCenter.h"
#include "support/CaseName.h"
#include "world/MapOpenEvent.h"
#include "world/MonsterEvent.h"
#include "world/TalkOverHead.h"

namespace {

using testing_support::MonsterFixture;

// Sets a MonsterEvent on a monster, wakes the monster, and then pushes HP and AI state across the
// event's conditions. The effect is mostly read from a target object under the map, whose active
// flag shows whether the event acted. Everything on the event has to be set before wake(), and
// hits and state changes come after it. The single tests cover the triggers, while the table
// further down runs the actions through one shared HP trigger.
class MonsterEventTest : public MonsterFixture {
protected:
    engine::GameObject* target = nullptr;

    MonsterEventTest() {
        target = eng.createObject("target", &map->gameObject());
        target->setActive(false);
    }
    // The returned event is not complete: the caller still sets the HP share, the state or the
    // action's parameters before waking the monster. The target is passed for every action,
    // whether the action uses it or not.
    MonsterEvent* event(Monster* m, MonsterEvent_Trigger trigger, MonsterEvent_Action action) {
        auto* e = m->gameObject().addComponent<MonsterEvent>();
        e->m_mapLogic.reset(map);
        e->m_trigger = trigger;
        e->m_Eventaction = action;
        e->m_ParamObject.reset(target);
        return e;
    }
    // Only the base damage is set. The monsters here have 100 HP, so a hit of 30 leaves 70 %.
    static void hit(Monster* m, float damage) {
        AttackAttribute a;
        a.m_BaseDamage = damage;
        m->Attacked(a);
    }
};

TEST_F(MonsterEventTest, AnHpEventFiresOnTheFirstHitAtOrBelowItsShareAndOnlyOnce) {
    Monster* m = monster();
    MonsterEvent* e = event(m, MonsterEvent_Trigger_hp, MonsterEvent_Action_ActiveGameObjects);
    e->m_cheackedHpPecent = 0.5f;
    // The reference turns false once the component is destroyed, which a plain pointer could not
    // tell.
    engine::Ref<MonsterEvent> watched(e);
    wake(m);
    hit(m, 30);
    EXPECT_FALSE(target->activeSelf()) << "70 % left";
    hit(m, 20);
    EXPECT_TRUE(target->activeSelf()) << "50 % left counts";
    // Hiding the target by hand makes a second firing visible, since that would show it again.
    target->setActive(false);
    hit(m, 5);  // in the same frame, before the event is gone
    frames(1);
    hit(m, 5);
    EXPECT_FALSE(target->activeSelf()) << "it acted once";
    // Removing itself is what keeps the event from acting again in later frames, and it must take
    // the component alone, not the monster it sits on.
    EXPECT_FALSE(watched) << "the event removed itself";
    EXPECT_TRUE(m->gameObject().activeSelf()) << "but not its object";
}

TEST_F(MonsterEventTest, AStateEventFiresOnEnteringItsState) {
    Monster* m = monster();
    MonsterEvent* e = event(m, MonsterEvent_Trigger_state, MonsterEvent_Action_ActiveGameObjects);
    e->m_cheackedState = MonsterAI_State_attack;
    wake(m);
    ai(m).setCurState(MonsterAI_State_standby);
    EXPECT_FALSE(target->activeSelf());
    // The check follows without a frame in between, so the event reacts within the state change
    // itself.
    ai(m).setCurState(MonsterAI_State_attack);
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(MonsterEventTest, AMixEventNeedsItsStateAndItsShareTogether) {
    // HP first, then the state.
    Monster* m = monster();
    MonsterEvent* e = event(m, MonsterEvent_Trigger_mix, MonsterEvent_Action_ActiveGameObjects);
    e->m_cheackedState = MonsterAI_State_attack;
    e->m_cheackedHpPecent = 0.3f;
    wake(m);
    // The state matches but HP is at 100 %, above the share of 30 %, so the event has to stay
    // armed.
    ai(m).setCurState(MonsterAI_State_attack);
    EXPECT_FALSE(target->activeSelf()) << "at full HP the state alone does not fire it";
    ai(m).m_pause = true;  // the hit changes no state
    // 75 damage leaves 25 %. The state is still attack, so this HP report completes the pair and
    // fires the event.
    hit(m, 75);
    ai(m).m_pause = false;
    EXPECT_TRUE(target->activeSelf()) << "25 % reported while attacking";

    // The state first, then HP: the first attack after the share fell.
    target->setActive(false);
    Monster* other = monster("Wolf2");
    MonsterEvent* late = event(other, MonsterEvent_Trigger_mix, MonsterEvent_Action_ActiveGameObjects);
    late->m_cheackedState = MonsterAI_State_attack;
    late->m_cheackedHpPecent = 0.3f;
    wake(other);
    // Standing by is set before the AI is paused, so the hit below is certain to land outside the
    // attack state.
    ai(other).setCurState(MonsterAI_State_standby);
    ai(other).m_pause = true;
    hit(other, 80);
    ai(other).m_pause = false;
    EXPECT_FALSE(target->activeSelf()) << "20 % while standing by";
    // No further hit follows: entering the state has to check the monster's current HP of 20 %,
    // not wait for the next report.
    ai(other).setCurState(MonsterAI_State_attack);
    EXPECT_TRUE(target->activeSelf());
}

struct ActionCase {
    const char* name;
    MonsterEvent_Action action;
    bool boss;
    // May be null for actions that need no parameters; the test body checks before calling it.
    std::function<void(MonsterEvent&)> setUp;
    // It takes the base fixture because EventAction is declared further down; checks that need the
    // rest cast to it, which holds as they run from EventAction's tests alone.
    std::function<void(MonsterEventTest&, engine::GameObject& target)> check;
};

// Adds what the table's checks need from outside the class: a record of the map broadcasts and
// access to the fixture's map. The members are public because the checks are free lambdas, not
// members.
class EventAction : public MonsterEventTest, public ::testing::WithParamInterface<ActionCase> {
public:
    int mapOpens = 0;
    std::string openedMap;
    void onMapOpen(const std::string&, kro::DataBundle* b) {
        ++mapOpens;
        openedMap = MapOpenEvent::read(b).mapname;
    }
    MapScript* mapRoot() const { return map; }
};

TEST_P(EventAction, FiringActsAsItsActionNames) {
    const ActionCase& c = GetParam();
    // The listener points at this fixture, so it is removed at the end of the body, before the
    // fixture dies. A failed ASSERT inside a check leaves only that lambda, so the removal is
    // still reached.
    kro::BroadcastCenter::addListener(kro::Common::GameData::BROADCAST_MapOpen, {this, &EventAction::onMapOpen});
    // Unlike in the fixture, the target starts active here, so that hiding or destroying it makes
    // a difference.
    target->setActive(true);
    Monster* m = c.boss ? monster<BossLogic>("Boss") : monster();
    // The two groups let index 1 be told from the starting group; a plain monster gives null and
    // is skipped.
    if (auto* b = dynamic_cast<BossLogic*>(m)) b->m_attackAnimationGroupList = {{{"a"}}, {{"b"}}};
    MonsterEvent* e = event(m, MonsterEvent_Trigger_hp, c.action);
    e->m_cheackedHpPecent = 0.5f;
    if (c.setUp) c.setUp(*e);
    wake(m);
    // 60 damage leaves 40 %, below the share of one half, so this single hit fires the event.
    hit(m, 60);
    // Destruction takes effect by the end of a frame, so the checks wait for one.
    frames(1);
    c.check(*this, *target);
    kro::BroadcastCenter::removeListener(kro::Common::GameData::BROADCAST_MapOpen, {this, &EventAction::onMapOpen});
}

// Shared by the actions that must leave the target alone; it starts active and has to stay so.
void nothingChanged(MonsterEventTest&, engine::GameObject& target) { EXPECT_TRUE(target.activeSelf()); }

INSTANTIATE_TEST_SUITE_P(
    Actions, EventAction,
    ::testing::Values(
        ActionCase{"AddGameObject", MonsterEvent_Action_addGameObject, false,
                   [](MonsterEvent& e) {
                       e.m_paramTemplate = engine::TemplateRef("Prefabs/findAreaTip");
                       e.m_paramPos = {3, -2};
                   },
                   [](MonsterEventTest& t, engine::GameObject&) {
                       // The copy is found by its template's name with the suffix given to
                       // instances.
                       auto* made = static_cast<EventAction&>(t).mapRoot()->gameObject().find("findAreaTip(Clone)");
                       ASSERT_NE(made, nullptr) << "spawned under the map root";
                       EXPECT_FLOAT_EQ(made->transform().position().x, 3);
                       EXPECT_FLOAT_EQ(made->transform().position().y, -2);
                   }},
        ActionCase{"DestroyGameObject", MonsterEvent_Action_destroyGameObject, false, nullptr,
                   [](MonsterEventTest& t, engine::GameObject&) {
                       // The object is looked up by name, not through the reference, because it
                       // should be gone by now.
                       EXPECT_EQ(static_cast<EventAction&>(t).mapRoot()->gameObject().find("target"), nullptr);
                   }},
        ActionCase{"DisActiveGameObjects", MonsterEvent_Action_DisActiveGameObjects, false, nullptr,
                   [](MonsterEventTest&, engine::GameObject& target) { EXPECT_FALSE(target.activeSelf()); }},
        ActionCase{"ShowHeadOverMessage", MonsterEvent_Action_showHeadOverMessage, false,
                   [](MonsterEvent& e) { e.m_strData = "key_scorpion_enraged"; },
                   [](MonsterEventTest&, engine::GameObject& target) {
                       auto* bubble = target.getComponentInChildren<TalkOverHead>();
                       ASSERT_NE(bubble, nullptr) << "a bubble over the object";
                       // The event carries a message key, and the bubble has to show the text
                       // looked up for it, not the key.
                       EXPECT_EQ(bubble->m_msgText, kro::Common::GameData::getMsgBykeyStr("key_scorpion_enraged"));
                   }},
        ActionCase{"OpenMap", MonsterEvent_Action_OpenMap, false,
                   [](MonsterEvent& e) { e.m_strData = "Prefabs/map/Jungle_03"; },
                   [](MonsterEventTest& t, engine::GameObject&) {
                       auto& a = static_cast<EventAction&>(t);
                       EXPECT_EQ(PlayerData::m_curUnlockMap.back(), "Prefabs/map/Jungle_03");
                       EXPECT_EQ(PlayerData::m_lastUnLockMap, "Prefabs/map/Jungle_03");
                       // The count shows that the unlocking is told exactly once, not merely that
                       // it is told.
                       EXPECT_EQ(a.mapOpens, 1);
                       EXPECT_EQ(a.openedMap, "Prefabs/map/Jungle_03");
                   }},
        ActionCase{"OpenMapAlreadyOpen", MonsterEvent_Action_OpenMap, false,
                   [](MonsterEvent& e) {
                       e.m_strData = "Prefabs/map/CaveOutSide";
                       // The map is already in the list before the event fires, so a second entry,
                       // a broadcast or a new last unlocked map would each be wrong.
                       PlayerData::m_curUnlockMap.push_back(e.m_strData);
                   },
                   [](MonsterEventTest& t, engine::GameObject&) {
                       EXPECT_EQ(static_cast<EventAction&>(t).mapOpens, 0);
                       EXPECT_EQ(PlayerData::m_curUnlockMap.size(), 1u);
                       EXPECT_TRUE(PlayerData::m_lastUnLockMap.empty());
                   }},
        ActionCase{"ChangeBossAtkGroup", MonsterEvent_Action_ChangeBossAtkGroup, true,
                   [](MonsterEvent& e) { e.m_intValue = 1; },
                   [](MonsterEventTest&, engine::GameObject& target) {
                       // The check is handed just the target, so it reaches the boss through their
                       // common parent, the map's object.
                       auto* b = target.parent()->find("Boss")->getComponent<BossLogic>();
                       EXPECT_EQ(b->m_curAttackAnimationGroup.m_atkAnimationGroup, std::vector<std::string>{"b"});
                   }},
        ActionCase{"ChangeBossAtkGroupOfAMonster", MonsterEvent_Action_ChangeBossAtkGroup, false,
                   [](MonsterEvent& e) { e.m_intValue = 1; }, nothingChanged},
        ActionCase{"SaveMap", MonsterEvent_Action_SaveMap, false, nullptr, nothingChanged},
        ActionCase{"None", MonsterEvent_Action_none, false, nullptr, nothingChanged}),
    testing_support::CaseName());

TEST_F(MonsterEventTest, AnEventToANegativeAttackGroupIsRefusedAtCreation) {
    BossLogic* b = monster<BossLogic>("Boss");
    b->m_attackAnimationGroupList = {{{"a"}}, {{"b"}}};
    MonsterEvent* e = event(b, MonsterEvent_Trigger_hp, MonsterEvent_Action_ChangeBossAtkGroup);
    e->m_cheackedHpPecent = 0.5f;
    // A negative value cannot index the group list, so it is rejected on waking, before a hit
    // could use it.
    e->m_intValue = -1;
    engine::Ref<MonsterEvent> watched(e);
    wake(b);
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"attack group -1", "refused"}));
    // The hit takes HP to 40 %, below the share, and still the boss must keep its first group.
    hit(b, 60);
    frames(1);
    EXPECT_FALSE(watched);
    EXPECT_EQ(b->m_curAttackAnimationGroup.m_atkAnimationGroup, std::vector<std::string>{"a"});
}

}  // namespace
