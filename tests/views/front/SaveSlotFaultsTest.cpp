// The save-slot dialog when saves go wrong: damaged and unreadable slots, the previous good save standing
// in for a damaged one, saving into another slot on a full disk or cut off half way, and the overwrite
// prompt keeping its hands off the slots behind it.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "data/GameLoader.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "state/PlayerSaveFile.h"
#include "state/SaveMessages.h"
#include "views/front/FrontViewTest.h"
#include "views/front/SaveView.h"
#include "world/GameControl.h"

using kro::Global;
using kro::Common::GameData;

namespace {

using Bytes = std::vector<uint8_t>;

// Files may grow to `bytes` at most while it lives, as on a disk that is nearly full.
class DiskSpace {
public:
    explicit DiskSpace(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskSpace() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

// While it lives, this thread's file accesses are checked as an ordinary user's, for root reads any file.
class OrdinaryUser {
public:
    OrdinaryUser() {
        if (geteuid() == 0) m_before = setfsuid(65534);
    }
    ~OrdinaryUser() {
        if (m_before) setfsuid(*m_before);
    }

private:
    std::optional<int> m_before;
};

class SaveSlotFaults : public testing_support::FrontViewTest {
protected:
    SaveSlotFaults() {
        eng.createObject("GameControl")->addComponent<GameControl>();
        makeManager(false);
        kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg", kro::res_Location_en);
    }
    ~SaveSlotFaults() override { GameData::m_msg.clear(); }

    SaveView* open(SaveView::functionType mode) {
        auto p = std::make_shared<kro::UI::uiParam>();
        p->PutObjectValue("m_funtype", static_cast<int32_t>(mode));
        auto* v = dynamic_cast<SaveView*>(UIManager::LoadDialg(kro::UI::ui_view_dialg_save, p));
        frames(1);
        return v;
    }
    static engine::GameObject& slotButton(SaveView* v, int i) {
        return v->m_buttons.at(static_cast<size_t>(i))->gameObject();
    }
    static std::string save(int i) { return slot(i) + "gamedata.assets"; }
    // A full game saved into slot i; `teammates` makes the file longer.
    static void saveFullGame(int i, int32_t gold, int teammates = 0) {
        PlayerData::init();
        PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
        PlayerData::Gold(gold);
        for (int t = 0; t < teammates; ++t)
            PlayerData::m_teammates.push_back("Prefabs/teammate/Mate" + std::to_string(t));
        Global::mCurSavePath = slot(i);
        ASSERT_TRUE(PlayerData::saveToFile());
    }
    static Bytes bytesOf(const std::string& path) { return engine::files::readBytes(path).value_or(Bytes{}); }
    // The texts of every toast over the top view.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        if (auto* top = UIManager::GetCurrViewObj())
            for (auto* t : top->getComponentsInChildren<engine::ui::Text>(true))
                if (t->gameObject().name() == "toastText") out.push_back(t->text());
        return out;
    }
    bool told(std::string_view key) const {
        const std::string text = GameData::getMsgBykeyStr(key);
        for (const auto& t : toasts())
            if (t == text) return true;
        return false;
    }
    // A tap through the event system, as a finger would give it: on whatever is topmost at the point.
    void tapAt(engine::GameObject& o) {
        auto* es = eng.system<engine::ui::EventSystem>();
        ASSERT_NE(es, nullptr);
        es->layout();
        const engine::Vec2 p = engine::ui::RectTransform::of(o).worldBounds().center();
        auto* input = eng.system<engine::Input>();
        input->pointerDown(0, p);
        frames(1);
        input->pointerUp(0, p);
        frames(1);
    }
};

TEST_F(SaveSlotFaults, DamagedSlotsShowAsDamagedAndLoadingOneExplainsWhyNothingStarts) {
    saveFullGame(0, 500);
    Bytes flipped = bytesOf(save(0));
    const std::string map = "Prefabs/map/CaveOutSide";
    auto at = std::search(flipped.begin(), flipped.end(), map.begin(), map.end());
    ASSERT_NE(at, flipped.end());
    at[12] ^= 0x20;  // "CaveOutSide" reads "CaveOutsidE"-like: the unlock is lost
    auto header = [](std::string_view time, std::optional<int32_t> day) {
        engine::BinaryWriter w;
        w.writeString(time);
        if (day) w.writeInt32(*day);
        return w.take();
    };
    const struct {
        const char* name;
        Bytes bytes;  // none: a folder in the file's place
    } cases[] = {
        {"a time longer than the file", {0x7f, 'a', 'b', 'c'}},
        {"a time that is no time", header("\x01\x02garbage", 3)},
        {"an absurd day", header("2026-01-02 10:00:00", -40)},
        {"a day past the clock", header("2026-01-02 10:00:00", 90000)},
        {"a flipped byte", flipped},
        {"a folder in the file's place", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(slot(1));
        std::filesystem::create_directories(slot(1));
        if (c.bytes.empty())
            std::filesystem::create_directories(save(1));
        else
            ASSERT_TRUE(engine::files::writeBytes(save(1), c.bytes));
        SaveView* v = open(SaveView::functionType_load);
        engine::GameObject& s = slotButton(v, 1);
        EXPECT_TRUE(s.find("Text")->activeSelf());
        EXPECT_EQ(textOf(s.find("Text")), "Damaged save");
        for (const char* hidden : {"headIcon", "lastTime", "GameTime"}) EXPECT_FALSE(s.find(hidden)->activeSelf());

        tap(&s);
        EXPECT_EQ(timeStarts, 0);
        EXPECT_TRUE(told(SaveMessages::cannotLoad));
        EXPECT_FALSE(v->isLoading);  // another slot may still be chosen
        if (!c.bytes.empty()) {
            EXPECT_EQ(bytesOf(save(1)), c.bytes);
        }
        EXPECT_TRUE(engine::files::exists(save(1)));
        v->keyExit();
        frames(1);
    }

    Global::m_curLanguage = kro::res_Location_ch;
    GameData::m_msg.clear();
    kro::Common::GameLoader::ParserMsg(GameData::m_msg, "xmlData/msg", kro::res_Location_ch);
    SaveView* v = open(SaveView::functionType_load);
    EXPECT_EQ(textOf(slotButton(v, 1).find("Text")), "存档已损坏");
}

TEST_F(SaveSlotFaults, TheSaveBeforeADamagedOneStandsInForIt) {
    saveFullGame(0, 100);
    const Bytes first = bytesOf(save(0));
    PlayerData::Gold(250);
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_EQ(bytesOf(save(0) + ".bak"), first);  // the save it replaced

    Bytes damaged = bytesOf(save(0));
    damaged[damaged.size() / 2] ^= 0x01;
    ASSERT_TRUE(engine::files::writeBytes(save(0), damaged));
    PlayerData::resetState();
    SaveView* v = open(SaveView::functionType_load);
    EXPECT_TRUE(slotButton(v, 0).find("lastTime")->activeSelf());
    tap(&slotButton(v, 0));
    EXPECT_EQ(timeStarts, 1);
    EXPECT_EQ(PlayerData::Gold(), 100);
    EXPECT_TRUE(told(SaveMessages::loadedPrevious));

    // The damaged file never becomes the previous save.
    ASSERT_TRUE(PlayerData::saveToFile());
    EXPECT_EQ(bytesOf(save(0) + ".bak"), first);
}

TEST_F(SaveSlotFaults, SavingIntoAnotherSlotOnAFullDiskLeavesEverySlotAsItWas) {
    saveFullGame(1, 7);
    ASSERT_TRUE(engine::files::writeText(slot(1) + "map1.dat", "slot one's own map"));
    saveFullGame(0, 500);
    ASSERT_TRUE(engine::files::writeText(slot(0) + "map1.dat", "slot zero's map"));
    const Bytes slotOne = bytesOf(save(1));
    for (int t = 0; t < 200; ++t) PlayerData::m_teammates.push_back("Prefabs/teammate/Mate" + std::to_string(t));

    SaveView* v = open(SaveView::functionType_save);
    {
        DiskSpace nearlyFull(2000);  // the copies fit, the grown save does not
        tap(&slotButton(v, 1));
    }
    EXPECT_EQ(bytesOf(save(1)), slotOne);
    EXPECT_EQ(kro::FileUtils::GetTxtFileContent(slot(1) + "map1.dat").value_or(""), "slot one's own map");
    EXPECT_EQ(Global::mCurSavePath, slot(0));
    EXPECT_TRUE(told(SaveMessages::saveFailed));
    for (const char* left : {"1.new", "1.old", "1.done"})
        EXPECT_FALSE(engine::files::exists(Global::mWritePath + left)) << left;

    // With room, the same save goes through.
    tap(&slotButton(v, 1));
    EXPECT_EQ(Global::mCurSavePath, slot(1));
    EXPECT_EQ(kro::FileUtils::GetTxtFileContent(slot(1) + "map1.dat").value_or(""), "slot zero's map");
    EXPECT_NE(bytesOf(save(1)), slotOne);
}

TEST_F(SaveSlotFaults, ASaveIntoASlotCutOffHalfWayIsPutRightAtTheNextStart) {
    // Killed while the new contents were being filled: the slot's own contents come back.
    ASSERT_TRUE(engine::files::writeText(Global::mWritePath + "1.old/gamedata.assets", "slot one"));
    ASSERT_TRUE(engine::files::writeText(Global::mWritePath + "1.old/sub/keep.dat", "kept"));
    std::filesystem::remove_all(slot(1));
    ASSERT_TRUE(engine::files::writeText(slot(1) + "gamedata.assets", "half made"));
    // Killed after the new contents stood: they stay, and the old folder's sub-folders join them.
    ASSERT_TRUE(engine::files::writeText(slot(2) + "gamedata.assets", "new"));
    ASSERT_TRUE(engine::files::writeText(Global::mWritePath + "2.done/gamedata.assets", "old"));
    ASSERT_TRUE(engine::files::writeText(Global::mWritePath + "2.done/sub/keep.dat", "kept"));
    // Killed while the copy was made.
    ASSERT_TRUE(engine::files::writeText(Global::mWritePath + "0.new/gamedata.assets", "copy"));

    Global::initPaths();
    EXPECT_EQ(engine::files::readText(save(1)).value_or(""), "slot one");
    EXPECT_EQ(engine::files::readText(slot(1) + "sub/keep.dat").value_or(""), "kept");
    EXPECT_EQ(engine::files::readText(save(2)).value_or(""), "new");
    EXPECT_EQ(engine::files::readText(slot(2) + "sub/keep.dat").value_or(""), "kept");
    for (const char* left : {"0.new", "1.old", "2.done"})
        EXPECT_FALSE(engine::files::exists(Global::mWritePath + left)) << left;
}

TEST_F(SaveSlotFaults, AnUnreadableSaveIsNeitherLoadedNorReplaced) {
    saveFullGame(1, 9);
    const Bytes saved = bytesOf(save(1));
    PlayerData::resetState();
    std::filesystem::permissions(save(1), std::filesystem::perms::none);
    // The dialog's templates and pictures are loaded while the test still runs as itself: the ordinary user
    // may not reach the build's folders (a checkout under a private temporary folder).
    eng.destroy(&open(SaveView::functionType_load)->gameObject());
    frames(1);
    {
        const OrdinaryUser user;
        ASSERT_FALSE(engine::files::readBytes(save(1))) << "the file stays readable";
        SaveView* v = open(SaveView::functionType_load);
        EXPECT_EQ(textOf(slotButton(v, 1).find("Text")), "Damaged save");
        tap(&slotButton(v, 1));
        EXPECT_EQ(timeStarts, 0);
        EXPECT_TRUE(told(SaveMessages::cannotLoad));
    }
    std::filesystem::permissions(save(1), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(bytesOf(save(1)), saved);
}

TEST_F(SaveSlotFaults, TheOverwritePromptBlocksAndDimsEverythingBehindIt) {
    writeSave(0, "2026-01-02 10:00:00", 5);
    SaveView* v = open(SaveView::functionType_newGame);
    seconds(1);  // slid in
    tapAt(slotButton(v, 0));
    ASSERT_TRUE(v->m_saveTip->activeInHierarchy());

    // The whole screen lies under the prompt's dimming, which takes every touch.
    auto* dim = v->m_saveTip->getComponent<engine::ui::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_GT(dim->color().a, 0);
    const engine::Rect covered = engine::ui::RectTransform::of(*v->m_saveTip).worldBounds();
    EXPECT_TRUE(covered.contains({0, 0}) && covered.contains({960, 540}));
    tapAt(slotButton(v, 1));
    tapAt(slotButton(v, 2));
    EXPECT_EQ(timeStarts, 0);
    EXPECT_EQ(Global::mCurSavePath, slot(0));
    EXPECT_TRUE(v->m_saveTip->activeSelf());

    tapAt(*v->m_saveTip->find("Box/No"));
    EXPECT_FALSE(v->m_saveTip->activeSelf());
    EXPECT_TRUE(exists(save(0)));
}

}  // namespace
