// The save-slot dialog on its real template: slot headers, the three modes, the overwrite prompt, one
// start at a time, and saving into a slot by copying the current slot's files.
#include <gtest/gtest.h>

#include "views/front/FrontViewTest.h"
#include "views/front/SaveView.h"
#include "world/GameControl.h"

using kro::Global;

namespace {

class SaveViewTest : public testing_support::FrontViewTest {
protected:
    GameControl* control = nullptr;

    SaveViewTest() {
        control = eng.createObject("GameControl")->addComponent<GameControl>();
        makeManager(false);
    }

    SaveView* open(std::optional<int32_t> mode) {
        std::shared_ptr<kro::UI::uiParam> p;
        if (mode) {
            p = std::make_shared<kro::UI::uiParam>();
            p->PutObjectValue("m_funtype", *mode);
        }
        auto* v = dynamic_cast<SaveView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_save, p));
        frames(1);
        return v;
    }
    engine::GameObject* slotButton(SaveView* v, int i) {
        return &v->m_buttons.at(static_cast<size_t>(i))->gameObject();
    }
    // The controller's start-up chain runs once a game has started; a second start is refused by the
    // dialog before it reaches the controller.
    int gameStarts() const {
        if (control->gameState() == Game_State_none) return 0;
        return cap.has(engine::log::Level::warning, {"already starting"}) ? 2 : 1;
    }
    bool refusedSecondStart() const { return cap.has(engine::log::Level::error, {"正在加载"}); }
};

TEST_F(SaveViewTest, HeadersShowTimeAndDayOrTheEmptyCaption) {
    writeSave(1, "2026-01-02 10:00:00", 12);
    writeSave(2, "2026-01-03 08:30:00", std::nullopt);  // made before the cave exit was open
    SaveView* v = open(std::nullopt);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_funtype, SaveView::functionType_save);
    engine::GameObject* empty = slotButton(v, 0);
    EXPECT_TRUE(empty->find("Text")->activeSelf());
    for (const char* c : {"headIcon", "lastTime", "GameTime"}) EXPECT_FALSE(empty->find(c)->activeSelf()) << c;
    engine::GameObject* used = slotButton(v, 1);
    EXPECT_FALSE(used->find("Text")->activeSelf());
    EXPECT_TRUE(used->find("headIcon")->activeSelf());
    EXPECT_EQ(textOf(used->find("lastTime")), "2026-01-02 10:00:00");
    EXPECT_EQ(textOf(used->find("GameTime")), "Survive Days:12");
    EXPECT_EQ(textOf(slotButton(v, 2)->find("GameTime")), "Survive Days: 1");
}

TEST_F(SaveViewTest, DayTextsByLanguage) {
    struct Case {
        kro::res_Location lang;
        int32_t day;
        bool onlyTime;
        const char* text;
    } cases[] = {
        {kro::res_Location_en, 7, false, "Survive Days:7"}, {kro::res_Location_en, 7, true, "Survive Days: 1"},
        {kro::res_Location_ch, 30, false, "生存天数:30"},   {kro::res_Location_cht, 30, false, "生存天数:30"},
        {kro::res_Location_ch, 30, true, "生存天数: 1"},    {kro::res_Location_none, 2, false, "Survive Days:2"}};
    for (const auto& c : cases) {
        Global::m_curLanguage = c.lang;
        EXPECT_EQ(SaveView::dayText(c.day, c.onlyTime), c.text) << c.lang;
    }
}

TEST_F(SaveViewTest, NewGameInAnEmptySlotStartsOnceWithAFreshStateAndTheOpeningClock) {
    writeFile(slot(2) + "map1.dat", "stale");  // left by an older game; no player save
    SaveView* v = open(SaveView::functionType_newGame);
    ASSERT_EQ(v->m_funtype, SaveView::functionType_newGame);
    PlayerData::Gold(999);
    engine::ui::Button* button = v->m_buttons[2].get();
    button->onClick().invoke();
    button->onClick().invoke();  // the second tap of the same frame, before the dialog goes
    EXPECT_EQ(Global::mCurSavePath, slot(2));
    EXPECT_EQ(timeStarts, 1);
    EXPECT_TRUE(refusedSecondStart());
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), TimeUnit::kNewGameTime);
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::getCurHp(), 300);
    EXPECT_FALSE(exists(slot(2) + "map1.dat"));
    // The opening cinematic replaces every view; the game itself starts at its end.
    frames(1);
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->name(), "StartCinemaView(Clone)");
    EXPECT_EQ(gameStarts(), 0);
}

TEST_F(SaveViewTest, NewGameOnAUsedSlotAsksFirstAndChangesNothingUntilConfirmed) {
    writeSave(0, "2026-01-02 10:00:00", 5);
    writeFile(slot(0) + "map1.dat", "map");
    writeFile(slot(0) + "sub/keep.dat", "kept");
    SaveView* v = open(SaveView::functionType_newGame);
    tap(slotButton(v, 0));
    EXPECT_TRUE(v->m_saveTip->activeSelf());
    EXPECT_EQ(v->currIndex, 0);
    EXPECT_EQ(Global::mCurSavePath, slot(0));
    EXPECT_EQ(timeStarts, 0);
    v->keyExitSaveTip();
    EXPECT_FALSE(v->m_saveTip->activeSelf());
    EXPECT_TRUE(exists(slot(0) + "gamedata.assets"));
    EXPECT_TRUE(exists(slot(0) + "map1.dat"));

    tap(slotButton(v, 0));
    v->keyNewGame();
    v->keyNewGame();
    EXPECT_EQ(timeStarts, 1);
    EXPECT_TRUE(refusedSecondStart());
    EXPECT_FALSE(exists(slot(0) + "map1.dat"));
    EXPECT_TRUE(exists(slot(0) + "sub/keep.dat"));  // sub-folders stay
}

TEST_F(SaveViewTest, ASaveGoneSinceTheHeaderReadStartsWithoutAPrompt) {
    writeSave(1, "t", 3);
    SaveView* v = open(SaveView::functionType_newGame);
    std::filesystem::remove(slot(1) + "gamedata.assets");
    tap(slotButton(v, 1));
    EXPECT_FALSE(v->m_saveTip->activeSelf());
    EXPECT_EQ(timeStarts, 1);
    EXPECT_EQ(Global::mCurSavePath, slot(1));
}

TEST_F(SaveViewTest, LoadStartsTheGameOnceAndAnEmptySlotBecomesANewGame) {
    writeSave(1, "t", std::nullopt);  // a save holding only its time loads as a new game
    SaveView* v = open(SaveView::functionType_load);
    tap(slotButton(v, 1));
    tap(slotButton(v, 1));
    EXPECT_EQ(Global::mCurSavePath, slot(1));
    EXPECT_EQ(gameStarts(), 1);
    EXPECT_TRUE(refusedSecondStart());
    EXPECT_EQ(v->m_funtype, SaveView::functionType_load);
    tap(slotButton(v, 0));  // still refused: the load runs
    EXPECT_EQ(Global::mCurSavePath, slot(1));
    v->keyExit();
    frames(1);
    EXPECT_EQ(top(), nullptr);
}

TEST_F(SaveViewTest, LoadingAnEmptySlotStartsANewGameThere) {
    SaveView* v = open(SaveView::functionType_load);
    tap(slotButton(v, 0));
    EXPECT_EQ(v->m_funtype, SaveView::functionType_newGame);
    EXPECT_EQ(Global::mCurSavePath, slot(0));
    EXPECT_EQ(gameStarts(), 0);  // the opening cinematic comes first
}

TEST_F(SaveViewTest, SavingIntoAnotherSlotReplacesItsFilesWithTheCurrentSlots) {
    Global::mCurSavePath = slot(0);
    writeSave(0, "2026-02-01 09:00:00", 4);
    writeFile(slot(0) + "map1.dat", "map of slot 0");
    writeFile(slot(1) + "old.dat", "an older game");
    writeFile(slot(1) + "sub/keep.dat", "kept");
    SaveView* v = open(SaveView::functionType_save);
    tap(slotButton(v, 1));
    EXPECT_EQ(Global::mCurSavePath, slot(1));
    EXPECT_EQ(kro::FileUtils::GetTxtFileContent(slot(1) + "map1.dat").value_or(""), "map of slot 0");
    EXPECT_TRUE(exists(slot(1) + "gamedata.assets"));
    EXPECT_FALSE(exists(slot(1) + "old.dat"));
    EXPECT_TRUE(exists(slot(1) + "sub/keep.dat"));
    EXPECT_TRUE(exists(slot(0) + "map1.dat"));
    // The headers are read again at once and the dialog stays open.
    EXPECT_FALSE(slotButton(v, 1)->find("Text")->activeSelf());
    EXPECT_NE(textOf(slotButton(v, 1)->find("lastTime")), "");
    EXPECT_EQ(top(), &v->gameObject());

    writeFile(slot(1) + "extra.dat", "only here");
    tap(slotButton(v, 1));  // the current slot: nothing is copied or deleted
    EXPECT_TRUE(exists(slot(1) + "extra.dat"));
    EXPECT_EQ(timeStarts, 0);
}

TEST_F(SaveViewTest, OnlySlotFoldersAreCopiedFrom) {
    Global::mCurSavePath = Global::mWritePath;  // the data folder itself is no slot
    writeFile(Global::mWritePath + "stray.dat", "not a slot file");
    SaveView* v = open(SaveView::functionType_save);
    tap(slotButton(v, 2));
    EXPECT_FALSE(exists(slot(2) + "stray.dat"));
    EXPECT_TRUE(exists(Global::mWritePath + "stray.dat"));
    EXPECT_EQ(Global::mCurSavePath, slot(2));
    std::filesystem::remove(Global::mWritePath + "stray.dat");
}

}  // namespace
