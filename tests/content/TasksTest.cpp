// The story's tasks against the rest of the content: every task's map and markers exist, every task giver
// and task check on the maps and the teammates names real tasks, cinemas and items, and the main chain
// runs from the first landing over home to the woods' boss and on to the map the boss opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "actors/monsters/Monster.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "game/ProcessReset.h"
#include "gamedata/LoaderFixture.h"
#include "story/TaskCheck.h"
#include "story/TaskTrigger.h"
#include "world/MonsterEvent.h"

namespace {

namespace fs = std::filesystem;
using kro::Common::GameData;
using kro::Common::TaskData;

// Fixture that reads the content from two sides: the static tables of GameData, which initData
// fills, and the component fields of templates built from Prefabs/. The constructor resets, picks
// the language and loads, so each test starts with full tables. The tests then build templates
// under the inactive holder and look up the ids and names found there in the tables, or the other
// way round. Pointers got from the tables stay good as long as nothing loads again.
class ContentTasks : public testing_support::RealContentTest {
protected:
    engine::GameObject* holder = nullptr;

    ContentTasks() {
        // The tables are statics and outlive a single test's fixture, so the reset comes first,
        // then the language, and the load last.
        game::resetProcess();
        engine::App::setLanguageOverride("en");
        kro::Common::GameLoader::initData();
        holder = eng.createObject("holder");
        holder->setActive(false);  // built, never woken: only the templates' values are read
    }

    // Every template of a folder below Prefabs/, by resource path, built under the holder.
    std::vector<std::pair<std::string, engine::GameObject*>> build(const std::string& folder) {
        // A template that fails to build stays in the list as a null root, so that the caller's
        // assertion can print its path. The order is that of the directory and is not sorted.
        std::vector<std::pair<std::string, engine::GameObject*>> out;
        for (auto& e : fs::directory_iterator(engine::App::assetPath() / "Prefabs" / folder))
            if (e.path().extension() == ".json") {
                // The resource path has no extension: CaveOut.json in the folder map becomes
                // Prefabs/map/CaveOut.
                const std::string path = "Prefabs/" + folder + "/" + e.path().stem().string();
                out.emplace_back(path, eng.instantiate(path, holder));
            }
        return out;
    }
    // Walks the whole tree below the object, itself included. The set merges equal names, and
    // calls for several roots can add to the same set.
    static void names(const engine::GameObject& o, std::set<std::string>& out) {
        out.insert(o.name());
        for (const auto& c : o.children()) names(*c, out);
    }
    // Answers null for an unknown id. Indexing the map with [] would instead insert an empty task
    // and make the id look real to later lookups.
    static const TaskData* task(int32_t id) {
        auto it = GameData::m_taskData.find(id);
        return it == GameData::m_taskData.end() ? nullptr : &it->second;
    }
};

TEST_F(ContentTasks, EveryTaskNamesAMapAndMarkersThatExist) {
    // The object names of all maps go into one set, so a marker passes when any map has it, not
    // just the map its task names.
    std::set<std::string> maps, objects;
    for (auto& [path, root] : build("map")) {
        ASSERT_NE(root, nullptr) << path;
        // Keeps what follows the last slash, since tasks name a map as CaveOut and not by its full
        // path.
        maps.insert(path.substr(path.rfind('/') + 1));
        names(*root, objects);
    }
    // With an empty table the loop below would pass without checking a thing.
    ASSERT_FALSE(GameData::m_taskData.empty());
    for (const auto& [id, t] : GameData::m_taskData) {
        SCOPED_TRACE("td.dt: task " + std::to_string(id));
        const std::string map = t.m_mapName.value_or("");
        // A task may name no map; an absent name and an empty one count the same.
        EXPECT_TRUE(map.empty() || maps.contains(map)) << "names the map " << map << ", which does not exist";
        const std::string markers = t.m_tipPosInMap.value_or("");
        // Splits the list at its commas. For "a,#b" the first round takes "a" and goes on at 2;
        // the second finds no comma, so the minimum gives the size 4, takes "#b" and sets from to
        // 5, which ends the loop. A trailing comma adds no empty name.
        for (size_t from = 0; from < markers.size();) {
            const size_t comma = std::min(markers.find(',', from), markers.size());
            std::string name = markers.substr(from, comma - from);
            from = comma + 1;
            // The mark # is not part of an object's name, so "#b" is looked up as "b".
            std::erase(name, '#');
            EXPECT_TRUE(objects.contains(name)) << "marks the object " << name << ", which no map has";
        }
        // The cast picks the tasks whose data is of this kind; other kinds and a task without data
        // give null and are skipped.
        if (const auto* kill = dynamic_cast<const kro::Common::taskKillData*>(t.m_data.get())) {
            // The two lists are parallel, one count for each monster. An absent list counts as
            // empty, so both absent agrees and one absent beside a filled one does not.
            EXPECT_EQ(kill->m_killMonster.value_or(std::vector<std::string>{}).size(),
                      kill->m_killNum.value_or(std::vector<int32_t>{}).size())
                << "a monster without a count";
        }
        if (const auto* goods = dynamic_cast<const kro::Common::taskCollectData*>(t.m_data.get())) {
            EXPECT_EQ(goods->m_materialIdx.value_or(std::vector<int32_t>{}).size(),
                      goods->m_materialNum.value_or(std::vector<int32_t>{}).size())
                << "an item without a count";
        }
        EXPECT_EQ(t.m_rewardIdxs.value_or(std::vector<int32_t>{}).size(),
                  t.m_rewardNums.value_or(std::vector<int32_t>{}).size())
            << "a reward without a count";
    }
}

TEST_F(ContentTasks, EveryTaskGiverAndCheckNamesRealTasksCinemasAndItems) {
    // The id -1 stands for no cinema and is the one value that passes without an entry in the
    // table.
    auto cinema = [](int32_t id, const std::string& where) {
        EXPECT_TRUE(id == -1 || GameData::m_cinemaData.contains(id)) << where << " shows cinema " << id;
    };
    auto known = [](int32_t id, const std::string& where) {
        EXPECT_NE(task(id), nullptr) << where << " names task " << id << ", which does not exist";
    };
    int givers = 0, checks = 0;
    auto templates = build("map");
    // The teammates' templates join the maps in one list, so both go through the same checks.
    for (auto& mate : build("teammate")) templates.push_back(mate);
    for (auto& [path, root] : templates) {
        ASSERT_NE(root, nullptr) << path;
        const bool onMap = path.find("/map/") != std::string::npos;
        // A fresh set for each template: an identity must be unique within its map, but may come
        // again on another.
        std::set<int32_t> identities;
        for (const TaskTrigger* giver : root->getComponentsInChildren<TaskTrigger>(true)) {
            ++givers;
            const std::string where = path + ": " + giver->gameObject().path();
            // Teammates' givers are let off the identity check; it holds for those placed on a
            // map.
            if (onMap) {
                EXPECT_NE(giver->m_uuid, -1) << where << " has no identity";
                EXPECT_TRUE(identities.insert(giver->m_uuid).second)
                    << where << ": identity " << giver->m_uuid << " twice";
            }
            cinema(giver->m_defaultCinemaId, where);
            for (int32_t id : giver->m_receivedTaskId) {
                known(id, where + " (received)");
                // An unknown id was reported by the line above; the test here keeps the type check
                // from reading through null.
                if (const TaskData* t = task(id)) {
                    // Compares enum values, so it accepts whatever lies between the two types and
                    // depends on the order of the enum.
                    EXPECT_TRUE(t->m_type >= kro::taskTarget_Type_sendGoodsToSomeOne &&
                                t->m_type <= kro::taskTarget_Type_killMonsterToSomeOne)
                        << where << " receives task " << id << ", which is not handed in";
                }
            }
            for (const TaskTriggerData& out : giver->m_taskDatas) {
                known(out.m_taskId, where + " (handed out)");
                for (int32_t first : out.m_completeTaskId) known(first, where + " (completed first)");
                for (int32_t item : out.m_needMaterials)
                    EXPECT_TRUE(GameData::m_materialData.contains(item)) << where << " needs item " << item;
                cinema(out.m_cinemaId, where);
            }
        }
        for (const TaskCheck* check : root->getComponentsInChildren<TaskCheck>(true)) {
            ++checks;
            for (int32_t id : check->m_cmptTasks) known(id, path + ": " + check->gameObject().path());
        }
    }
    // Lower bounds, so that the loops above cannot pass by finding no components at all.
    EXPECT_GE(givers, 4) << "Hank, Mia and the places";
    EXPECT_GE(checks, 1);
}

// The main chain from task 0 to the first task in the jungle, by the maps it walks through: the woods'
// boss is a task of its own, and the boss's death opens the map of the task after it.
TEST_F(ContentTasks, TheMainChainLeadsFromTheLandingOverHomeToTheBossAndTheMapItOpens) {
    std::vector<std::string> maps;
    const TaskData* boss = nullptr;
    std::set<int32_t> seen;
    // The walk ends at an id the table lacks, or at a task seen before, because insert then
    // reports false; a chain that loops back cannot hang the test.
    for (const TaskData* t = task(0); t && seen.insert(t->m_Id).second; t = task(t->m_nextTask)) {
        EXPECT_TRUE(t->isMianTask()) << "task " << t->m_Id;
        const std::string map = t->m_mapName.value_or("");
        // Neighbouring tasks on the same map give one entry, while a later return to a map is
        // listed again, which is why CaveOut appears twice below.
        if (!map.empty() && (maps.empty() || maps.back() != map)) maps.push_back(map);
        // A later kill task on this map replaces an earlier one, so the last before the jungle
        // counts as the boss.
        if (map == "CaveOutSide" && t->m_type == kro::taskTarget_Type_kill) boss = t;
        // Leaves after the map was added, so Jungle_03 closes the list.
        if (map == "Jungle_03") break;
    }
    EXPECT_EQ(maps, (std::vector<std::string>{"Seaside_01", "CaveOut", "CaveOutSide", "CaveOut", "CaveOutSide",
                                              "Jungle_03"}));
    ASSERT_NE(boss, nullptr);
    auto* woods = eng.instantiate("Prefabs/map/CaveOutSide", holder);
    ASSERT_NE(woods, nullptr);
    const auto* target = dynamic_cast<const kro::Common::taskKillData*>(boss->m_data.get());
    // Exactly one kind of monster, so that front() below is the boss's name.
    ASSERT_TRUE(target && target->m_killMonster && target->m_killMonster->size() == 1);
    bool opens = false;
    for (const Monster* m : woods->getComponentsInChildren<Monster>(true)) {
        // Several monsters may bear the name; one matching event on any of them is enough to set
        // opens.
        if (m->m_monsterName != target->m_killMonster->front()) continue;
        for (const MonsterEvent* e : m->gameObject().getComponents<MonsterEvent>())
            opens |= e->m_Eventaction == MonsterEvent_Action_OpenMap &&
                     e->m_strData == "Prefabs/map/" + task(boss->m_nextTask)->m_mapName.value_or("");
    }
    EXPECT_TRUE(opens) << "the boss of task " << boss->m_Id << " opens the map of task " << boss->m_nextTask;
}

}  // namespace
