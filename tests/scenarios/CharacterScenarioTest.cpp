// Runs the real program with a saved game at home that owns a worn axe, a worn-down machete and repair
// kits in the storehouse: the HUD's bag button opens the storehouse, whose character panel shows the
// player; the machete is put on into the second weapon slot and comes in hand, its slot opens its popup,
// and the repair panel mends it with one kit after the bar. Screenshots of the panel and of the repair go
// into the test's folder.
#include <gtest/gtest.h>

#include <string>

#include "data/GameData.h"
#include "data/WeaponData.h"
#include "scenarios/ScenarioSave.h"
#include "state/PlayerData.h"
#include "state/playerMaterialManager.h"
#include "support/ProgramTest.h"

namespace {

using kro::Common::GameData;

constexpr int32_t kAxe = 36, kMachete = 33, kRepairKit = 121;

class CharacterScenarioTest : public testing_support::ProgramTest {
protected:
    std::string macheteAttack;  // the attack text with the machete in hand
    int32_t macheteFull = 0;

    // A saved game at home past the lessons: the axe worn in the first weapon slot, a machete at 120
    // durability and three repair kits in the store.
    void saveGame() {
        testing_support::ScenarioItems items;
        const auto& machete = dynamic_cast<const kro::Common::WeaponData&>(*GameData::m_materialData.at(kMachete));
        macheteAttack = std::to_string(machete.m_minAtk) + "~" + std::to_string(machete.m_maxAtk);
        macheteFull = machete.Durability();
        testing_support::playerPastTheFirstTasks();
        ASSERT_NE(testing_support::storeWeapon(kAxe, 0), nullptr);
        ASSERT_NE(testing_support::storeWeapon(kMachete, -1, 120), nullptr);
        playerMaterialManager::Intance().AddMaterial(kRepairKit, 3);
        testing_support::writeSave(dir / "data" / "0");
    }
};

TEST_F(CharacterScenarioTest, TheStorehousePutsOnTheMacheteAndRepairsItWithAKit) {
    saveGame();
    const std::string shots = dir.string();
    const std::string store = "storehouse(Clone)/Canvas/";
    const std::string panel = store + "Panel/equip_player/";
    const std::string repair = store + "resetWeapon/box/";
    const std::string full = std::to_string(macheteFull);
    testing_support::ProgramRun r =
        play(std::string(testing_support::kResumeSlot0) +
                 "tap GameUI(Clone)/Canvas/btn_bag\n"
                 "wait 1\n"
                 "expect-text " +
                 store +
                 "Panel/head/txt_hp 250/300\n"
                 "expect-text " +
                 panel +
                 "att/Text 10~15\n"
                 "expect-text " +
                 store +
                 "Panel/page_wq/txt_num 1\n"
                 "expect-active " +
                 panel +
                 "wp0/icon\n"
                 "expect-active " +
                 panel +
                 "wp1/wpBg\n"
                 "# the machete goes into the second slot and comes in hand\n"
                 "tap " +
                 store +
                 "Panel/Goods/Content/ItemRow(Clone)/cell0\n"
                 "wait 0.6\n"
                 "expect-text " +
                 store +
                 "detail/bg/name Machete\n"
                 "tap " +
                 store +
                 "detail/bg/btn_equip\n"
                 "wait 0.2\n"
                 "expect-active " +
                 panel +
                 "wp1/icon\n"
                 "expect-text " +
                 panel + "att/Text " + macheteAttack +
                 "\n"
                 "expect-text " +
                 store +
                 "Panel/page_wq/txt_num 0\n"
                 "expect-active GameUI(Clone)/Canvas/Image_wpbg/btnWp1/wp_icon\n"
                 "screenshot " +
                 shots +
                 "/character.png\n"
                 "# its slot opens its popup, and the repair panel mends it with one kit\n"
                 "tap " +
                 panel +
                 "wp1\n"
                 "wait 0.6\n"
                 "expect-text " +
                 store + "detail/bg/naijiu/Text :120/" + full +
                 "\n"
                 "tap " +
                 store +
                 "detail/bg/isEquip/btn_repair\n"
                 "wait 0.6\n"
                 "expect-text " +
                 repair +
                 "useOne/num 3\n"
                 "expect-text " +
                 repair +
                 "useTwo/num 0\n"
                 "tap " +
                 repair +
                 "btn_repair\n"
                 "wait 1\n"
                 "expect-active " +
                 store +
                 "loadPanel\n"
                 "screenshot " +
                 shots +
                 "/repairing.png\n"
                 "wait 1.2\n"
                 "expect-text " +
                 store + "toastText Repairing successful，current weapon durability：220/" + full +
                 "\n"
                 "expect-text " +
                 repair +
                 "useOne/num 2\n"
                 "screenshot " +
                 shots +
                 "/repaired.png\n"
                 "tap " +
                 repair +
                 "btn_close\n"
                 "tap " +
                 panel +
                 "wp1\n"
                 "wait 0.6\n"
                 "expect-text " +
                 store + "detail/bg/naijiu/Text :220/" + full + "\n" + testing_support::closeInventorySteps(store),
             "--lang en --frames 2400 --screenshot " + shots + "/end.png");
    testing_support::expectPassedWithShots(r, dir, {"character.png", "repairing.png", "repaired.png"});
}

}  // namespace
