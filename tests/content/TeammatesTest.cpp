// The game's teammates: every recruiting place names a teammate template whose key is its own path, the
// cinemas, reward items, weapons and likability tasks it names exist in both languages, and the home base
// (CaveOut) has a place for each teammate the game can recruit.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "actors/teammates/TeammateData.h"
#include "actors/teammates/TeammateLogic.h"
#include "actors/teammates/TeammateTrigger.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/WeaponData.h"
#include "engine/app/App.h"
#include "game/ProcessReset.h"
#include "gamedata/LoaderFixture.h"
#include "story/TaskTrigger.h"

namespace {

namespace fs = std::filesystem;
using kro::Common::GameData;

// Fixture for checks between the recruiting places on the maps, the teammate templates they name
// and the tables of GameData. Its constructor makes just the inactive holder; the test that needs
// tables loads them itself, once for each language.
class ContentTeammates : public testing_support::RealContentTest {
protected:
    engine::GameObject* holder = nullptr;

    ContentTeammates() {
        holder = eng.createObject("holder");
        holder->setActive(false);  // built, never woken: only the templates' values are read
    }
    // The recruiting places of every map.
    std::vector<TeammateTrigger*> recruitingPlaces() {
        // Builds every map anew on each call, so two calls return different objects. A map that
        // does not build adds no places.
        std::vector<TeammateTrigger*> out;
        for (auto& e : fs::directory_iterator(engine::App::assetPath() / "Prefabs/map"))
            if (auto* map = eng.instantiate("Prefabs/map/" + e.path().stem().string(), holder))
                for (auto* t : map->getComponentsInChildren<TeammateTrigger>(true)) out.push_back(t);
        return out;
    }
};

TEST_F(ContentTeammates, EveryRecruitNamesATeammateWhoseCinemasItemsWeaponsAndTasksExist) {
    // A first round just to prove that there are places; without them the loops below would check
    // nothing.
    const auto places = recruitingPlaces();
    ASSERT_FALSE(places.empty());
    for (const char* lang : {"en", "zh"}) {
        // Both languages go through the same static tables, so the reset and the new load must
        // come before the places are checked.
        game::resetProcess();
        engine::App::setLanguageOverride(lang);
        kro::Common::GameLoader::initData();
        for (TeammateTrigger* place : recruitingPlaces()) {
            SCOPED_TRACE(std::string(lang) + ": " + place->gameObject().path());
            // A negative index means that the place shows no cinema.
            if (place->m_cinemaIdx >= 0) {
                EXPECT_TRUE(GameData::m_cinemaData.contains(place->m_cinemaIdx));
            }
            for (int32_t task : place->m_cmptTaskidx) EXPECT_TRUE(GameData::m_taskData.contains(task)) << task;
            auto* mate = eng.instantiate(place->m_teammatePrefab, holder);
            ASSERT_NE(mate, nullptr) << place->m_teammatePrefab;
            auto* logic = mate->getComponent<TeammateLogic>();
            auto* data = mate->getComponent<TeammateData>();
            ASSERT_TRUE(logic && data);
            // The template carries its own resource path as a field, so a renamed or copied
            // template must have it changed too.
            EXPECT_EQ(logic->m_prefabName, place->m_teammatePrefab) << "the registry's key is its own path";
            // Here no value stands for none: each of the three talks needs a cinema.
            for (int32_t cinema :
                 {data->m_RewardChatCinemaId, data->m_noRewardChatCinemaId, data->m_onTaskChatCinemaId})
                EXPECT_TRUE(GameData::m_cinemaData.contains(cinema)) << "cinema " << cinema;
            EXPECT_FALSE(data->m_rewardItem.empty()) << "a reward talk gives something";
            for (const auto& r : data->m_rewardItem) {
                EXPECT_TRUE(GameData::m_materialData.contains(r.rewardMatIdx)) << "item " << r.rewardMatIdx;
                EXPECT_GT(r.rewardMatNum, 0);
            }
            // Works on a copy, so adding the base weapon leaves the component's list as it is.
            std::vector<int32_t> weapons = data->m_weaponIdxs;
            weapons.push_back(data->m_baseWeapon);
            for (int32_t w : weapons) {
                auto it = GameData::m_materialData.find(w);
                // Must stop here for an unknown id, since the next check reads through the
                // iterator.
                ASSERT_NE(it, GameData::m_materialData.end()) << "weapon " << w;
                // The table holds weapons among other items, so an id that exists may still be no
                // weapon; the cast tells them apart.
                EXPECT_NE(dynamic_cast<const kro::Common::WeaponData*>(it->second.get()), nullptr)
                    << w << " is a weapon";
            }
            // The weapon a teammate starts from must also pass its own rule for usable weapons.
            EXPECT_TRUE(data->canUseWeapon(data->m_baseWeapon));
            auto* giver = mate->getComponent<TaskTrigger>();
            ASSERT_NE(giver, nullptr) << "a task giver with the likability tasks";
            ASSERT_GE(giver->m_taskDatas.size(), 3u);
            for (const auto& t : giver->m_taskDatas)
                EXPECT_TRUE(GameData::m_taskData.contains(t.m_taskId)) << t.m_taskId;
        }
    }
}

TEST_F(ContentTeammates, TheHomeBaseHasAPlaceForEveryTeammate) {
    // Counts the places on all maps as the number of teammates.
    const size_t mates = recruitingPlaces().size();
    auto* home = eng.instantiate("Prefabs/map/CaveOut", holder);
    ASSERT_NE(home, nullptr);
    // Places are numbered from 0 without gaps: four teammates need teammate_p0 to teammate_p3.
    for (size_t i = 0; i < mates; ++i) EXPECT_NE(home->find("teammate_p" + std::to_string(i)), nullptr) << i;
}

}  // namespace
