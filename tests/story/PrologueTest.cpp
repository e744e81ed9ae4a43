// The prologue's controller steps on the real content: the first-map loader's deletion limited to the
// current slot's own prologue map states, each stage resumed from its saved unlocked maps, the passage
// from the tutorial map to the ship cinematic and onto the boat, each step once, and the landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "actors/combat/AttackAttribute.h"
#include "actors/monsters/Monster.h"
#include "data/GameLoader.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/io/Files.h"
#include "state/PlayerSaveFile.h"
#include "state/Weapon.h"
#include "state/playerMaterialManager.h"
#include "story/GuidView.h"
#include "story/StartCinemaView2.h"
#include "story/StoryTasks.h"
#include "story/TutorialScripts.h"
#include "story/teachNPC.h"
#include "support/PlayLayer.h"
#include "world/WorldTest.h"

using kro::Global;
namespace fs = std::filesystem;

namespace {

class PrologueTest : public testing_support::WorldTest {
protected:
    int rootsWith(bool (*test)(engine::GameObject&)) const {
        int n = 0;
        for (auto& r : eng.roots()) n += !r->isDestroying() && test(*r);
        return n;
    }
    int maps() const {
        return rootsWith([](engine::GameObject& o) { return o.getComponent<MapScript>() != nullptr; });
    }
    int shipCinemas() const {
        return rootsWith([](engine::GameObject& o) { return o.getComponent<StartCinemaView2>() != nullptr; });
    }
    static void write(const std::string& file, std::string_view text) {
        ASSERT_TRUE(engine::files::writeText(file, text));
    }
    static int count(const char* map) {
        const auto& maps = PlayerData::m_curUnlockMap;
        return static_cast<int>(std::count(maps.begin(), maps.end(), map));
    }
    void startOnTutorial() {
        unlock({"Prefabs/map/Seaside_01"});
        control->InitGame();
        untilRunning();
        ASSERT_EQ(control->curMap(), "Tutorial");
    }
};

// Every file a slot folder and the write path can hold beside the prologue's map states.
const std::vector<std::string> kKept = {"gamedata.assets",  "gamedata.assets.bak", "Jungle_03.dat", "Town_05.dat",
                                        "teammate_Mia.dat", "Tutorial.dat.other",  "notes.txt"};

struct StageCase {
    const char* name;
    std::vector<const char*> unlocked;
    const char* map;
    bool teach;  // tutorial mode lasts until the landing or a home map
    bool deletes;
};

class PrologueStages : public PrologueTest, public ::testing::WithParamInterface<StageCase> {};

// A game resumed at each stage of the prologue: the map, the tutorial mode, and only the current slot's
// own prologue map states deleted (never another slot, the write path's own files or the player save,
// its previous copy and its check).
TEST_P(PrologueStages, ResumesOnItsMapAndDeletesOnlyTheSlotsPrologueStates) {
    const auto& c = GetParam();
    kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
    const std::string slot = Global::mSavePath[1];
    const std::string other = Global::mSavePath[2];
    Global::mCurSavePath = slot;
    ASSERT_TRUE(PlayerData::saveToFile());
    const auto save = engine::files::readBytes(slot + "gamedata.assets");
    for (const auto& f : kKept)
        if (f != "gamedata.assets") write(slot + f, "kept");
    for (const char* f : {"Tutorial.dat", "Boat.dat"}) {
        write(slot + f, "a prologue state");
        write(other + f, "another slot's");
        write(Global::mWritePath + f, "the write path's own");
    }
    write(Global::mWritePath + "settings.json", "{}");
    fs::create_directories(slot + "sub");
    write(slot + "sub/Tutorial.dat", "below the slot");

    for (const char* m : c.unlocked) PlayerData::m_curUnlockMap.emplace_back(m);
    control->InitGame();
    untilRunning();
    ASSERT_EQ(control->gameState(), Game_State_runing);
    EXPECT_EQ(control->curMap(), c.map);
    EXPECT_EQ(Global::m_isInTeach, c.teach);
    for (const char* f : {"Tutorial.dat", "Boat.dat"}) {
        EXPECT_EQ(engine::files::exists(slot + f), !c.deletes) << f;
        EXPECT_TRUE(engine::files::exists(other + f)) << "another slot keeps " << f;
        EXPECT_TRUE(engine::files::exists(Global::mWritePath + f)) << "the write path keeps " << f;
    }
    for (const auto& f : kKept) EXPECT_TRUE(engine::files::exists(slot + f)) << f;
    EXPECT_TRUE(engine::files::exists(slot + "sub/Tutorial.dat"));
    EXPECT_TRUE(engine::files::exists(Global::mWritePath + "settings.json"));
    const auto after = engine::files::readBytes(slot + "gamedata.assets");
    ASSERT_TRUE(after && save);
    EXPECT_GE(after->size(), save->size() / 2) << "the player save is whole";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, PrologueStages,
    ::testing::Values(
        StageCase{"NewGame", {"Prefabs/map/Seaside_01"}, "Tutorial", true, true},
        StageCase{"TutorialFoughtThrough", {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial"}, "Boat", true, true},
        StageCase{"ShipCinematicStarted",
                  {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat"},
                  "Seaside_01",
                  true,
                  true},
        StageCase{"PrologueOver",
                  {"Prefabs/map/Seaside_01", "Prefabs/map/Tutorial", "Prefabs/map/Boat", "Prefabs/map/CaveOutSide"},
                  "CaveOut",
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrologueTest, BeforeTheMoveLessonTheTutorialStartsAtItsTeachPosition) {
    startOnTutorial();
    const MapScript* map = control->mapScript();
    ASSERT_TRUE(map->m_teachPosition);
    EXPECT_EQ(control->playerObject()->transform().position(), map->m_teachPosition->transform().position());
}

TEST_F(PrologueTest, AfterTheMoveLessonTheTutorialStartsAtSpawnPointZero) {
    PlayerData::completeTeach(0);
    startOnTutorial();
    EXPECT_EQ(control->playerObject()->transform().position(), control->mapScript()->getSpawnPosition(0));
}

// Task 112 and the chat script's scene switch may both ask for the passage: one shake, one ship
// cinematic, one boat.
// The attack lesson hands the bow in hand: the player's attack is the bow's, with slot 0's sixty arrows.
TEST_F(PrologueTest, TheAttackLessonPutsTheBowInHandWithItsArrows) {
    kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
    startOnTutorial();
    PlayerData::m_bagData.Slots(10);  // a new game's bag
    control->showAtkTeach();
    frames(2);
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 0);
    const Weapon* bow = PlayerData::getCurBattleWeapon();
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->m_matIdx, 279);
    EXPECT_EQ(PlayerData::m_curUsedBullet[0], 103);
    EXPECT_EQ(PlayerData::getCurUsedBulletNum(0), 60);
    ASSERT_NE(control->playerControl(), nullptr);
    ASSERT_NE(control->playerControl()->m_atkLogic.get(), nullptr);
    EXPECT_EQ(control->playerControl()->m_atkLogic->AttackType(), kro::attack_type::attack_typ_arrow);
}

TEST_F(PrologueTest, ThePassageToTheShipRunsOnceAndTakesTheTutorialMapAway) {
    startOnTutorial();
    control->loadStartCinme();
    control->loadStartCinme();
    seconds(0.9f);
    EXPECT_EQ(shipCinemas(), 0);
    EXPECT_EQ(count("Prefabs/map/Boat"), 0);
    seconds(0.2f);
    EXPECT_EQ(shipCinemas(), 1);
    EXPECT_EQ(count("Prefabs/map/Boat"), 1);
    EXPECT_EQ(maps(), 1) << "the tutorial map stays half a second";
    control->loadStartCinme();
    seconds(0.6f);
    EXPECT_EQ(maps(), 0);
    EXPECT_EQ(control->mapScript(), nullptr);
    EXPECT_TRUE(LightManager::lightHoles().empty());
    EXPECT_EQ(LightManager::darkColor().a, 0) << "no darkness over the cinematic";
    seconds(2);
    EXPECT_EQ(shipCinemas(), 1);
}

// Handing in task 112 starts the passage (PlayerData tells the game, see TaskRulesTest); the boat's unlocking is saved
// at once, so that a game closed under the ship cinematic goes on from there.
TEST_F(PrologueTest, TaskOneHundredTwelveStartsThePassageWhichIsSavedAsItUnlocksTheBoat) {
    Global::mCurSavePath = Global::mSavePath[1];
    startOnTutorial();
    PlayerData::m_curUnlockMap.emplace_back("Prefabs/map/Tutorial");  // the hounds are dead
    control->tasks().startShipPassage();                              // what completing task 112 asks of the game
    seconds(1.1f);
    EXPECT_EQ(shipCinemas(), 1);
    const auto saved = engine::files::readBytes(Global::mCurSavePath + "gamedata.assets");
    ASSERT_TRUE(saved);
    PlayerData::resetState();
    ASSERT_EQ(PlayerSaveFile::read(*saved, PlayerSaveFile::Clock::now()), PlayerSaveFile::Read::prologue);
    EXPECT_EQ(count("Prefabs/map/Boat"), 1);
    EXPECT_EQ(GameControl::chooseFirstMap(PlayerData::m_curUnlockMap).path, "Prefabs/map/Seaside_01");
}

// A figure walking between two places: each walk takes m_speed seconds; a wait shorter than that starts
// the next walk, back the other way, before the figure arrives.
TEST_F(PrologueTest, AWalkerTurnsBackWhenItsWaitIsShorterThanItsWalk) {
    auto* o = eng.createObject("walker");
    auto* walker = o->addComponent<teachMonsterAi>();
    walker->m_posA = {0, 0, 0};
    walker->m_posB = {2, 0, 0};
    walker->m_rotateA = 90;
    walker->m_rotateB = -90;
    walker->m_speed = 2;
    walker->m_waitTime = 1;
    seconds(1.55f);  // the first walk, from A towards B, is half a second old
    EXPECT_FLOAT_EQ(o->transform().rotation(), 90);
    EXPECT_GT(o->transform().position().x, 0.1f);
    seconds(1.1f);  // the second walk began before the first arrived: back towards A
    EXPECT_FLOAT_EQ(o->transform().rotation(), -90);
    EXPECT_LT(o->transform().position().x, 1.9f);
    EXPECT_TRUE(walker->isInitPos);
}

TEST_F(PrologueTest, TheBoatLiesOnTheOceanOnceAndTheLandingTakesTheOceanAway) {
    startOnTutorial();
    control->changeMapTech2();
    control->changeMapTech2();
    frames(2);
    EXPECT_EQ(control->curMap(), "Boat");
    EXPECT_EQ(maps(), 1);
    ASSERT_TRUE(control->story().waterEff());
    EXPECT_EQ(count("Prefabs/map/Tutorial"), 1);
    engine::Ref<engine::GameObject> ocean(control->story().waterEff());
    control->desWaterEff();
    control->desWaterEff();
    frames(1);
    EXPECT_FALSE(ocean);
    control->createWaterEff();
    ocean.reset(control->story().waterEff());
    control->changeStartMap();
    frames(1);
    EXPECT_FALSE(ocean);
}

// The end state of the landing, exactly, whatever the player held; and a second call, while the landing
// loads or once it is reached, takes nothing more.
TEST_F(PrologueTest, TheLandingEmptiesTheKitOnce) {
    kro::Common::GameLoader::ParserMaterials(kro::Common::GameData::m_materialData, "xmlData/materials_en");
    startOnTutorial();
    control->changeMapTech2();
    frames(2);
    Global::m_isInTeach = true;
    PlayerData::m_curPower = 3;
    PlayerData::m_curUsedWp = {3, 4, 5};
    PlayerData::m_curUsedBullet = {103, 103, 7};
    PlayerData::m_curUsedBulletNum = {12, 4, 1};
    PlayerData::m_curUsedWpIdx = 2;
    PlayerData::m_bagData.Slots(10);
    ASSERT_TRUE(PlayerData::m_bagData.addMaterial(9, 3, nullptr));
    ASSERT_TRUE(PlayerData::m_bagData.addMaterial(40, 30, nullptr));
    playerMaterialManager::Intance().AddMaterial(9, 2);
    control->changeStartMap();
    EXPECT_FLOAT_EQ(PlayerData::m_curPower, 70);
    EXPECT_FALSE(Global::m_isInTeach);
    EXPECT_EQ(PlayerData::m_curUsedWp, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(PlayerData::m_curUsedBullet, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(PlayerData::m_curUsedBulletNum, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_EQ(PlayerData::m_bagData.getEmptySlots(), PlayerData::m_bagData.Slots());
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(40), 0);
    EXPECT_TRUE(playerMaterialManager::Intance().AllMaterals().empty());

    PlayerData::m_curPower = 90;
    control->changeStartMap();
    EXPECT_FLOAT_EQ(PlayerData::m_curPower, 90) << "ignored while the landing loads";
    for (int i = 0; i < 600 && control->isSwitchingMap(); ++i) frames(1);
    ASSERT_EQ(control->curMap(), "Seaside_01");
    ASSERT_TRUE(PlayerData::m_bagData.addMaterial(9, 1, nullptr));
    control->changeStartMap();
    EXPECT_EQ(PlayerData::m_bagData.numOfMaterial(9), 1) << "ignored on the landing";
}

// The tutorial director's lessons on the real tutorial map, with the earlier lessons done and the player
// standing clear of the map's lesson triggers.
class DirectorLessonsTest : public PrologueTest {
protected:
    void SetUp() override {
        PrologueTest::SetUp();
        for (int32_t lesson = 0; lesson < 7; ++lesson) PlayerData::completeTeach(lesson);
        startOnTutorial();
        director = teachNPC::s_Instance();
        ASSERT_NE(director, nullptr);
        view = testing_support::hudOf(control);
        ASSERT_NE(view, nullptr);
        ASSERT_FALSE(view->hasTeachPanel());
        standAt({-6, -3});
        auto* body = director->gameObject().getComponentInChildren<engine::SkeletonAnimator>(true);
        ASSERT_NE(body, nullptr);
        body->state().addCompleteListener([this](const engine::TrackEntry& e) {
            if (e.animation().name == "Melee1Atk2") ++swings;
        });
        this->body = body;
    }
    void standAt(engine::Vec2 at) {
        control->playerObject()->transform().setPosition({at.x, at.y, 0});
        frames(2);
    }
    bool durabilityShown() const {
        engine::GameObject* panel = view->teachPanel();
        auto* guide = panel && !panel->isDestroying() ? panel->getComponent<GuidView>() : nullptr;
        return guide && guide->mTarget.get() == view->gameObject().findDeep("btnWp0");
    }
    engine::GameObject* food() const { return director->m_foodobject.get(); }
    teachNPC* director = nullptr;
    GameView* view = nullptr;
    engine::SkeletonAnimator* body = nullptr;
    int swings = 0;  // the director's blows, counted as they end
    std::string playing() const {
        const auto entry = body->state().current(0);
        return entry ? entry->animationName() : std::string();
    }
};

// Every wound of a fighter counts; only the second opens the durability panel, and a lesson taken
// back after it (as if never done) is still not opened again by the third and fourth.
TEST_F(DirectorLessonsTest, TheSecondWoundOfAFighterOpensTheDurabilityPanelOnce) {
    Monster* fighter = director->m_npc1.get();
    ASSERT_NE(fighter, nullptr);
    AttackAttribute strike;
    strike.m_BaseDamage = 1;
    for (int32_t wound = 1; wound <= 4; ++wound) {
        fighter->Attacked(strike);
        frames(2);
        EXPECT_EQ(director->m_attackedCount, wound);
        EXPECT_EQ(durabilityShown(), wound == 2) << "wound " << wound;
        if (wound == 2) {
            seconds(4.1f);
            ASSERT_FALSE(view->hasTeachPanel());
            PlayerData::m_teachedValue.reset(7);
        }
    }
}

// The director's swing: a swing that misses starts the food lesson and is not swung again; one that
// lands on the player is swung again a second later until the player steps out of its reach.
TEST_F(DirectorLessonsTest, AMissedSwingStartsTheFoodLessonOnce) {
    director->excuteAttackedTeach();
    EXPECT_TRUE(director->m_isTeachAvoidAtk);
    seconds(1.4f);  // the wind-up and the blow
    ASSERT_NE(food(), nullptr);
    EXPECT_TRUE(food()->activeSelf());
    seconds(1);
    EXPECT_FALSE(director->m_isTeachAvoidAtk) << "the food lesson has begun";
    seconds(10);
    EXPECT_EQ(swings, 1);
    EXPECT_FALSE(director->atksuccess);
}

TEST_F(DirectorLessonsTest, ASwingThatLandsIsSwungAgainUntilThePlayerStepsAway) {
    const engine::Vec3 at = director->transform().position();
    standAt({at.x + 0.6f, at.y});  // within reach, and the director turns to face the player
    director->excuteAttackedTeach();
    seconds(1.4f);
    EXPECT_EQ(swings, 1);
    EXPECT_FALSE(food()->activeSelf());
    seconds(1);
    EXPECT_EQ(playing(), "Melee1Atk1") << "hit: the avoid-attack lesson again";
    EXPECT_TRUE(director->m_isTeachAvoidAtk);
    standAt({-6, -3});
    seconds(1.4f);
    EXPECT_TRUE(food()->activeSelf()) << "dodged: the food lesson";
    seconds(10);
    EXPECT_EQ(swings, 2);
}

}  // namespace
