// A fixture for monsters on the world shell: a bare map root with open walkable ground and a player
// object as the map's player, and monsters built in code (Monster and monsterAI on one object, with a
// path agent) whose numbers a test sets before the monster wakes. The player starts 6 units away:
// within the activation distance of 10, beyond the monsters' noticing distance of 4. The dice are seeded, and the
// shared activation distance is fixed at 10 units.
#pragma once

#include "actors/monsters/Monster.h"
#include "actors/monsters/monsterAI.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "framework/Random.h"
#include "world/MapScript.h"
#include "world/WorldTest.h"

namespace testing_support {

class MonsterFixture : public WorldTest {
protected:
    MapScript* map = nullptr;
    engine::GameObject* role = nullptr;

    MonsterFixture() {
        kro::Random::seed(7);
        monsterAI::resetCameraActiveDistance(10);
        auto* root = eng.createObject("TestMap");
        root->setActive(false);
        map = root->addComponent<MapScript>();
        map->m_savedFileName = "TestMap.dat";
        auto* ground = root->addComponent<engine::NavMeshSurface>();
        ground->m_walkable = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
        root->setActive(true);
        role = eng.createObject("role");
        role->setTag("Player");
        map->m_PlayerRole.reset(role);
        putRole({6, 0});  // within the activation distance, beyond noticing
    }
    ~MonsterFixture() override { monsterAI::resetCameraActiveDistance(); }

    void putRole(engine::Vec2 p) { role->transform().setPosition({p.x, p.y, 0}); }

    // A monster (or a boss) at the origin, asleep until wake(): numbers set between the two stay as set,
    // apart from the creation jitter of ordinary monsters.
    template <typename M = Monster>
    M* monster(const char* name = "Wolf") {
        auto* o = eng.createObject(name, &map->gameObject());
        o->setActive(false);
        auto* agent = o->addComponent<engine::NavAgent>();
        auto* ai = o->addComponent<monsterAI>();
        auto* m = o->addComponent<M>();
        m->m_NavAgent.reset(agent);
        m->m_ai.reset(ai);
        m->m_mapLogic.reset(map);  // a map template's objects hear it from the root as it is built
        ai->m_mapLogic.reset(map);
        m->m_hp = 100;
        m->m_moveSpd = 1;
        m->m_runSpd = 2;
        m->m_activeDistance = 4;
        m->m_maxLiftDistance = 9;
        m->m_AtkDistance1 = 1;
        m->m_AtkDistance2 = 1;
        return m;
    }
    void wake(Monster* m) {
        m->gameObject().setActive(true);
        frames(1);
    }
    static monsterAI& ai(Monster* m) { return *m->m_ai; }
};

}  // namespace testing_support
