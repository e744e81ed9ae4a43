// The game's maps: every map the game loads exists with its map root; state file names are the maps'
// own and unique; every saved object's identity is set and unique within its map; spawn points lie inside
// the playable rectangle; every map's music exists; every entrance leads to a spawn point of a map that
// exists; every workbench is a real bench with its picture and marker; every gathering spot plays an
// animation the player's body has; every trader sells real items, names texts of both languages and talks
// through a cinema that opens its offers; every scripted scene can be played through, and its steps name
// texts of both languages, real sounds, maps and cinemas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "actors/monsters/Monster.h"
#include "actors/npcs/NpcScript.h"
#include "actors/player/PlayerLogic.h"
#include "data/Cinema_FrameEvent.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/Global.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "story/ActionCinema.h"
#include "story/ActionCinemaCheck.h"
#include "story/CinemaTrigger.h"
#include "story/TaskTrigger.h"
#include "world/CollectArea.h"
#include "world/MapScript.h"
#include "world/SaveMapDataTrigger.h"
#include "world/WorkBenchTrigger.h"
#include "world/changeMap.h"
#include "world/headOverMsgTrigger.h"

namespace {

namespace fs = std::filesystem;

// The maps the start-up chain and the prologue load by name.
const char* const kLoadedMaps[] = {"Tutorial", "Boat", "Seaside_01", "CaveOut", "SafeRoom", "CaveOutSide"};

// Each test builds maps from their templates and reads the values off the built objects. Nothing
// here destroys a built map, so a pointer to one stays usable while another is built; the entrance
// test depends on that when it holds a map and builds the one its entrance leads to. Every build
// call makes a fresh copy under the holder.
class ContentMaps : public ::testing::Test {
protected:
    engine::Engine eng{ASHVALE_ASSET_DIR};
    engine::GameObject* holder = nullptr;

    ContentMaps() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
        holder = eng.createObject("holder");
        holder->setActive(false);  // built, never woken: only the template's values are read
    }
    // The directory itself is the list, so a new map template is covered by the tests without
    // being named here. The order a directory is read in is unspecified, so the names are sorted
    // to make runs and their failures come in the same order. Files with another extension are
    // passed over.
    static std::vector<std::string> mapNames() {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(fs::path(ASHVALE_ASSET_DIR) / "Prefabs/map"))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Null stands for two failures: the template could not be instantiated, or its root has no
    // MapScript. Callers must check with an ASSERT before they use the result.
    MapScript* build(const std::string& name) {
        auto* o = eng.instantiate("Prefabs/map/" + name, holder);
        return o ? o->getComponent<MapScript>() : nullptr;
    }
    // The texts of both message files, by language (indexed by kro::res_Location).
    static std::vector<kro::Common::GameLoader::MsgMap> mapTexts() {
        using kro::Common::GameLoader;
        // One slot per language, found by casting a res_Location to an index, so the languages
        // looked up must have values below 3. A text may come from either file, as both are merged
        // into the same slot.
        std::vector<GameLoader::MsgMap> all(3), texts;
        for (const char* file : {"xmlData/msg", "xmlData/msg2"}) {
            // Cleared so that nothing read from the first file is carried into the pass over the
            // second.
            texts.clear();
            GameLoader::ParserAllLanguageMsg(texts, file);
            // Bounded by both sizes: a language past the third slot is dropped, and a slot the
            // file has no language for keeps what it had, which may be nothing. A missing language
            // therefore shows up later as missing texts, not as an access out of range.
            for (size_t l = 0; l < texts.size() && l < all.size(); ++l) all[l].addAll(texts[l]);
        }
        return all;
    }
};

TEST_F(ContentMaps, EveryMapTheGameLoadsExists) {
    // EXPECT lets the loop go on, so one run reports all the missing maps. Only the file's
    // presence is tested here; the other tests build the templates.
    for (const char* name : kLoadedMaps)
        EXPECT_TRUE(fs::exists(fs::path(ASHVALE_ASSET_DIR) / "Prefabs/map" / (std::string(name) + ".json"))) << name;
}

TEST_F(ContentMaps, EveryMapHasItsRootItsOwnStateFileAndSpawnPointsInside) {
    std::map<std::string, std::string> stateFiles;  // file name to map
    for (const std::string& name : mapNames()) {
        SCOPED_TRACE(name);
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << "no MapScript on the root";
        EXPECT_EQ(map->gameObject().tag(), "Map");
        const std::string& file = map->m_savedFileName;
        // The part before the first dot must equal the map's name exactly, not just begin with it:
        // for the map CaveOut, "CaveOut.dat" passes and "CaveOutSide.dat" fails. With no dot, find
        // gives npos and the whole file name is compared.
        EXPECT_EQ(file.substr(0, file.find('.')), name) << file << " does not begin with the map's name";
        // emplace leaves an existing entry alone, so on a duplicate the message can still look up
        // the map that took the name first.
        EXPECT_TRUE(stateFiles.emplace(file, name).second) << file << " is also the state file of " << stateFiles[file];
        EXPECT_GT(map->m_mapSize.x, 0);
        EXPECT_GT(map->m_mapSize.y, 0);
        ASSERT_FALSE(map->m_roleInitPosstion.empty()) << "no spawn point";
        // Half the size is the reach to either side of the centre. With a centre x of 10 and a
        // width of 40, half.x is 20 and x must lie between -10 and 30; the comparison is strict,
        // so a point exactly on the edge fails.
        const engine::Vec2 half = map->m_mapSize * 0.5f;
        for (size_t i = 0; i < map->m_roleInitPosstion.size(); ++i) {
            // An unset entry ends the test here, because the next line goes through the reference.
            ASSERT_TRUE(map->m_roleInitPosstion[i]) << "spawn point " << i << " is unset";
            const engine::Vec3 p = map->m_roleInitPosstion[i]->transform().localPosition();
            EXPECT_TRUE(std::abs(p.x - map->m_mapCenter.x) < half.x && std::abs(p.y - map->m_mapCenter.y) < half.y)
                << "spawn point " << i << " (" << p.x << ", " << p.y << ") lies outside the edges";
        }
        // A null from musicOf means this kind of map has no music, which is allowed. Otherwise a
        // file with either extension will do.
        if (const char* music = MapScript::musicOf(map->m_mapType)) {
            EXPECT_TRUE(eng.resources().locate(std::string("audio/") + music, {".wav", ".ogg"})) << music;
        }
    }
}

TEST_F(ContentMaps, EverySavedObjectHasAnIdentityOfItsOwnWithinItsMap) {
    for (const std::string& name : mapNames()) {
        SCOPED_TRACE(name);
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr);
        // Made anew for each map, so two maps may use the same number, but shared by the five
        // kinds of object checked below: a monster and a trigger with the same number on one map
        // collide.
        std::map<int32_t, std::string> seen;  // identity to the object that has it
        auto check = [&](int32_t uuid, const engine::GameObject& o) {
            EXPECT_NE(uuid, -1) << o.path() << " has no identity";
            // -1 marks an identity that was not set. Returning here keeps a second unset object
            // from also being reported as a duplicate of the first.
            if (uuid == -1) return;
            auto [it, added] = seen.emplace(uuid, o.path());
            EXPECT_TRUE(added) << o.path() << " has the identity " << uuid << " of " << it->second;
        };
        for (auto* m : map->gameObject().getComponentsInChildren<Monster>(true))
            check(m->m_md->m_uuid, m->gameObject());
        for (auto* t : map->gameObject().getComponentsInChildren<SaveMapDataTrigger>(true))
            check(t->m_uuid, t->gameObject());
        for (auto* t : map->gameObject().getComponentsInChildren<headOverMsgTrigger>(true))
            check(t->m_uuid, t->gameObject());
        for (auto* t : map->gameObject().getComponentsInChildren<CinemaTrigger>(true))
            check(t->m_uuid, t->gameObject());
        for (auto* t : map->gameObject().getComponentsInChildren<TaskTrigger>(true)) check(t->m_uuid, t->gameObject());
    }
}

TEST_F(ContentMaps, EveryEntranceLeadsToAMapAndOneOfItsSpawnPoints) {
    for (const std::string& name : mapNames()) {
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << name;
        for (auto* entrance : map->gameObject().getComponentsInChildren<changeMap>(true)) {
            SCOPED_TRACE(entrance->gameObject().path());
            EXPECT_GT(entrance->m_activedDistance, 0);
            const std::string prefix = "Prefabs/map/";
            // rfind with position 0 can match only at the start, so this is a starts-with test. It
            // has to stop the test on failure, since the next line cuts off the prefix by length.
            ASSERT_EQ(entrance->m_nextMap.rfind(prefix, 0), 0u) << entrance->m_nextMap;
            // build puts the prefix on again, so it needs the bare name: "Prefabs/map/Boat" loses
            // its first 12 characters and leaves "Boat".
            MapScript* target = build(entrance->m_nextMap.substr(prefix.size()));
            ASSERT_NE(target, nullptr) << entrance->m_nextMap;
            // The cast makes one comparison cover both ends. An index of -1 becomes the largest
            // size_t and fails, just as index 3 fails on a map with three spawn points (0 to 2).
            EXPECT_LT(static_cast<size_t>(entrance->m_posIdx), target->m_roleInitPosstion.size())
                << entrance->m_nextMap << " has no spawn point " << entrance->m_posIdx;
        }
    }
}

TEST_F(ContentMaps, EveryWorkbenchIsARealBenchWithAPictureAndAMarker) {
    for (const std::string& name : mapNames()) {
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << name;
        for (auto* bench : map->gameObject().getComponentsInChildren<WorkBenchTrigger>(true)) {
            SCOPED_TRACE(bench->gameObject().path());
            // The two bounds work as a range check on the enum's order, so a bench kind added
            // outside mechanics to cooking would fail here until the bounds are changed.
            EXPECT_GE(bench->m_workBench, ControlBench_type_mechanics);
            EXPECT_LE(bench->m_workBench, ControlBench_type_cooking);
            EXPECT_NE(bench->gameObject().getComponent<engine::SpriteRenderer>(), nullptr);
            ASSERT_NE(bench->PointIcon(), nullptr) << "no marker";
            EXPECT_NE(bench->PointIcon()->getComponent<engine::SpriteRenderer>(), nullptr);
        }
    }
}

TEST_F(ContentMaps, EveryGatheringSpotPlaysAnAnimationThePlayersBodyHas) {
    auto* role = eng.instantiate("Prefabs/role", holder);
    ASSERT_NE(role, nullptr);
    auto* player = role->getComponent<PlayerLogic>();
    ASSERT_TRUE(player && player->m_bodyAnimation);
    // The skeleton is the one the player's template names, so the animations are looked up in what
    // that body really uses. It is loaded once and serves all the maps.
    auto body = engine::SkeletonData::load(eng.resources(), player->m_bodyAnimation->m_skeletonData);
    ASSERT_NE(body, nullptr);
    for (const std::string& name : mapNames()) {
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << name;
        for (auto* spot : map->gameObject().getComponentsInChildren<CollectArea>(true)) {
            // An empty name asks for no animation, so there is nothing to look up.
            if (spot->m_roleCollectAnimation.empty()) continue;
            EXPECT_NE(body->findAnimation(spot->m_roleCollectAnimation), nullptr)
                << spot->gameObject().path() << ": " << spot->m_roleCollectAnimation;
        }
    }
}

TEST_F(ContentMaps, EveryTraderSellsRealItemsHasItsTextsAndATalkThatOpensItsOffers) {
    using kro::Common::GameData;
    using kro::Common::GameLoader;
    const std::vector<GameLoader::MsgMap> all = mapTexts();
    GameLoader::ParserMaterials(GameData::m_materialData, "xmlData/materials_en");
    // Must be set before ParserCinema, which takes no language argument and reads the cinemas of
    // the current one.
    kro::Global::m_curLanguage = kro::res_Location_en;
    GameLoader::ParserCinema(GameData::m_cinemaData);
    // Counted so that the test cannot pass without having looked at a single trader.
    int traders = 0;
    for (const std::string& name : mapNames()) {
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << name;
        for (auto* npc : map->gameObject().getComponentsInChildren<NpcScript>(true)) {
            SCOPED_TRACE(npc->gameObject().path());
            ++traders;
            for (const std::string* key : {&npc->m_name, &npc->m_describ})
                for (kro::res_Location l : {kro::res_Location_en, kro::res_Location_ch})
                    EXPECT_TRUE(all[static_cast<size_t>(l)].contains(*key)) << "no text for " << *key << " in " << l;
            EXPECT_NE(npc->m_icon, nullptr) << "no portrait";
            EXPECT_FALSE(npc->m_npcMaterias.empty());
            // Belongs to one trader: the same item twice in his offers is an error, while two
            // traders may both sell it. The materials an offer needs are only checked to exist and
            // may repeat.
            std::set<int32_t> offered;
            for (const auto& offer : npc->m_npcMaterias) {
                EXPECT_TRUE(GameData::m_materialData.contains(offer->m_owned.m_MateriaIdx))
                    << offer->m_owned.m_MateriaIdx;
                EXPECT_TRUE(offered.insert(offer->m_owned.m_MateriaIdx).second)
                    << "item " << offer->m_owned.m_MateriaIdx << " offered twice";
                for (const MateriaPairs& need : offer->m_need)
                    EXPECT_TRUE(GameData::m_materialData.contains(need.m_MateriaIdx)) << need.m_MateriaIdx;
            }
            auto* talk = npc->gameObject().getComponent<CinemaTrigger>();
            // The talk trigger must be on the trader's own object, not on a child. This ASSERT
            // ends the whole test, so traders after the failing one are not examined in that run.
            ASSERT_NE(talk, nullptr) << "no talk trigger beside the trader";
            EXPECT_TRUE(talk->m_isRepeat) << "a trader talks every time";
            auto cinema = GameData::m_cinemaData.find(talk->m_cinemaIdx);
            ASSERT_NE(cinema, GameData::m_cinemaData.end()) << "no cinema " << talk->m_cinemaIdx;
            // One frame with the showShop event is enough, wherever it stands in the cinema.
            EXPECT_TRUE(std::any_of(cinema->second.m_frames.begin(), cinema->second.m_frames.end(),
                                    [](const auto& f) { return f.m_eventId == kro::Cinema_FrameEvent_showShop; }))
                << "cinema " << talk->m_cinemaIdx << " never opens the offers";
        }
    }
    EXPECT_GT(traders, 0);
}

// A talk on a map opens in either language, and a bubble has its words in both.
TEST_F(ContentMaps, EveryTalkAndBubbleOfTheMapsExistsInBothLanguages) {
    using kro::Common::GameLoader;
    const std::vector<GameLoader::MsgMap> all = mapTexts();
    // Kept apart from GameData, because the cinemas of both languages are needed side by side.
    std::map<kro::res_Location, std::map<int32_t, kro::Common::CinemaData>> cinemas;
    for (kro::res_Location l : {kro::res_Location_en, kro::res_Location_ch}) {
        kro::Global::m_curLanguage = l;
        GameLoader::ParserCinema(cinemas[l]);
    }
    // The language is global and outlives this test, so it is left at English and not at the last
    // one read.
    kro::Global::m_curLanguage = kro::res_Location_en;
    int talks = 0;
    for (const std::string& name : mapNames()) {
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << name;
        for (auto* t : map->gameObject().getComponentsInChildren<CinemaTrigger>(true)) {
            ++talks;
            for (auto& [l, read] : cinemas)
                EXPECT_TRUE(read.contains(t->m_cinemaIdx))
                    << t->gameObject().path() << ": no cinema " << t->m_cinemaIdx << " in " << l;
        }
        for (auto* t : map->gameObject().getComponentsInChildren<headOverMsgTrigger>(true))
            for (kro::res_Location l : {kro::res_Location_en, kro::res_Location_ch})
                EXPECT_TRUE(all[static_cast<size_t>(l)].contains(t->m_msg))
                    << t->gameObject().path() << ": no text for " << t->m_msg << " in " << l;
    }
    EXPECT_GT(talks, 0);
}

TEST_F(ContentMaps, EveryScriptedSceneCanBePlayedThroughAndNamesWhatExists) {
    using kro::Common::GameData;
    using kro::Common::GameLoader;
    const std::vector<GameLoader::MsgMap> all = mapTexts();
    kro::Global::m_curLanguage = kro::res_Location_en;
    GameLoader::ParserCinema(GameData::m_cinemaData);
    // Holds full template paths, since that is the form in which a step's m_str names a map.
    const std::set<std::string> maps = [] {
        std::set<std::string> out;
        for (const std::string& m : mapNames()) out.insert("Prefabs/map/" + m);
        return out;
    }();
    auto text = [&](const std::string& key) {
        for (kro::res_Location l : {kro::res_Location_en, kro::res_Location_ch})
            EXPECT_TRUE(all[static_cast<size_t>(l)].contains(key)) << "no text for '" << key << "' in " << l;
    };
    // Gathered over all the maps, not per scene, for the count at the end.
    std::set<kro::ActionCinema_Type> kinds;
    for (const std::string& name : mapNames()) {
        MapScript* map = build(name);
        ASSERT_NE(map, nullptr) << name;
        // Scene numbers need to be unique only among the scenes of one map; they are not compared
        // with the identities of the other saved objects.
        std::set<int32_t> uuids;
        for (auto* scene : map->gameObject().getComponentsInChildren<ActionCinema>(true)) {
            SCOPED_TRACE(scene->gameObject().path());
            EXPECT_GE(scene->m_uuid, 0);
            EXPECT_TRUE(uuids.insert(scene->m_uuid).second) << "a second scene " << scene->m_uuid;
            // Comparing with an empty list, instead of asking whether it is empty, makes a failure
            // print the problems themselves.
            EXPECT_EQ(ActionCinemaCheck::problems(scene->m_actionDatas), std::vector<std::string>{});
            for (size_t i = 0; i < scene->m_actionDatas.size(); ++i) {
                SCOPED_TRACE("step " + std::to_string(i));
                const auto& step = scene->m_actionDatas[i];
                const auto& p = *step.m_param;
                kinds.insert(step.m_type);
                for (const auto& o : p.m_gameobjects) EXPECT_TRUE(o) << "an object that is not on the map";
                for (const auto& t : p.m_prefabs) EXPECT_TRUE(t.get()) << "no template " << t.path();
                // A negative index means that the step names no cinema.
                for (int32_t cinema : {step.m_showCinemaAtEnd, step.m_triggerInCinemaIdx})
                    if (cinema >= 0) {
                        EXPECT_TRUE(GameData::m_cinemaData.contains(cinema)) << "no cinema " << cinema;
                    }
                switch (step.m_type) {
                    case kro::ActionCinema_Type_showHeadOverMessage:
                        // The player's words are in m_str and count only when the player speaks
                        // too. The objects' words are paired with them by index, up to the shorter
                        // list: three objects and two strings give two texts to check.
                        if (p.m_withRole) text(p.m_str);
                        for (size_t o = 0; o < p.m_gameobjects.size() && o < p.m_strArr.size(); ++o)
                            text(p.m_strArr[o]);
                        break;
                    case kro::ActionCinema_Type_changeRolePos:
                        if (p.m_needWaite) text(p.m_str);
                        break;
                    case kro::ActionCinema_Type_showBookStyleMessage:
                    case kro::ActionCinema_Type_showblacktips:
                        text(p.m_str);
                        break;
                    case kro::ActionCinema_Type_toMap:
                        // The text is optional for toMap, so a missing or empty one is accepted.
                        // The case then falls through because its m_str names a map just as
                        // OpenMap's does.
                        if (!p.m_strArr.empty() && !p.m_strArr[0].empty()) text(p.m_strArr[0]);
                        [[fallthrough]];
                    case kro::ActionCinema_Type_OpenMap:
                        EXPECT_TRUE(maps.contains(p.m_str)) << "no map " << p.m_str;
                        break;
                    case kro::ActionCinema_Type_playAudio:
                        // Only a .wav is accepted here, unlike a map's music, which may also be an
                        // .ogg.
                        EXPECT_TRUE(fs::exists(fs::path(ASHVALE_ASSET_DIR) / "audio" / (p.m_str + ".wav")))
                            << "no sound " << p.m_str;
                        break;
                    // The remaining kinds get no check of their own; their objects, templates and
                    // cinemas were already checked above the switch.
                    default:
                        break;
                }
            }
        }
    }
    // The set holds distinct kinds, so its size reaches ActionCinema_Type_max only when that many
    // different ones occur. A kind newly added before max makes this fail until a scene on some
    // map uses it.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(kro::ActionCinema_Type_max)) << "the scenes use every kind of step";
}

}  // namespace
