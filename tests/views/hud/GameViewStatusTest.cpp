// The HUD's status panel on its real template: the weapon slots and the weapon change, the badges, the
// damage flash, the clock, the weather icon and the gold.
#include <gtest/gtest.h>

#include "framework/TimeUnit.h"
#include "state/PlayerDataChangedEvent.h"
#include "story/GuidView.h"
#include "views/hud/HudTest.h"

namespace {

using kro::Common::GameData;

// Sets the player state directly, calls a refresh or key handler on the view, and reads sprites,
// texts, scales and visibility back from the template by path. Weapon tests first fill slots
// through arm and check the drawing after updateWeaponUI or keyChangeWP has redrawn it. The timed
// parts (flash, badge text, clock) are advanced with seconds, so the checks depend on the running
// sum of those calls, and moving one shifts the checks after it.
class GameViewStatusTest : public testing_support::HudTest {
protected:
    // Slots count from 0, the same index that keyChangeWP and the PlayerData weapon calls take, so
    // one number serves for the state and for the template path.
    static std::string slot(int i) { return "Canvas/Image_wpbg/btnWp" + std::to_string(i); }
    float scaleOf(const std::string& path) const { return at(path)->transform().localScale().x; }
};

TEST_F(GameViewStatusTest, TheSlotsShowEachWeaponItsWearStarsAndLoadedAmmunition) {
    Weapon& axeInSlot = arm(0, axe);
    // 25 with an expected fill of 0.25 below means the wear bar shows current over full
    // durability, with 100 as the axe's full value.
    axeInSlot.m_curAttr.m_curDurability = 25;
    arm(1, bow);  // loaded with 12 arrows
    PlayerData::m_curUsedBullet[1] = arrow;
    PlayerData::setCurUsedBulletNum(1, 12);
    arm(2, rod);  // bait named but none left: an empty ammunition button
    PlayerData::m_curUsedBullet[2] = arrow;
    PlayerData::setCurUsedBulletNum(2, 0);
    // The current index must be set before updateWeaponUI, since the box sprite, the scale and the
    // mark are drawn from it.
    PlayerData::setCurUsedWeaponPosIdx(1);
    view->updateWeaponUI();

    EXPECT_TRUE(shown(slot(0) + "/wp_icon"));
    EXPECT_FLOAT_EQ(image(slot(0) + "/njd").fillAmount(), 0.25f);
    std::vector<bool> stars;
    // The flags are collected in child order, so the check also fails when three stars are lit but
    // not the first three.
    for (auto& star : at(slot(0) + "/stars")->children()) stars.push_back(star->activeSelf());
    EXPECT_EQ(stars, (std::vector<bool>{true, true, true, false, false})) << "3 of 5 stars";
    EXPECT_FALSE(shown(slot(0) + "/bulletbtn")) << "a melee weapon takes no ammunition";

    EXPECT_TRUE(shown(slot(1) + "/bulletbtn/Image"));
    EXPECT_EQ(sprite(slot(1) + "/bulletbtn/Image"), "ui/item/wooden_arrow");
    EXPECT_EQ(text(slot(1) + "/bulletbtn/Text"), "12");

    EXPECT_TRUE(shown(slot(2) + "/bulletbtn"));
    EXPECT_FALSE(shown(slot(2) + "/bulletbtn/Image"));
    EXPECT_FALSE(shown(slot(2) + "/bulletbtn/Text"));

    EXPECT_EQ(sprite(slot(0)), GameView::kSlotBox);
    EXPECT_FLOAT_EQ(scaleOf(slot(0)), 0.9f);
    EXPECT_EQ(sprite(slot(1)), GameView::kCurSlotBox);
    EXPECT_FLOAT_EQ(scaleOf(slot(1)), 1);
    EXPECT_TRUE(shown("Canvas/Image_wpbg/usedMark"));
    // Mark and slot share the parent Image_wpbg, so their local x values can be compared directly.
    EXPECT_FLOAT_EQ(at("Canvas/Image_wpbg/usedMark")->transform().localPosition().x,
                    at(slot(1))->transform().localPosition().x);

    PlayerData::setUsedWeapon(1, -1, false);  // emptied: everything under it hidden
    // -1 stands for no current weapon. Slot 1 was current until here, so this is also what takes
    // the highlight box and the mark away from it.
    PlayerData::setCurUsedWeaponPosIdx(-1);
    view->updateWeaponUI();
    for (const char* part : {"wp_icon", "njdbg", "njd", "stars", "bulletbtn"})
        EXPECT_FALSE(shown(slot(1) + "/" + part)) << part;
    EXPECT_EQ(sprite(slot(1)), GameView::kSlotBox);
    EXPECT_FALSE(shown("Canvas/Image_wpbg/usedMark"));
}

// Each step starts from the state the last one left, so the order matters. The current index runs
// 2, 2, -1, -1 (refused in mid-charge), 0, 0 (refused as broken).
TEST_F(GameViewStatusTest, TheWeaponChangeFollowsItsRules) {
    arm(0, axe);
    arm(2, rod);
    auto stickShown = [this] { return view->widgets().m_atkStick->gameObject().activeSelf(); };
    auto fishingShown = [this] { return view->widgets().m_fishingBtn->gameObject().activeSelf(); };

    view->keyChangeWP(2);  // the rod swaps the attack stick for the fishing button
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 2);
    EXPECT_FALSE(stickShown());
    EXPECT_TRUE(fishingShown());
    EXPECT_EQ(sprite(slot(2)), GameView::kCurSlotBox) << "the slots are redrawn on the change";

    view->keyChangeWP(1);  // an empty slot that is not current: nothing
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 2);

    view->keyChangeWP(2);  // the current slot again: no weapon
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_TRUE(stickShown());
    EXPECT_FALSE(fishingShown());
    EXPECT_FALSE(shown("Canvas/Image_wpbg/usedMark"));

    // The picture is switched on by hand, so its going can be seen even though the change itself
    // is refused.
    view->widgets().m_changeWeaponTechImage->setActive(true);
    // The stick stays held until the release with the same number 2 further down, so the
    // keyChangeWP(0) between them runs in mid-charge.
    press("Canvas/stick_atk", 2);  // a charge cannot switch weapons, but the lesson picture goes
    view->keyChangeWP(0);
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), -1);
    EXPECT_FALSE(view->widgets().m_changeWeaponTechImage->activeSelf());
    release("Canvas/stick_atk", 2);

    view->keyChangeWP(0);
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 0);
    EXPECT_TRUE(stickShown());
    // The cast is to a reference, so a material that is not a Weapon throws here instead of
    // letting the test write to the wrong object.
    dynamic_cast<Weapon&>(*playerMaterialManager::Intance().getMaterialById(PlayerData::getUsedWeapon(0)))
        .m_curAttr.m_curDurability = 0;
    // Slot 0 is current, and choosing the current slot would normally put the weapon away and give
    // -1. The index staying 0 shows that the durability check comes before that toggle.
    view->keyChangeWP(0);  // broken: refused with a toast, even to put it away
    EXPECT_EQ(PlayerData::getCurUsedWeaponPosIdx(), 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Current equipment is damaged and unusable!"});
}

// The attack lesson points at the first slot's ammunition button, and only when there is a weapon whose
// ammunition it could load.
TEST_F(GameViewStatusTest, TheAttackLessonPointsAtTheFirstSlotsAmmunitionButton) {
    engine::GameObject* overlay = eng.createObject("teachPanel", at("Canvas"));
    auto* guide = overlay->addComponent<GuidView>();
    guide->mTxtPanel.reset(eng.createObject("text", overlay));
    // The panel has to be handed over before the first weapon change, because the lesson is looked
    // for during keyChangeWP.
    view->lessons().setTeachPanel(overlay);
    // With slot 0 still empty, choosing the bow in slot 1 neither shows the first slot's button
    // nor gives the guide a target.
    arm(1, bow);
    view->keyChangeWP(1);
    EXPECT_FALSE(shown(slot(0) + "/bulletbtn"));
    EXPECT_FALSE(guide->mTarget);
    // The axe is a melee weapon, and the first test finds its ammunition button hidden. Here the
    // lesson shows that button so that the guide has something visible to point at.
    arm(0, axe);
    view->keyChangeWP(0);
    EXPECT_TRUE(shown(slot(0) + "/bulletbtn"));
    EXPECT_EQ(guide->mTarget.get(), at(slot(0) + "/bulletbtn"));
    EXPECT_FALSE(guide->mTxtPanel->activeSelf());
}

// The keys go down as C, Z, X within one frame, yet the slots are chosen as 0, 1, 2, so the order
// comes from how the view polls the keys and not from the order of pressing.
TEST_F(GameViewStatusTest, KeysZXAndCSelectTheirSlotsInThatOrder) {
    for (int32_t s : {0, 1, 2}) arm(s, axe);
    std::vector<int32_t> slots;
    kro::BroadcastListener record = [&slots](const std::string&, kro::DataBundle* b) {
        // Other kinds of player data change arrive on the same broadcast, so they are filtered
        // out. The index is read while the event is delivered, which records each step and not
        // just the final slot.
        if (PlayerDataChangedEvent::read(b).type == PlayerDataChangedEvent::typeSlots)
            slots.push_back(PlayerData::getCurUsedWeaponPosIdx());
    };
    kro::BroadcastCenter::addListener(GameData::BROADCAST_PlayerDataChanged, record);
    auto* input = eng.system<engine::Input>();
    input->keyDown(engine::Key::C);
    input->keyDown(engine::Key::Z);
    input->keyDown(engine::Key::X);
    frames(1);
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 2}));
    // The listener holds a reference to the local slots vector, so it must be removed before the
    // test returns, or a later broadcast would write to a dead object.
    kro::BroadcastCenter::removeAllListenersByActions(record);
}

TEST_F(GameViewStatusTest, TheBadgesAndTheirDescriptions) {
    auto badges = [this] {
        return std::pair{view->widgets().m_healthBut->activeSelf(), view->widgets().m_noHealthBut->activeSelf()};
    };
    // A true first argument hides both badges whatever the second says. With false, the second
    // argument picks the healthy badge (true) or the other one (false).
    view->showHealthBut(false, true);
    EXPECT_EQ(badges(), std::pair(true, false));
    view->showHealthBut(false, false);
    EXPECT_EQ(badges(), std::pair(false, true));
    view->showHealthBut(true, true);
    EXPECT_EQ(badges(), std::pair(false, false));

    // Rested just now: the controller keeps the healthy badge up every frame.
    PlayerData::m_isHealth = true;
    PlayerData::m_lastSleepTime = TimeUnit::GameTime.AllTime();
    view->showHealthBut(false, true);
    view->showHealthDes();
    seconds(3);
    // The checks fall at 3 s and 5.1 s after the first tap. The second tap is only 2.1 s old by
    // then, so a timer restarted by it would leave the text up and fail the test.
    view->showHealthDes();  // a second tap: the first hide still comes 5 s after the first tap
    EXPECT_TRUE(shown("Canvas/badge_health/des"));
    seconds(2.1f);
    EXPECT_FALSE(shown("Canvas/badge_health/des"));
}

TEST_F(GameViewStatusTest, TheDamageFlashRisesToHalfAndFadesOut) {
    engine::GameObject* flash = view->widgets().m_damageEffect->children().front().get();
    auto alpha = [flash] { return flash->getComponent<engine::ui::Image>()->color().a; };
    // No view method is called here: the flash has to start from the state change alone. It is
    // active at once but fully transparent, as the rise begins at alpha 0.
    PlayerData::addCurHp(-10);  // the player state's damage path
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_FLOAT_EQ(alpha(), 0);
    seconds(0.2f);
    // The tolerance allows for frames that do not land exactly on the peak. The fade has ended by
    // 0.2 + 0.55 = 0.75 s, and the object is then switched off.
    EXPECT_NEAR(alpha(), 0.5f, 0.02f);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(GameViewStatusTest, TheClockRefreshesEvery5SecondsAndTheWeatherSetsTheDaytimeIcon) {
    // Days count from 1, so one full day plus 10 hours reads as day 2, 10:00 AM.
    TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 10 * 3600);  // day 2, 10:00
    WeatherUnit::m_curWeather = WeatherType_rain;
    view->flushWeatherUI();
    EXPECT_EQ(sprite("Canvas/time_panel/weather"), GameView::kRainIcon);
    seconds(5.05f);
    EXPECT_EQ(text("Canvas/time_panel/txt_time"), "10:00 AM");
    EXPECT_EQ(text("Canvas/time_panel/txt_day"), "Day : 2");
    TimeUnit::GameTime.AllTime(TimeUnit::kDaySeconds + 20 * 3600);
    // This brings the sum to 9.85 s, just short of the second refresh at 10 s; the 0.3 s that
    // follow carry it past that point.
    seconds(4.8f);
    EXPECT_EQ(text("Canvas/time_panel/txt_time"), "10:00 AM") << "not before the next 5 s";
    seconds(0.3f);
    EXPECT_EQ(text("Canvas/time_panel/txt_time"), "8:00 PM");
    // The night icon came with the clock refresh, as flushWeatherUI has not been called since the
    // hour changed.
    EXPECT_EQ(sprite("Canvas/time_panel/weather"), GameView::kNightIcon);
    view->flushWeatherUI();  // rain at night: the night icon stays
    EXPECT_EQ(sprite("Canvas/time_panel/weather"), GameView::kNightIcon);

    TimeUnit::GameTime.AllTime(10 * 3600);
    // The order of the pairs matters, since dusk keeps whatever icon is up. It is tried once after
    // the day icon and once after the rain icon, and the first pair has to replace the night icon
    // left from above.
    for (auto [weather, icon] :
         {std::pair{WeatherType_sunday, GameView::kDayIcon},
          std::pair{WeatherType_dusk, GameView::kDayIcon},  // dusk changes nothing
          std::pair{WeatherType_rain, GameView::kRainIcon}, std::pair{WeatherType_dusk, GameView::kRainIcon},
          std::pair{WeatherType_fog, GameView::kDayIcon}}) {
        WeatherUnit::m_curWeather = weather;
        view->flushWeatherUI();
        EXPECT_EQ(sprite("Canvas/time_panel/weather"), icon) << weather;
    }
}

}  // namespace
