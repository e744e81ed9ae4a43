// One reset puts the whole process back as a fresh program has it: the test dirties every module's
// process-wide state, then resets and finds each as a fresh process has it. A new process-wide value
// gets dirtied here too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/teammates/TeammateManager.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/Recorder.h"
#include "engine/app/App.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/CustomButtonTwo.h"
#include "framework/GameobjectPool.h"
#include "framework/LogScript.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "game/ProcessReset.h"
#include "platform/DesktopAdNetwork.h"
#include "services/AdsScript.h"
#include "services/FaceBookUtils.h"
#include "services/androidMethd.h"
#include "services/talkingDataSdk.h"
#include "state/PlayerData.h"
#include "state/PlayerHud.h"
#include "state/playerMaterialManager.h"
#include "support/EngineTest.h"
#include "world/DarkEffect.h"
#include "world/GameControl.h"
#include "world/LightManager.h"
#include "world/MianCamera.h"
#include "world/WeatherManager.h"
#include "world/WeatherUnit.h"

namespace {

using kro::Global;
using kro::Common::GameData;

// Counts what reaches it, to tell whether it is still the installed HUD side.
class CountingHud final : public PlayerHud {
public:
    explicit CountingHud(int& calls) : m_calls(calls) {}
    void showDamage() override { ++m_calls; }
    void showDeathPanel() override { ++m_calls; }
    void showToast(const std::string&, float) override { ++m_calls; }
    void showSaveMessage(std::string_view) override { ++m_calls; }

private:
    int& m_calls;
};

class NoWalkHud final : public kro::UI::CustomButtonTwo::Hud {
public:
    engine::SpritePtr walkStateImg() const override { return nullptr; }
    void resetRunOrWalk() override {}
};

class ProcessResetTest : public testing_support::EngineTest {};

TEST_F(ProcessResetTest, PutsEveryModuleBackAsAFreshProcessHasIt) {
    const std::string systemLanguage = engine::App::systemLanguage();
    engine::App::setLanguageOverride(systemLanguage == "ChineseSimplified" ? "en" : "zh");
    testing_support::Recorder::registerType();  // "Prefabs/test/Tree", for the pool and a teammate
    eng.createObject("GameControl")->addComponent<GameControl>();
    // The player state, the store and the bag; a drain on a running clock.
    eng.createObject("timeObject")->addComponent<TimeUnit>();
    PlayerData::m_Hp = 120;
    PlayerData::m_curHp = 7;
    PlayerData::Gold(900);
    PlayerData::m_curUnlockMap.push_back("Prefabs/map/CaveOutSide");
    PlayerData::ShopIndex.set(40);
    PlayerData::m_bagData.Slots(30);
    PlayerData::m_lastWatchTime = std::chrono::system_clock::now();
    PlayerData::addPowerCounter();
    playerMaterialManager::Intance().m_maxIdx = 12;
    // Settings and paths, the game tables, the bus, the pool, the sound service.
    Global::m_curLanguage = kro::res_Location_ch;
    Global::m_isInTeach = true;
    Global::m_initRes = true;
    Global::m_powerRate = 1;
    Global::mCurSavePath = "/elsewhere/0/";
    GameData::m_msg.set("key", "text");
    GameData::m_taskData[1] = {};
    GameData::m_controlBnechData.m_benches.emplace_back();
    kro::BroadcastCenter::registerBroadcast("Dirty");
    kro::Common::GameobjectPool::getIntance().addPools("test/Tree", 2);
    kro::AudioManager::m_musicEnable = false;
    kro::AudioManager::m_soundVolume = 0.25f;
    kro::AudioManager::mDicAudio["au_None"] = nullptr;
    // The view manager's statics, the on-screen log, the game time, the instances and the links.
    Global::m_runingMode = kro::Game_RuningMode_Edit;  // a manager without a title screen
    eng.createObject("UIRoot")->addComponent<kro::UI::UIManager>();
    kro::UI::UIManager::m_maxCanvasSortLayer = 6;
    int steps = 0, hudCalls = 0;
    kro::UI::UIManager::onTeachStep = [&steps](const std::string&) { ++steps; };
    static NoWalkHud testHud;
    kro::UI::CustomButtonTwo::s_findHud = []() -> kro::UI::CustomButtonTwo::Hud* { return &testHud; };
    kro::LogScript::m_enable = false;
    TimeUnit::GameTime.AllTime(50000);
    eng.createObject("talkingData")->addComponent<talkingDataSdk>();
    // The Android bridge's open purchases and the ads' callback and video.
    kro::Common::androidMethd::Pauches(5, "sku", "pack", 299, 0);
    dynamic_cast<platform::DesktopAdNetwork&>(AdsScript::network())
        .script({platform::DesktopAdNetwork::Video::notReady, platform::DesktopAdNetwork::Video::notReady});
    AdsScript::mVideoCallback += [](bool, std::string) {};
    AdsScript::RequestVideo("");  // not ready, and the stand-in's next video is not either
    AdsScript::m_hasVideo = true;
    FaceBookUtils::FaceBookInstance().mShareCallBack += [](bool, std::string) {};
    PlayerHud::install(std::make_unique<CountingHud>(hudCalls));
    // The world's, the teammates' statics.
    int weatherCalls = 0;
    WeatherUnit::addweatherChangeResults([&weatherCalls] { ++weatherCalls; });
    WeatherUnit::setCurrenyWeather(WeatherType_rain, 10);
    LightManager::isCloseEft = true;
    LightManager::mDarkAlpha = 20;
    eng.createObject("Main Camera")->addComponent<MianCamera>();
    eng.createObject("weather")->addComponent<WeatherManager>();
    eng.createObject("dark")->addComponent<DarkEffect>();
    TeammateManager::InstantiateTeammate("Prefabs/test/Teammate");
    ASSERT_EQ(weatherCalls, 1);
    ASSERT_NE(MianCamera::Instance(), nullptr);
    ASSERT_EQ(TeammateManager::teammates().size(), 1u);
    ASSERT_NE(TeammateManager::curUsedTeammate(), nullptr);
    ASSERT_NE(GameControl::s_Instance(), nullptr);
    ASSERT_NE(PlayerData::state(), PlayerData::State{});

    game::resetProcess();

    EXPECT_EQ(PlayerData::state(), PlayerData::State{});
    EXPECT_TRUE(playerMaterialManager::Intance().AllMaterals().empty());
    EXPECT_EQ(playerMaterialManager::Intance().m_maxIdx, 0);
    EXPECT_EQ(Global::state(), Global::State{});
    EXPECT_EQ(engine::App::systemLanguage(), systemLanguage);
    EXPECT_TRUE(GameData::m_msg.empty());
    EXPECT_TRUE(GameData::m_taskData.empty());
    EXPECT_TRUE(GameData::m_controlBnechData.m_benches.empty());
    EXPECT_FALSE(kro::BroadcastCenter::addListener("Dirty", [](const std::string&, kro::DataBundle*) {}));
    EXPECT_EQ(kro::Common::GameobjectPool::getIntance().getObject("test/Tree"), nullptr);
    EXPECT_EQ(kro::AudioManager::state(), kro::AudioManager::State{});
    EXPECT_EQ(kro::UI::UIManager::instance.get(), nullptr);
    EXPECT_EQ(kro::UI::UIManager::m_maxCanvasSortLayer, 0);
    EXPECT_TRUE(kro::LogScript::m_enable);
    EXPECT_EQ(TimeUnit::GameTime.AllTime(), 0);
    EXPECT_EQ(talkingDataSdk::_instance(), nullptr);
    EXPECT_FALSE(kro::Common::androidMethd::takeOrder(5));
    EXPECT_TRUE(AdsScript::mVideoCallback.empty());
    EXPECT_FALSE(AdsScript::m_hasVideo);
    EXPECT_TRUE(AdsScript::network().isRewardedVideoReady());  // a fresh stand-in, nothing scripted
    EXPECT_EQ(FaceBookUtils::made(), nullptr);
    EXPECT_EQ(GameControl::s_Instance(), nullptr);
    EXPECT_EQ(TimeUnit::s_Instance(), nullptr);
    EXPECT_EQ(WeatherUnit::getWeather(), WeatherType_none);
    EXPECT_FALSE(LightManager::isCloseEft);
    EXPECT_EQ(LightManager::mDarkAlpha, 190);
    EXPECT_EQ(DarkEffect::Instance(), nullptr);
    EXPECT_FALSE(WeatherUnit::m_currentTimeCounter);
    EXPECT_EQ(MianCamera::Instance(), nullptr);
    EXPECT_EQ(WeatherManager::Instance(), nullptr);
    EXPECT_TRUE(TeammateManager::teammates().empty());
    EXPECT_EQ(TeammateManager::curUsedTeammate(), nullptr);
    // The game's links are back in place of the test's own.
    ASSERT_TRUE(kro::UI::CustomButtonTwo::s_findHud);
    EXPECT_EQ(kro::UI::CustomButtonTwo::s_findHud(), nullptr);  // no game, so no HUD
    ASSERT_TRUE(kro::UI::UIManager::onTeachStep);
    kro::UI::UIManager::onTeachStep("3_gongjijiaoxue");
    PlayerData::addCurHp(-1);
    WeatherUnit::setCurrenyWeather(WeatherType_fog, 10);
    EXPECT_EQ(weatherCalls, 1);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(hudCalls, 0);
}

}  // namespace
