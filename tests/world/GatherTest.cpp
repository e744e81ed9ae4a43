// Gathering at the spots of a map: the current spot and its queue, the tool check (also of an instant
// spot), the timed gather and its cancelling, the goods into the bag, the storehouse or the pick-up
// dialog, what is left at a spot (kept in the map state), the spots' respawn and the spot groups.
#include "world/GatherTest.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/scene/Ref.h"
#include "support/PlayLayer.h"
#include "views/trade/CollectView.h"
#include "world/collectPawn.h"

namespace {

using testing_support::GatherTest;

class Gathering : public GatherTest {
protected:
    // Gives null when no view is open, when the top view is another one, or when it is already
    // being destroyed, so a closed dialog is not taken for an open one.
    CollectView* pickUp() const {
        engine::GameObject* top = kro::UI::UIManager::GetCurrViewObj();
        return top && !top->isDestroying() ? top->getComponent<CollectView>() : nullptr;
    }
    // The pick-up dialog closes with what the player left in it.
    void closePickUp(const std::map<int32_t, int32_t>& left) {
        // A failed check leaves only this helper, not the test that called it.
        CollectView* v = pickUp();
        ASSERT_TRUE(v);
        v->m_pickedItem = left;
        // The exit takes the map set above as what was not picked up; the frames let the dialog
        // close and the spot take the result.
        v->keyExit();
        frames(2);
    }
};

TEST_F(Gathering, TheLaterSpotIsCurrentAndLeavingItHandsTheButtonToTheEarlierOne) {
    // The spots lie half a unit to each side of the player at 0, so he stands in reach of both.
    auto* a = spot("a", 0.5f, {wood}, {1});
    auto* b = spot("b", -0.5f, {wood}, {1});
    // The button is offered whichever spot is current, since a needed tool is checked on the press
    // and not on the approach.
    b->m_needGoods = {axe};
    frames(3);
    // Which of the two is entered last is not fixed, so the test accepts either and works from the
    // result.
    ASSERT_TRUE(map->CurActiveCollectArea() == a || map->CurActiveCollectArea() == b);
    // The list holds the waiting spots without the current one: two in reach make one entry.
    ASSERT_EQ(map->m_curCollectList.size(), 1u);
    CollectArea* later = map->CurActiveCollectArea();
    CollectArea* earlier = map->m_curCollectList.front().get();
    EXPECT_TRUE(buttonShown());
    // If the later spot is at -0.5, walking to 1.4 puts it 1.9 away and the other, at 0.5, only
    // 0.9. The other case is the mirror image.
    walkTo(later->gameObject().transform().position().x < 0 ? 1.4f : -1.4f);  // out of the later one's reach
    EXPECT_EQ(map->CurActiveCollectArea(), earlier);
    EXPECT_TRUE(map->m_curCollectList.empty());
    EXPECT_TRUE(buttonShown());
}

TEST_F(Gathering, ASpotNeedingAnAxeRefusesAnotherWeaponEvenWhenItIsInstant) {
    // The second round has no wait at all, so the goods would come within the press if the tool
    // were checked only for the timed gather.
    for (float seconds : {2.f, 0.f}) {
        auto* s = spot("tree", 0, {wood}, {2});
        s->m_needGoods = {axe};
        s->m_collectNeedTime = seconds;
        arm(0, bow);
        PlayerData::setCurUsedWeaponPosIdx(0);
        frames(3);
        ASSERT_EQ(map->CurActiveCollectArea(), s);
        control->CollectBtnSelected();
        EXPECT_EQ(toasts().back(), "need an axe");
        EXPECT_FALSE(barShown());
        EXPECT_EQ(inBag(wood), 0) << seconds;
        // The spot is removed and the player walks away and back, so that the next round starts
        // without a current spot and with a fresh approach.
        eng.destroy(&s->gameObject());
        walkTo(5);
        walkTo(0);
    }
}

TEST_F(Gathering, WithTheAxeTheBarRunsItsTimeAndOneKindThatFitsGoesIntoTheBag) {
    auto* s = spot("tree", 0, {wood}, {2});
    s->m_needGoods = {axe};
    s->m_collectNeedTime = 2;
    // With a delay the spot is hidden after collecting and stays in the scene, so its state can
    // still be read below. Without one it would be removed.
    s->m_flushDelta = 600;
    arm(1, axe);
    PlayerData::setCurUsedWeaponPosIdx(1);
    frames(3);
    control->CollectBtnSelected();
    EXPECT_TRUE(barShown());
    EXPECT_TRUE(control->gathering().isCollecting());
    EXPECT_FALSE(buttonShown());
    // 1.9 s and then 2.1 s lie on either side of the 2 s gather.
    seconds(1.9f);
    EXPECT_EQ(inBag(wood), 0);
    seconds(0.2f);
    EXPECT_EQ(inBag(wood), 2);
    EXPECT_EQ(toasts().back(), "goods 900 x2");
    EXPECT_TRUE(s->m_runTimeData->m_isCollected);
    EXPECT_FALSE(s->m_Render->activeSelf());
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(map->CurActiveCollectArea(), nullptr);
}

TEST_F(Gathering, ATouchedStickBreaksTheGatherOffAndOffersTheSpotAgain) {
    auto* s = spot("bush", 0, {wood}, {1});
    s->m_collectNeedTime = 2;
    frames(3);
    control->CollectBtnSelected();
    seconds(1);
    // Stands for a touch on a stick, halfway through the bar.
    control->onSticksActive();
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(control->gathering().isCollecting());
    EXPECT_TRUE(buttonShown());
    // 3 s since the press in all, so a bar that was merely hidden would have finished by now.
    seconds(2);
    EXPECT_EQ(inBag(wood), 0) << "the bar's callback never runs";
}

TEST_F(Gathering, AtHomeTheGoodsGoToTheStorehouseAndTheMapStateIsWrittenAtOnce) {
    control->setCurMap("CaveOut");
    map->m_savedFileName = "CaveOut.dat";
    PlayerData::m_bagData.Slots(0);  // a full bag loses nothing at home
    // No collect time is set, so the goods come within the press. At home even two kinds skip the
    // dialog. The id is the key under which the spot's state is looked up in the file.
    spot("ore", 0, {wood, fish}, {3, 1})->m_uuid = 40;
    frames(3);
    control->CollectBtnSelected();
    EXPECT_EQ(inStore(wood), 3);
    EXPECT_EQ(inStore(fish), 1);
    EXPECT_EQ(toasts().back(), "goods 900 x3,goods 901 x1");
    // The test does not save anything itself: the file can hold the spot only because collecting
    // wrote it.
    auto saved = MapData::loadFromFile(kro::Global::mCurSavePath + "CaveOut.dat");
    ASSERT_TRUE(saved->getCollectDataByUUid(40));
    EXPECT_TRUE(saved->getCollectDataByUUid(40)->m_isCollected);
}

TEST_F(Gathering, AwayTwoKindsOrBeforeTheLessonGoThroughThePickUpDialog) {
    for (bool lessonDone : {true, false}) {
        // The first round has two kinds with the lesson done. The second has one kind that would
        // fit the bag, and opens the dialog only because the lesson is not done.
        if (!lessonDone) PlayerData::m_teachedValue.clear();
        auto* s = spot("ore", 0, lessonDone ? std::vector{wood, fish} : std::vector{wood}, {3, 1});
        frames(3);
        control->CollectBtnSelected();
        ASSERT_TRUE(pickUp()) << lessonDone;
        EXPECT_EQ(pickUp()->m_pickedItem.at(wood), 3);
        EXPECT_EQ(inBag(wood), 0);
        // Opening the dialog takes nothing and does not use up the spot; that is settled when it
        // closes.
        EXPECT_FALSE(s->m_runTimeData->m_isCollected);
        closePickUp({{wood, 3}});
        eng.destroy(&s->gameObject());
        walkTo(5);
        walkTo(0);
    }
}

TEST_F(Gathering, WhatIsLeftInThePickUpDialogStaysAtTheSpotAlsoAfterAReload) {
    auto* s = spot("ore", 0, {wood, fish}, {3, 1});
    s->m_uuid = 41;
    s->m_flushDelta = 600;
    frames(3);
    control->CollectBtnSelected();
    ASSERT_TRUE(pickUp());
    pickUp()->PickItem(fish, 1);
    // Closes with what the dialog itself still holds, which after the fish was picked is the wood
    // alone.
    closePickUp(pickUp()->m_pickedItem);
    EXPECT_EQ(inBag(fish), 1);
    // The spot's own lists shrink to the rest, and it stays open for another visit.
    EXPECT_EQ(s->m_collectMaterialIdx, std::vector{wood});
    EXPECT_EQ(s->m_collectMaterialNum, std::vector{3});
    EXPECT_FALSE(s->m_runTimeData->m_isCollected);
    EXPECT_TRUE(buttonShown());

    // The map state goes through its file and a new spot of the same identity takes it.
    ASSERT_TRUE(map->saveDataToFile());
    map->m_mapData = MapData::loadFromFile(kro::Global::mCurSavePath + "CaveOutSide.dat");
    eng.destroy(&s->gameObject());
    // The new spot is built while the player is away and gets its id before a frame runs, so it
    // finds the saved rest under that id before he enters it.
    walkTo(5);
    auto* again = spot("ore", 0, {wood, fish}, {3, 1});
    again->m_uuid = 41;
    walkTo(0);
    EXPECT_EQ(again->m_collectMaterialIdx, std::vector{wood}) << "the full yield does not come back";
    control->CollectBtnSelected();  // one kind that fits: straight into the bag
    EXPECT_EQ(inBag(wood), 3);
    EXPECT_TRUE(again->m_runTimeData->m_isCollected);
    // Taking the rest also removes its record from the map state.
    EXPECT_EQ(map->m_mapData->getLeftover(41), nullptr);
}

TEST_F(Gathering, ASpotComesBackAfterItsDelayButOffersItselfOnlyOnTheNextApproach) {
    auto* s = spot("bush", 0, {wood}, {1});
    s->m_uuid = 42;
    s->m_flushDelta = 600;
    frames(3);
    control->CollectBtnSelected();
    ASSERT_TRUE(s->m_runTimeData->m_isCollected);
    // The clock is not waited for; the time of collecting is moved back instead. 599 s is one
    // short of the 600 s delay, and 600.5 s is just past it.
    s->m_runTimeData->m_lastCollectedTime = MapScript::utcNow() - 599;
    frames(2);
    EXPECT_FALSE(s->m_Render->activeSelf());
    s->m_runTimeData->m_lastCollectedTime = MapScript::utcNow() - 600.5;
    frames(2);
    EXPECT_TRUE(s->m_Render->activeSelf());
    EXPECT_EQ(map->CurActiveCollectArea(), nullptr) << "the player stood inside: no enter event";
    walkTo(3);
    walkTo(0);
    EXPECT_EQ(map->CurActiveCollectArea(), s);
}

TEST_F(Gathering, ASpotWithoutDelayIsGoneOnceCollectedAndOnEveryLaterLoad) {
    auto* s = spot("corpse", 0, {wood}, {1});
    s->m_uuid = 43;
    // Taken before the press, because the spot's object may be gone afterwards and the plain
    // pointer must not be used then.
    const engine::Ref<engine::GameObject> collected(&s->gameObject());
    frames(3);
    control->CollectBtnSelected();
    frames(1);
    EXPECT_TRUE(!collected || collected->isDestroying()) << "the spot goes once collected";
    // A new spot with the same id stands for a later load: it finds itself collected in the map
    // state and removes itself.
    spot("corpse", 0, {wood}, {1})->m_uuid = 43;
    frames(2);
    int left = 0;
    // Removed spots can still hang under the map for a while, so those being destroyed are not
    // counted.
    for (const auto& c : mapObject->children())
        if (c->getComponent<CollectArea>() && !c->isDestroying()) ++left;
    EXPECT_EQ(left, 0);
}

TEST_F(Gathering, WithACollectingAnimationTheSpotIsCollectedWhenItsFinishingAnimationEnds) {
    auto* s = spot("boar", 0, {wood}, {1});
    // The skeleton hangs under the render, so hiding the render hides it too.
    auto* skin = eng.createObject("skin", s->m_Render.get())->addComponent<engine::WorldSkeleton>();
    skin->setSkeletonData(engine::SkeletonData::load(eng.resources(), "anim/boar"));
    s->m_collectedAnim = "walk";
    s->m_finishCollectAnim = "attack";  // 1 s
    s->m_flushDelta = 600;
    frames(3);
    control->CollectBtnSelected();
    // The goods arrive with the press; only the spot's own state waits for the animation.
    EXPECT_EQ(inBag(wood), 1);
    EXPECT_FALSE(s->m_runTimeData->m_isCollected) << "not before the finishing animation ends";
    seconds(1.1f);
    EXPECT_TRUE(s->m_runTimeData->m_isCollected);
    EXPECT_FALSE(s->m_Render->activeSelf());
}

TEST_F(Gathering, TheLessonsInputBlockEndsOnEveryExitOfTheCollectButton) {
    auto* rodSpot = spot("pond", 0, {fish}, {1});
    rodSpot->m_canFish = true;
    rodSpot->m_needGoods = {rod};
    frames(3);
    view->teachOpenBag();           // a lesson open over the HUD
    // This exit is an early one. If it left the lesson up, the player would be stuck with his
    // input blocked.
    control->CollectBtnSelected();  // no rod in hand: the tool check fails
    EXPECT_TRUE(view->getInputEnable());
    EXPECT_FALSE(view->hasTeachPanel());
}

// A group of five spots showing two, refreshed an hour after the first spot was taken from it full.
class SpotGroup : public GatherTest {
protected:
    engine::GameObject* groupObject = nullptr;
    std::vector<CollectArea*> spots;

    // Stands for a load of the map: the group and its spots are built anew with the same ids,
    // while the map's state stays. What a second load shows therefore comes from that state.
    void load() {
        if (groupObject) eng.destroy(groupObject);
        spots.clear();
        groupObject = eng.createObject("group", mapObject);
        // Far from the player at 0, so that none of the spots becomes current by itself.
        groupObject->transform().setPosition({20, 0, 0});
        for (int i = 0; i < 5; ++i) {
            spots.push_back(spot("s" + std::to_string(i), 20, {wood}, {1}, groupObject));
            spots.back()->m_uuid = 50 + i;
            spots.back()->m_flushDelta = 3600;
        }
        auto* g = groupObject->addComponent<collectPawn>();
        // The group's settings are all in place before the frames below, in which it makes its
        // draw.
        g->m_mapLogic.reset(map);
        g->m_uuid = 60;
        g->m_flushDelta = 3600;
        g->m_maxNum = 2;
        frames(3);
    }
    std::vector<CollectArea*> shown() const {
        std::vector<CollectArea*> out;
        for (auto* s : spots)
            if (s->m_Render->activeSelf()) out.push_back(s);
        return out;
    }
    // Collects the spot directly, without the walk or the button.
    void take(CollectArea* s) {
        map->CurActiveCollectArea(s);
        map->CollectedCurCollectArea();
    }
};

TEST_F(SpotGroup, ShowsTwoAtRandomKeepsTheRestUntilTheDelayThenDrawsANewPair) {
    load();
    ASSERT_EQ(shown().size(), 2u);
    int collected = 0;
    for (auto* s : spots) collected += s->m_runTimeData->m_isCollected ? 1 : 0;
    // The spots that were not drawn carry the same flag as collected ones: 5 - 2 = 3.
    EXPECT_EQ(collected, 3);
    const int32_t kept = shown()[1]->m_uuid;  // the spots are built anew by each load
    take(shown()[0]);
    // Taking one spot does not bring in another. The three undrawn and the taken one stay hidden,
    // which leaves one.
    load();
    ASSERT_EQ(shown().size(), 1u) << "before the delay only the one left shows";
    EXPECT_EQ(shown()[0]->m_uuid, kept);
    take(shown()[0]);
    load();
    EXPECT_TRUE(shown().empty());
    // The group's own time is moved back by 3601 s, just past its 3600 s, so the next load draws
    // again.
    map->findCollectDataByUUID(60)->m_lastCollectedTime -= 3601;
    load();
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(SpotGroup, AFullGroupIsNotRefreshedEvenAfterItsDelay) {
    load();
    // The ids are compared, since each load replaces the spot objects.
    std::vector<int32_t> before;
    for (auto* s : shown()) before.push_back(s->m_uuid);
    // Twice the delay has passed, but nothing was taken, so the group is still full and the same
    // pair shows.
    map->findCollectDataByUUID(60)->m_lastCollectedTime -= 7200;
    load();
    std::vector<int32_t> after;
    for (auto* s : shown()) after.push_back(s->m_uuid);
    EXPECT_EQ(after, before);
}

TEST_F(SpotGroup, SavedCountsAboveItsSpotsNeverHangTheRefresh) {
    // The record is made before the group, which then goes by its saved 9 and not by the 2 it is
    // set up with. Only five spots exist, so the draw has to stop when they run out, with all five
    // shown.
    auto record = map->createCollectData();
    record->m_uuid = 60;
    record->m_maxNum = 9;  // a damaged state: more than the group has
    record->m_curNum = 0;
    load();
    EXPECT_EQ(shown().size(), 5u);
}

}  // namespace
