// A fixture for the world shell on the game's real content: a headless engine, the bus names
// registered, emptied slot folders with slot 0 current, a fresh player state, the game clock, the main
// camera (MianCamera and the darkness beside a camera), the on-screen log (to read the loading steps), a view manager
// without a title screen and the game controller. Like every test it starts from a fresh process state
// (game::resetProcess), so it puts nothing back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/teammates/TeammateManager.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/LogScript.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "support/HudOf.h"
#include "world/DarkEffect.h"
#include "world/GameControl.h"
#include "world/LightManager.h"
#include "world/MianCamera.h"
#include "world/WeatherUnit.h"

namespace testing_support {

class WorldTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::App::assetPath()};
    engine::log::Capture cap;
    TimeUnit* clock = nullptr;
    MianCamera* camera = nullptr;
    kro::LogScript* steps = nullptr;
    GameControl* control = nullptr;

    WorldTest() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
        for (const auto* name : kro::Common::GameData::eventNames()) kro::BroadcastCenter::registerBroadcast(*name);
        kro::Global::initPaths();
        for (const auto& s : kro::Global::mSavePath) {
            std::error_code ec;
            std::filesystem::remove_all(s, ec);
            std::filesystem::create_directories(s, ec);
        }
        kro::Global::mCurSavePath = kro::Global::mSavePath[0];
        kro::Global::m_initRes = true;  // the fixture stands in for the start-up load
        TimeUnit::GameTime.AllTime(TimeUnit::kNewGameTime);
        clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
        clock->PauseGameTime();
        auto* cam = eng.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        cam->addComponent<engine::AudioSource>();
        camera = cam->addComponent<MianCamera>();
        cam->addComponent<DarkEffect>();
        steps = cam->addComponent<kro::LogScript>();
        kro::Global::m_runingMode = kro::Game_RuningMode_Edit;  // a manager without the title screen
        eng.createObject("UIManager")->addComponent<kro::UI::UIManager>();
        kro::Global::m_runingMode = kro::Game_RuningMode_Release;
        control = eng.createObject("GameControl")->addComponent<GameControl>();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.step(1.0f / 60.0f);
    }
    void seconds(float s) {
        double end = eng.time().time + s - 1e-6;
        while (eng.time().time < end) eng.step(1.0f / 60.0f);
    }
    // Steps until the game runs, at most a second of frames; the frames it took.
    int untilRunning() {
        int n = 0;
        while (control->gameState() != Game_State_runing && n < 60) {
            eng.step(1.0f / 60.0f);
            ++n;
        }
        return n;
    }
    // The loading steps the controller wrote to the on-screen log, in order.
    std::vector<std::string> loadingSteps() const {
        std::vector<std::string> out;
        std::string line;
        for (char c : steps->sb + "\n") {
            if (c != '\n') {
                line += c;
            } else if (!line.empty()) {
                out.push_back(line);
                line.clear();
            }
        }
        return out;
    }
    // The texts of the toasts on the HUD, oldest first.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (auto& c : testing_support::hudOf(control)->gameObject().find("Canvas")->children())
            if (c->name() == "toastText" && !c->isDestroying())
                out.push_back(c->getComponent<engine::ui::Text>()->text());
        return out;
    }
    static void unlock(std::initializer_list<const char*> maps) {
        for (const char* m : maps) PlayerData::m_curUnlockMap.emplace_back(m);
    }
};

}  // namespace testing_support
