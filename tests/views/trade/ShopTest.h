// A fixture for the shop: the trade fixture (real templates, English messages and items, a controller
// with a bare HUD, slot 0 current) with the English shop table, the settings store on a file of the
// data folder, the camera that receives the store's results on "Main Camera", and the desktop
// stand-ins of the Android side and the ad network to script.
#pragma once

#include <filesystem>
#include <string>

#include "data/GameLoader.h"
#include "engine/app/App.h"
#include "engine/io/Settings.h"
#include "platform/DesktopAdNetwork.h"
#include "platform/DesktopAndroidSide.h"
#include "services/AdsScript.h"
#include "services/androidMethd.h"
#include "views/trade/TradeViewTest.h"
#include "world/MianCamera.h"

namespace testing_support {

class ShopTest : public TradeViewTest {
protected:
    MianCamera* camera = nullptr;
    platform::DesktopAndroidSide& android =
        dynamic_cast<platform::DesktopAndroidSide&>(kro::Common::androidMethd::side());
    platform::DesktopAdNetwork& ads = dynamic_cast<platform::DesktopAdNetwork&>(AdsScript::network());

    ShopTest() {
        kro::Common::GameLoader::ParserShopItem(kro::Common::GameData::m_shopItemData);
        auto& settings = engine::Settings::instance();
        settings.open(engine::App::persistentDataPath() / "settings.json");
        settings.deleteAll();
        kro::Global::m_initRes = true;  // the fixture stands in for the start-up load
        camera = eng.createObject("Main Camera")->addComponent<MianCamera>();
        atHome(true);
        frames(1);  // the HUD's first frame: its canvas takes the toasts
    }
    ~ShopTest() override { engine::Settings::instance().deleteAll(); }

    void atHome(bool home) const { control->setCurMap(home ? "CaveOut" : "CaveOutSide"); }
    // A game past the cave exit, so that saves are full; not saved yet.
    static void fullGame() {
        PlayerData::init();
        PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
        std::filesystem::remove(slot(0) + "gamedata.assets");
    }
    int32_t owned(int32_t id) const { return store.getMaterialNumByMaterialDataIdx(id); }
};

}  // namespace testing_support
