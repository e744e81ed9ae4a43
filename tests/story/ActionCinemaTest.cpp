// Scripted scenes on the real HUD: a table of step kinds (what each does and when it completes), an
// empty scene, a lone head message, the talk cinemas' branches, a scene cut off by its map's change, a
// second trigger and a late countdown of an ended scene, and the check that refuses a bad scene.
#include <gtest/gtest.h>

#include <functional>

#include "actors/player/PlayerLogic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "story/ActionCinema.h"
#include "story/ActionCinemaCheck.h"
#include "story/ActionCinemaManager.h"
#include "support/HudOf.h"
#include "world/InputBlocks.h"
#include "world/MapOpenEvent.h"
#include "world/MapScript.h"
#include "world/WorldTest.h"

namespace {

using kro::Common::ActionCinemaData;

// Builds one step of a scene. The step after it is named by index, and -1 ends the scene. The
// setter edits the step's own parameters in place, and an empty one leaves them at their defaults.
ActionCinemaData step(kro::ActionCinema_Type type, int32_t next,
                      std::function<void(kro::Common::ActionCinemaParam&)> set = {}) {
    ActionCinemaData d;
    d.m_type = type;
    d.m_nextIdx = next;
    if (set) set(*d.m_param);
    return d;
}

// Runs every scene inside a started game with its HUD, so the tests can read the input blocks, the
// HUD's visibility and the player's position as a scene changes them.
class ActionCinemaTest : public testing_support::WorldTest {
protected:
    GameView* hud = nullptr;
    engine::GameObject* player = nullptr;
    // How often the manager has reported the end of a scene. It is not reset within a test, so a
    // test with several scenes compares it with an earlier reading.
    int finished = 0;

    // The order matters: the maps are unlocked and the player given health and power before the
    // game starts, and the HUD and the player are looked up once it runs.
    ActionCinemaTest() {
        unlock({"Prefabs/map/Seaside_01", "Prefabs/map/CaveOutSide"});
        PlayerData::m_curHp = 300;
        PlayerData::m_curPower = 200;
        control->InitGame();
        untilRunning();
        hud = testing_support::hudOf(control);
        player = &control->playerControl()->gameObject();
        ActionCinemaManager::addFinishedCallBack({this, &ActionCinemaTest::onFinished});
    }
    // The manager is static and outlives the fixture, so the callback is removed with the same
    // object and method it was added with. Left in place it would call into a destroyed fixture.
    ~ActionCinemaTest() override { ActionCinemaManager::removeFinishedCallBack({this, &ActionCinemaTest::onFinished}); }
    void onFinished(ActionCinema*) { ++finished; }

    // A scene trigger on the current map, its first frame run.
    ActionCinema* scene(std::vector<ActionCinemaData> steps, int32_t uuid = 7) {
        // The trigger hangs under the map's object, so it goes when the map goes, which the map
        // change test relies on. Its name carries the uuid and appears in the refusal messages, as
        // in "/scene7".
        auto* o = eng.createObject("scene" + std::to_string(uuid), &control->mapScript()->gameObject());
        auto* s = o->addComponent<ActionCinema>();
        s->m_uuid = uuid;
        s->m_actionDatas = std::move(steps);
        // The steps must be in place before this frame, since the scene is checked by the time it
        // ends: the bad scene test reads refused() straight after this call.
        frames(1);
        return s;
    }
    // Starts the scene by calling the trigger's hook directly, with no need to walk the player
    // into it.
    static void enter(ActionCinema* s) { s->OnAtived(); }
    bool playing() const { return ActionCinemaManager::getCurrentActiveActionCinema() != nullptr; }
    // The index of the running step, or -1 when no scene runs.
    int32_t at() const { return ActionCinemaManager::Instance().curActionIdx(); }
    int32_t blocks() const { return control->input().blocks(); }
    bool hudShown() const { return hud->canvasObject()->activeSelf(); }
    // The root object whose name begins with the text, not being destroyed.
    engine::GameObject* root(std::string_view name) const {
        // An object being destroyed stays among the roots until the engine drops it, so it is
        // skipped here. Matching the beginning of the name leaves room for the suffix an instance
        // gets.
        for (auto& r : eng.roots())
            if (r->name().starts_with(name) && !r->isDestroying()) return r.get();
        // Null means no such root is left, which the book page test uses to show that the page has
        // closed.
        return nullptr;
    }
};

// With no step to run, the scene starts and finishes inside the enter() call, so everything up to
// the first frame is checked without letting time pass.
TEST_F(ActionCinemaTest, AnEmptySceneEndsAsItStartsAndIsSpent) {
    ActionCinema* s = scene({});
    // Taken before the scene runs, because the raw pointer may not be used after the object is
    // destroyed, while the Ref then tests as false.
    engine::Ref<engine::GameObject> o(&s->gameObject());
    enter(s);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(playing());
    EXPECT_EQ(at(), -1);
    EXPECT_EQ(blocks(), 0);
    EXPECT_TRUE(hudShown());
    frames(1);
    EXPECT_FALSE(o);  // spent: destroyed and kept in the map's state
    EXPECT_FALSE(control->mapScript()->cheackCinemaTriggerEnable(7));
}

// A scene whose single step is a head message counts as playing and hides the HUD but adds no
// input block, unlike the waiting steps in the table below. The message lasts 1 s, so 1.2 s is
// enough to see it end and the HUD return.
TEST_F(ActionCinemaTest, ALoneHeadMessageNeitherLocksNorPausesButHidesTheHud) {
    ActionCinema* s = scene({step(kro::ActionCinema_Type_showHeadOverMessage, -1, [](auto& p) {
        p.m_withRole = true;
        p.m_str = "Hello";
        p.m_time = 1;
    })});
    enter(s);
    EXPECT_TRUE(playing());
    EXPECT_EQ(blocks(), 0);
    EXPECT_FALSE(hudShown());
    seconds(1.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(hudShown());
}

// Each kind: whether it completes at once, and what it did.
TEST_F(ActionCinemaTest, StepKindsCompleteAtOnceOrOnTheirSignal) {
    // One row of the table: a single step, whether the scene ends within enter(), and otherwise
    // how long to wait for its end.
    struct Case {
        const char* what;
        ActionCinemaData step;
        bool atOnce;
        float waits;  // seconds until it completes, when not at once
    };
    // Makes a setter for the step's time. The value is captured by copy, because the setter runs
    // after this call has returned.
    auto delay = [](float t) { return [t](auto& p) { p.m_time = t; }; };
    // Every row leads to -1, so the completion of its step is also the end of its scene and can be
    // counted through the finished callback. The waits lie a little above the time set in the row:
    // 0.6 s for a step of 0.5 s.
    const Case cases[] = {
        {"delayToNext 0", step(kro::ActionCinema_Type_delayToNext, -1, delay(0)), true, 0},
        {"delayToNext 1", step(kro::ActionCinema_Type_delayToNext, -1, delay(1)), false, 1.1f},
        {"attack waiting without participants",
         step(kro::ActionCinema_Type_attack, -1, [](auto& p) { p.m_needWaite = true; }), false, 0.1f},
        {"movecamera waiting",
         step(kro::ActionCinema_Type_movecamera, -1,
              [](auto& p) {
                  p.m_needWaite = true;
                  p.m_time = 0.5f;
              }),
         false, 0.6f},
        {"open an unlocked map still waits",
         step(kro::ActionCinema_Type_OpenMap, -1,
              [](auto& p) {
                  p.m_str = "Prefabs/map/Seaside_01";
                  p.m_time = 0.5f;
              }),
         false, 0.6f},
        {"excuteAnimation 0", step(kro::ActionCinema_Type_excuteAnimation, -1), true, 0},
        {"standby", step(kro::ActionCinema_Type_standby, -1, [](auto& p) { p.m_withRole = true; }), true, 0},
        {"releasecamera", step(kro::ActionCinema_Type_releasecamera, -1), true, 0},
        {"changeWeather", step(kro::ActionCinema_Type_changeWeather, -1, [](auto& p) { p.m_intValue = 2; }), true, 0},
        {"showblacktips", step(kro::ActionCinema_Type_showblacktips, -1, [](auto& p) { p.m_str = "Later"; }), true, 0},
        {"playAudio", step(kro::ActionCinema_Type_playAudio, -1, [](auto& p) { p.m_str = "au_Click"; }), true, 0},
        {"book page without waiting",
         step(kro::ActionCinema_Type_showBookStyleMessage, -1, [](auto& p) { p.m_str = "Page"; }), true, 0},
        {"changeRolePos without waiting",
         step(kro::ActionCinema_Type_changeRolePos, -1,
              [](auto& p) {
                  p.m_targetPosistion = {2, 1};
                  p.m_rotate = 90;
              }),
         true, 0},
        {"changeRolePos with its caption",
         step(kro::ActionCinema_Type_changeRolePos, -1,
              [](auto& p) {
                  p.m_needWaite = true;
                  p.m_str = "Morning";
                  p.m_time = 0.5f;
              }),
         false, 1.2f},
        {"move the player, waiting",
         step(kro::ActionCinema_Type_move, -1,
              [](auto& p) {
                  p.m_withRole = true;
                  p.m_needWaite = true;
                  p.m_targetPosistion = {-7, 0};
                  p.m_time = 0.5f;
              }),
         false, 0.7f},
    };
    // A finished scene's uuid is kept as spent in the map's state, so each row takes a new one.
    // With a shared uuid the rows after the first would meet a disabled trigger.
    int32_t uuid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count runs on across the rows, so each row looks at the difference from here.
        const int before = finished;
        enter(scene({c.step}, uuid++));
        EXPECT_EQ(finished - before, c.atOnce ? 1 : 0);
        if (!c.atOnce) {
            EXPECT_TRUE(playing());
            // A step that holds the scene also holds the input. After its end the count must be
            // back to 0, or the next row would start with the player locked.
            EXPECT_GT(blocks(), 0);
            seconds(c.waits);
            EXPECT_EQ(finished - before, 1);
        }
        EXPECT_FALSE(playing());
        EXPECT_EQ(blocks(), 0);
        seconds(1.5f);  // captions and pages settle
        // A page shown without waiting outlives its scene, so it is closed here before the next
        // row opens anything.
        kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialog_bookstyleMessage, true);
    }
    // This depends on the row that moves the player being the last one: the changeRolePos rows
    // before it also set a position.
    EXPECT_NEAR(player->transform().position().x, -7, 0.05);  // the last move
}

// Five steps that complete at once are chained 0 to 4, so a single enter() runs them all and the
// effects can be read together. The order counts: the player is put at (0, 0) with rotation 0
// before the lookat step turns him.
TEST_F(ActionCinemaTest, StepsActOnTheGame) {
    auto* mark = eng.createObject("mark", &control->mapScript()->gameObject());
    // The place to look at is off both axes, so a swapped or negated coordinate would give another
    // angle.
    mark->transform().setPosition({3, 3, 0});
    auto* other = eng.createObject("other", &control->mapScript()->gameObject());
    enter(scene({
        step(kro::ActionCinema_Type_OpenMap, 1, [](auto& p) { p.m_str = "Prefabs/map/SafeRoom"; }),
        step(kro::ActionCinema_Type_DisActiveGameObjects, 2,
             [&](auto& p) { p.m_gameobjects = {engine::Ref<engine::GameObject>(other)}; }),
        step(kro::ActionCinema_Type_changeRolePos, 3,
             [](auto& p) {
                 p.m_targetPosistion = {0, 0};
                 p.m_rotate = 0;
             }),
        step(kro::ActionCinema_Type_lookat, 4,
             [&](auto& p) {
                 p.m_withRole = true;
                 p.m_gameobjects = {engine::Ref<engine::GameObject>(mark)};
             }),
        step(kro::ActionCinema_Type_addGameObject, -1,
             [](auto& p) {
                 // The templates and their places are parallel lists, one place for each template.
                 // The check at the end of these tests reports lists of different lengths.
                 p.m_prefabs = {engine::TemplateRef("Prefabs/taskTipInMap")};
                 p.m_posistion = {{4, -2}};
             }),
    }));
    // No frame has run since enter(), so this shows that the whole chain completed in one call.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(PlayerData::m_lastUnLockMap, "Prefabs/map/SafeRoom");
    EXPECT_FALSE(other->activeSelf());
    // The turn is read a little later, as the scene does not wait for it.
    seconds(0.2f);
    EXPECT_NEAR(player->transform().rotation(), -45, 0.5);  // (3, 3) from (0, 0): 45° less 90
    EXPECT_TRUE(control->mapScript()->gameObject().find("taskTipInMap(Clone)"));
}

// The text holds a backslash followed by the letter n, as scene data spells a line break, and the
// page must show a real one.
TEST_F(ActionCinemaTest, ABookPageThatWaitsCompletesOnItsButton) {
    enter(scene({step(kro::ActionCinema_Type_showBookStyleMessage, -1, [](auto& p) {
        p.m_needWaite = true;
        p.m_str = "Day one\\nThe sea";
    })}));
    // Gives the page time to be built before its parts are looked up.
    frames(2);
    engine::GameObject* page = root("UI_BookStyleMessage");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->find("Canvas/Page/Text")->getComponent<engine::ui::Text>()->text(), "Day one\nThe sea");
    EXPECT_TRUE(playing());
    page->find("Canvas/Page/btnexit")->getComponent<engine::ui::Button>()->onClick().invoke();
    // The click ends the scene before it returns. The page itself is gone one frame later.
    EXPECT_EQ(finished, 1);
    frames(1);
    EXPECT_FALSE(root("UI_BookStyleMessage"));
}

// A talk cinema's frame and message positions lead to the steps that listen for them.
TEST_F(ActionCinemaTest, TalkCinemaListenersBranchTheScene) {
    // Makes a step that listens to cinema 40, at a frame and a line of it. A line of -1 listens to
    // the frame itself, and -1 for both listens to the end of the cinema. The 5 s delay keeps the
    // scene on the step once it is reached.
    auto listening = [](int32_t fid, int32_t line, int32_t next) {
        ActionCinemaData d = step(kro::ActionCinema_Type_delayToNext, next, [](auto& p) { p.m_time = 5; });
        d.m_triggerInCinemaIdx = 40;
        d.m_triggerInCinemaFrameIdx = fid;
        d.m_triggerInCinemaTalkIdx = line;
        return d;
    };
    // No step leads to another by index, so steps 1 to 3 can be reached through the signals alone.
    enter(scene({step(kro::ActionCinema_Type_delayToNext, -1, [](auto& p) { p.m_time = 5; }), listening(2, -1, -1),
                 listening(3, 1, -1), listening(-1, -1, -1)}));
    // The signals are sent straight to the manager, so no talk dialog has to be open.
    auto& m = ActionCinemaManager::Instance();
    m.CinemaFrameChoose(40, 9);  // nobody listens
    EXPECT_EQ(at(), 0);
    m.CinemaFrameChoose(40, 2);
    EXPECT_EQ(at(), 1);
    m.CinemaTalk(40, 3, 1);
    EXPECT_EQ(at(), 2);
    m.CinemaEnd(40);
    EXPECT_EQ(at(), 3);
    // The four delays started within the same moment, so all of them have run out by now. Were the
    // ones left behind still obeyed, the scene could end more than once or before its last step.
    seconds(5.1f);
    EXPECT_EQ(finished, 1);  // the countdowns of the steps left behind drove nothing
}

TEST_F(ActionCinemaTest, ASecondTriggerWaitsAndALateCountdownDrivesNothing) {
    // The lengths differ on purpose: had the second scene replaced the first, nothing would have
    // finished after 1.1 s.
    ActionCinema* first = scene({step(kro::ActionCinema_Type_delayToNext, -1, [](auto& p) { p.m_time = 1; })}, 1);
    ActionCinema* second = scene({step(kro::ActionCinema_Type_delayToNext, -1, [](auto& p) { p.m_time = 3; })}, 2);
    enter(first);
    enter(second);
    EXPECT_EQ(ActionCinemaManager::getCurrentActiveActionCinema(), first);
    // One block, not two: the refused trigger added none of its own, so ending the first scene is
    // enough to free the input.
    EXPECT_EQ(blocks(), 1);
    seconds(1.1f);
    EXPECT_EQ(finished, 1);
    // The second scene has not started by itself after the first, as its 3 s delay would be
    // holding the input now.
    EXPECT_EQ(blocks(), 0);
}

// A toMap step completes before the map changes; the scene's trigger goes with its map and a waiting
// step after it ends the scene rather than hold the input.
TEST_F(ActionCinemaTest, AMapChangeCutsTheSceneOff) {
    enter(scene({step(kro::ActionCinema_Type_toMap, 1, [](auto& p) { p.m_str = "Prefabs/map/CaveOutSide"; }),
                 step(kro::ActionCinema_Type_delayToNext, -1, [](auto& p) { p.m_time = 30; })}));
    // The step index moves on within enter(), while the old map is still there, so the scene is
    // already waiting on its 30 s delay when the trigger is destroyed with its map.
    EXPECT_EQ(at(), 1);
    // Long enough for the map to change but far short of the 30 s, so the end counted below comes
    // from the cut and not from the delay.
    seconds(3.5f);
    EXPECT_NE(control->mapScript()->gameObject().name().find("CaveOutSide"), std::string::npos);
    EXPECT_FALSE(playing());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(blocks(), 0);
}

TEST_F(ActionCinemaTest, ABadSceneIsRefusedWithItsPlace) {
    // Three faults in two steps: step 0 looks at nothing and leads to step 5, which does not
    // exist, and step 1 leads back to itself.
    ActionCinema* s = scene({step(kro::ActionCinema_Type_lookat, 5), step(kro::ActionCinema_Type_delayToNext, 1)});
    EXPECT_TRUE(s->refused());
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"/scene7 is refused", "step 0 (lookat)", "no first object"}));
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"step 0 (lookat)", "next step 5"}));
    EXPECT_TRUE(cap.has(engine::log::Level::error, {"steps 1 → 1 repeat for ever"}));
    // A refused scene ignores its trigger, so it can neither start nor leave the input blocked.
    enter(s);
    EXPECT_FALSE(playing());
    EXPECT_EQ(blocks(), 0);
}

// The check works on a plain list of steps and needs no game, hence TEST without the fixture. Each
// of the three steps ends its scene properly, so its one fault is the single problem it adds.
TEST(ActionCinemaCheckTest, ParallelListsAndWaitsThatCannotComplete) {
    // It waits for a movement, yet m_withRole is not set and no object is given, so there is
    // nothing whose arrival could complete it.
    const auto moveWaiting = step(kro::ActionCinema_Type_move, -1, [](auto& p) { p.m_needWaite = true; });
    const auto addTwo = step(kro::ActionCinema_Type_addGameObject, -1, [](auto& p) {
        p.m_prefabs = {engine::TemplateRef("Prefabs/taskTipInMap"), engine::TemplateRef("Prefabs/taskTipInMap")};
        p.m_posistion = {{0, 0}};
    });
    const auto noSound = step(kro::ActionCinema_Type_playAudio, -1);
    auto problems = ActionCinemaCheck::problems({moveWaiting, addTwo, noSound});
    // Stops here on a wrong count, because the lines below index the list. The problems come in
    // the order of the steps.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("moves neither the player nor an object"), std::string::npos);
    EXPECT_NE(problems[1].find("2 templates but 1 places"), std::string::npos);
    EXPECT_NE(problems[2].find("names no sound"), std::string::npos);
}

}  // namespace
