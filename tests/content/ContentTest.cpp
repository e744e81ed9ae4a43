// The game's own content: every XML asset parses, the start-up load reports nothing in either language,
// every id one table names in another exists, and every text key the code names has both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "actors/combat/AttackShootItem.h"
#include "actors/combat/attackBox.h"
#include "data/AmmoData.h"
#include "data/GameData.h"
#include "data/GameLoader.h"
#include "data/TextKey.h"
#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "game/ProcessReset.h"
#include "gamedata/LoaderFixture.h"
#include "state/ProductionSlot.h"
#include "state/SaveMessages.h"

using namespace kro;
using namespace kro::Common;

namespace {

// Everything the start-up load put into the tables, for one language.
struct Loaded {
    // Names the language in failure messages.
    const char* lang;
    // Copying this map copies pointers, so the material objects are shared with the global table
    // and stay alive after that table is refilled.
    std::map<int32_t, std::shared_ptr<MaterialData>> materials;
    std::map<int32_t, CinemaData> cinemas;
    std::map<int32_t, ShopItem> shop;
    std::map<int32_t, TaskData> tasks;
    std::map<int32_t, MapDes> maps;
    std::map<std::string, monsterChat, std::less<>> chat;
    ControlBenchData benches;
    GameLoader::MsgMap msg;
};

// The tests load the shipped assets through the game's own loader and then cross-check the
// resulting tables. load() starts from a reset process, fills the global tables for one language
// and hands back a copy, so the checks work on a snapshot. Most problems are reported with EXPECT,
// so one run lists many broken references; ASSERT guards the places where going on would mean a
// null pointer or an empty table.
class Content : public testing_support::RealContentTest {
protected:
    // The language must be set before initData(), which reads the tables for it, and the log is
    // cleared in between so that only lines of this load are judged. Only errors fail; warnings
    // pass. EXPECT is used because gtest's ASSERT cannot appear in a function that returns a
    // value.
    Loaded load(const char* lang) {
        game::resetProcess();
        engine::App::setLanguageOverride(lang);
        cap.clear();
        GameLoader::initData();
        for (const auto& line : cap.lines())
            EXPECT_NE(line.level, engine::log::Level::error) << lang << ": " << line.text;
        // The values are matched to the members of Loaded by position, so both lists have to keep
        // the same order.
        return Loaded{lang,
                      GameData::m_materialData,
                      GameData::m_cinemaData,
                      GameData::m_shopItemData,
                      GameData::m_taskData,
                      GameData::m_mapDesData,
                      GameData::m_monsterChat,
                      GameData::m_controlBnechData,
                      GameData::m_msg};
    }
};

TEST_F(Content, EveryXmlAssetParses) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::App::assetPath())) {
        // The comparison is exact, so tables stored under another extension are not parsed here.
        if (entry.path().extension() != ".xml") continue;
        ++files;
        pugi::xml_document doc;
        auto parsed = doc.load_file(entry.path().c_str());
        EXPECT_TRUE(parsed) << entry.path() << ": " << parsed.description() << " at byte " << parsed.offset;
        EXPECT_TRUE(doc.document_element()) << entry.path() << ": no root element";
    }
    // Without a minimum, a tree with no XML files would pass, since the loop would check nothing.
    EXPECT_GE(files, 12);
}

TEST_F(Content, EveryIdNamedByOneTableExistsInItsOwn) {
    for (const char* lang : {"en", "zh"}) {
        const Loaded d = load(lang);
        SCOPED_TRACE(lang);
        // The loops below find no fault in an empty table, so emptiness is ruled out first.
        ASSERT_FALSE(d.materials.empty());
        ASSERT_FALSE(d.tasks.empty());
        ASSERT_FALSE(d.cinemas.empty());
        ASSERT_FALSE(d.shop.empty());
        ASSERT_FALSE(d.maps.empty());
        // Unlike task(), this has no value for "none": a -1 would be reported as an undefined
        // item. Callers whose field may hold -1 filter it out before the call.
        auto item = [&](int32_t id, const std::string& where) {
            EXPECT_TRUE(d.materials.contains(id)) << where << " names item " << id << ", which is not defined";
        };
        // -1 stands for "no task" in these fields and is accepted.
        auto task = [&](int32_t id, const std::string& where) {
            if (id == -1) return;
            EXPECT_TRUE(d.tasks.contains(id)) << where << " names task " << id << ", which does not exist";
        };
        auto key = [&](const std::string& k, const std::string& where) {
            EXPECT_TRUE(d.msg.contains(k)) << where << " names the message key \"" << k << "\", which has no text";
        };
        // lang is a C string, so one side is made a std::string to compare the text and not the
        // addresses. The result is used only in failure messages.
        const std::string materials = lang == std::string("zh") ? "xmlData/materials" : "xmlData/materials_en";

        // Ingredients are checked only for items that are made from others.
        for (const auto& [id, m] : d.materials)
            if (m->needCompos())
                for (int32_t ingredient : m->m_productMaterialId)
                    item(ingredient, materials + ": the recipe of item " + std::to_string(id));

        for (const auto& [id, t] : d.tasks) {
            const std::string where = "td.dt: task " + std::to_string(id);
            // The map key and the id inside the record are stored separately, so they can drift
            // apart.
            EXPECT_EQ(t.m_Id, id) << where;
            if (t.m_finishedCinemaIdx != -1) {
                EXPECT_TRUE(d.cinemas.contains(t.m_finishedCinemaIdx))
                    << where << " names cinema " << t.m_finishedCinemaIdx << ", which does not exist";
            }
            task(t.m_nextTask, where + " (m_nextTask)");
            task(t.m_parentIdx, where + " (m_parentIdx)");
            // The list is optional. value_or() returns a vector of its own, which the loop keeps
            // alive while it runs.
            for (int32_t child : t.m_childTaskIdxs.value_or(std::vector<int32_t>{})) {
                task(child, where + " (m_childTaskIdxs)");
                // A missing child was already reported by task(), and at() would throw for it. For
                // a child that exists the link must hold both ways: if task 5 lists 6, then 6 must
                // name 5 as its parent.
                if (d.tasks.contains(child)) {
                    EXPECT_EQ(d.tasks.at(child).m_parentIdx, id)
                        << where << ": child " << child << " has another parent";
                }
            }
            for (int32_t reward : t.m_rewardIdxs.value_or(std::vector<int32_t>{})) item(reward, where + " (rewards)");
            const taskTypeData* target = t.m_data.get();
            // The task's kind decides which class its target record must have. A dynamic_cast
            // gives null both for a missing record and for one of the wrong class, so a single
            // check covers the two.
            switch (t.m_type) {
                case taskTarget_Type_kill:
                case taskTarget_Type_killMonsterToSomeOne: {
                    auto* k = dynamic_cast<const taskKillData*>(target);
                    ASSERT_NE(k, nullptr) << where << ": a kill task without a kill target";
                    // Monsters are named by message key here, so what is checked is that the name
                    // has a text.
                    for (const auto& monster : k->m_killMonster.value_or(std::vector<std::string>{}))
                        key(monster, where + " (kill target)");
                    break;
                }
                case taskTarget_Type_collectOrProduct:
                case taskTarget_Type_sendGoodsToSomeOne: {
                    auto* c = dynamic_cast<const taskCollectData*>(target);
                    ASSERT_NE(c, nullptr) << where << ": a collect task without a collect target";
                    for (int32_t goods : c->m_materialIdx.value_or(std::vector<int32_t>{}))
                        item(goods, where + " (collect target)");
                    break;
                }
                case taskTarget_Type_addpower:
                    EXPECT_NE(dynamic_cast<const taskPowerData*>(target), nullptr) << where << ": no power target";
                    break;
                default:
                    // Any other kind must carry no target at all, so a new kind with a target
                    // needs a case of its own above.
                    EXPECT_EQ(target, nullptr) << where << ": a target record for a kind without one";
            }
            // Kinds without a target reach this point with null, hence the test before the id is
            // read.
            if (target) {
                EXPECT_EQ(target->m_taskId, id) << where << ": the target names another task";
            }
        }

        const std::string cinemaFile = lang == std::string("zh") ? "xmlData/cinema" : "xmlData/cinema_en";
        for (const auto& [id, c] : d.cinemas) {
            const std::string where = cinemaFile + ": cinema " + std::to_string(id);
            task(c.m_compeletTarkIdx, where + " (compeletTaskIdx)");
            task(c.m_receiveTaskIdx, where + " (receiveTaskIdx)");
            // Signed, so that frame indices, which may be negative in bad data, compare correctly.
            const auto frames = static_cast<int32_t>(c.m_frames.size());
            // A cinema without frames fails here too, because no start frame can then be in range.
            EXPECT_TRUE(c.m_startFrame >= 0 && c.m_startFrame < frames)
                << where << ": no start frame " << c.m_startFrame;
            for (int32_t f = 0; f < frames; ++f) {
                const CinemaFrame& frame = c.m_frames[static_cast<size_t>(f)];
                const std::string at = where + ", frame " + std::to_string(f);
                if (frame.m_removeItemIdx != -1) item(frame.m_removeItemIdx, at);
                for (const TalkMsg& t : frame.m_talks) {
                    const std::string msg = at + ", message " + std::to_string(t.m_id);
                    task(t.m_compeletTaskIdx, msg + " (compeletTaskIdx)");
                    task(t.receiveTaskIdx, msg + " (receiveTaskIdx)");
                    // Each target is a plain index with no value for "none": with 3 frames only 0,
                    // 1 and 2 are accepted.
                    for (int32_t to : t.m_toFrameIdx)
                        EXPECT_TRUE(to >= 0 && to < frames)
                            << msg << " leads to frame " << to << ", which does not exist";
                }
            }
        }

        for (const auto& [id, s] : d.shop)
            for (int32_t granted : s.commIds)
                if (granted != -1) item(granted, "ShopItem: entry " + std::to_string(id));

        ASSERT_EQ(d.benches.m_benches.size(), 4u);
        for (const auto& bench : d.benches.m_benches) {
            // Levels run from 0 to kTopLevel inclusive, so there is one record more than the top
            // level's number.
            EXPECT_EQ(bench.m_upgradeData.size(), static_cast<size_t>(ControlBenchData::kTopLevel + 1))
                << "ControlBenchData: bench " << bench.m_workBench << " lacks a level";
            for (size_t level = 0; level < bench.m_upgradeData.size(); ++level)
                for (int32_t cost : bench.m_upgradeData[level].m_materiaIdx)
                    item(cost, "ControlBenchData: bench " + std::to_string(bench.m_workBench) + ", level " +
                                   std::to_string(level));
        }
        // A recipe names a bench and a level that exist, and one made over time takes a minute or more.
        for (const auto& [id, m] : d.materials) {
            // Bench, level and make time are only checked for items that have a recipe.
            if (!m->needCompos()) continue;
            const std::string where = materials + ": item " + std::to_string(id);
            EXPECT_TRUE(m->m_WorkBenchIdx >= 0 && m->m_WorkBenchIdx < ControlBench_type_max)
                << where << " is made at bench " << m->m_WorkBenchIdx;
            EXPECT_TRUE(m->m_WorkBenchLevel >= 0 && m->m_WorkBenchLevel <= ControlBenchData::kTopLevel)
                << where << " needs bench level " << m->m_WorkBenchLevel;
            // forRecipe() tells which recipes are made over time; the others may have a make time
            // of 0.
            if (ProductionSlot::forRecipe(*m)) {
                EXPECT_GE(m->m_makeTime, 1) << where << " is made over time but has the make time " << m->m_makeTime;
            }
        }

        for (const auto& [index, m] : d.maps) {
            const std::string where = "xmlData/mapdes: " + m.name;
            for (int32_t food : m.foodId) item(food, where + " (foodid)");
            // Drops are grouped by monster, and only the dropped items are looked up here; the
            // monster names are checked further down.
            for (const auto& [monster, drops] : m.MonsterfoodId)
                for (int32_t drop : drops) item(drop, where + " (monsterfoodId)");
            for (const auto& goods : m.m_shopIdex)
                for (int32_t sold : goods) item(sold, where + " (shopIndex)");
            key(m.mapName, where + " (mapName)");
            for (const auto& monster : m.monsterName) key(monster, where + " (monsterName)");
        }
    }
}

// A bow or a gun shoots "Prefabs/arrow/player_arrow_<id>" of the ammunition it holds: every arrow and
// round has its projectile, which strikes monsters.
TEST_F(Content, EveryArrowAndRoundHasAProjectileThatStrikesMonsters) {
    // One language is enough, because only ids and attack types are used.
    const Loaded d = load("en");
    int rounds = 0;
    for (const auto& [id, m] : d.materials) {
        const auto* ammo = dynamic_cast<const AmmoData*>(m.get());
        // The cast gives null for anything that is not ammunition, and ammunition with another
        // attack type is passed over as well.
        if (!ammo ||
            (ammo->m_atkType != attack_type::attack_typ_arrow && ammo->m_atkType != attack_type::attack_typ_bullet))
            continue;
        ++rounds;
        const std::string path = "Prefabs/arrow/player_arrow_" + std::to_string(id);
        // The prefab is really instantiated, so the checks see the components it carries in the
        // game.
        engine::GameObject* o = eng.instantiate(path);
        ASSERT_NE(o, nullptr) << path;
        const auto* shot = o->getComponent<AttackShootItem>();
        ASSERT_NE(shot, nullptr) << path << " carries no projectile";
        EXPECT_GT(shot->m_Speed, 0) << path;
        const attackBox* box = shot->box();
        ASSERT_NE(box, nullptr) << path << " has no hit box";
        // The whole list is compared, so a further tag beside "Monster" fails as well.
        EXPECT_EQ(box->m_targetTag, std::vector<std::string>{"Monster"}) << path;
        eng.destroy(o);
    }
    // Fails if the filter matched nothing, in which case no projectile would have been checked.
    EXPECT_GT(rounds, 0);
}

TEST_F(Content, EveryKeyTheCodeNamesHasBothLanguages) {
    std::vector<GameLoader::MsgMap> texts;
    GameLoader::MsgMap en, ch;
    for (const char* file : {"xmlData/msg", "xmlData/msg2", "xmlData/msgTask"}) {
        // Emptied for each file, so that the count of 3 and the language indices below refer to
        // this file alone.
        texts.clear();
        GameLoader::ParserAllLanguageMsg(texts, file);
        ASSERT_EQ(texts.size(), 3u);
        // The three files are merged per language, so a key may come from any of them.
        en.addAll(texts[res_Location_en]);
        ch.addAll(texts[res_Location_ch]);
    }
    // A key must be present and have a text that is not empty, in each language separately.
    auto both = [&](const std::string& key, const std::string& who) {
        auto e = en.find(key);
        auto c = ch.find(key);
        EXPECT_TRUE(e && !e->empty()) << who << ": no English text for \"" << key << "\"";
        EXPECT_TRUE(c && !c->empty()) << who << ": no Chinese text for \"" << key << "\"";
    };
    // The loop counts from 0 up to and including key_kuaisushiyong, so a key added after that one
    // is not checked until this bound moves.
    for (int32_t i = 0; i <= TextKey::key_kuaisushiyong; ++i)
        both(std::string(TextKey::name(static_cast<TextKey::TextKey_Idx>(i))), "TextKey");
    for (std::string_view key : SaveMessages::all) both(std::string(key), "SaveMessages");

    // This load is only needed for the task table; the texts were gathered above, straight from
    // the files.
    GameLoader::initData();
    ASSERT_FALSE(GameData::m_taskData.empty());
    // Task texts are found by a built key: the id plus 1000 and the field name, so task 7 needs
    // "key_1007_m_name", "key_1007_m_describ" and "key_1007_m_targetDescrib".
    for (const auto& [id, t] : GameData::m_taskData)
        for (const char* field : {"m_name", "m_describ", "m_targetDescrib"})
            both("key_" + std::to_string(id + 1000) + "_" + field, "td.dt: task " + std::to_string(id));
}

}  // namespace
