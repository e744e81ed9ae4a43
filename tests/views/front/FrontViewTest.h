// A fixture for the title screen, the save-slot dialog and the rest dialog on the game's real templates:
// a headless engine on the real content, the bus names registered, the slot folders of the test's data
// folder emptied, a fresh player state and the game clock on "timeObject". The view manager is made by
// the test: with the title screen (the release mode) or without any view (the editor mode); so is a
// game controller with a bare HUD, whose canvas collects the toasts (makeHud).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/BroadcastCenter.h"
#include "framework/FileUtils.h"
#include "framework/TimeUnit.h"
#include "framework/UIManager.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

namespace testing_support {

class FrontViewTest : public ::testing::Test {
protected:
    using UIManager = kro::UI::UIManager;
    engine::Engine eng{engine::App::assetPath()};
    engine::log::Capture cap;
    TimeUnit* clock = nullptr;
    int timeStarts = 0;                       // new or loaded game times set
    engine::GameObject* hudCanvas = nullptr;  // the bare HUD's canvas, once made

    FrontViewTest() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
        for (const auto* name : kro::Common::GameData::eventNames()) kro::BroadcastCenter::registerBroadcast(*name);
        kro::Global::initPaths();
        clearSlots();
        clock = eng.createObject("timeObject")->addComponent<TimeUnit>();
        clock->addTimeStartListener([this] { ++timeStarts; });
    }
    ~FrontViewTest() override { clearSlots(); }

    void makeManager(bool withTitle) {
        kro::Global::m_runingMode = withTitle ? kro::Game_RuningMode_Release : kro::Game_RuningMode_Edit;
        eng.createObject("UIManager")->addComponent<UIManager>();
        kro::Global::m_runingMode = kro::Game_RuningMode_Release;
    }

    // A game controller whose HUD is a bare GameView on "GameUI" with a "Canvas" child.
    GameControl* makeHud() {
        auto* control = eng.createObject("GameControl")->addComponent<GameControl>();
        auto* hud = eng.createObject("GameUI");
        hudCanvas = eng.createObject("Canvas", hud);
        hudCanvas->addComponent<engine::ui::Canvas>();
        control->attachHud(hud->addComponent<GameView>());
        return control;
    }
    // The texts of the toasts on a canvas so far, oldest first.
    static std::vector<std::string> toastsOn(engine::GameObject* canvas) {
        std::vector<std::string> out;
        if (!canvas) return out;
        for (auto& c : canvas->children())
            if (c->name() == "toastText" && !c->isDestroying()) out.push_back(textOf(c.get()));
        return out;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.step(1.0f / 60.0f);
    }
    void seconds(float s) {
        double end = eng.time().time + s - 1e-6;
        while (eng.time().time < end) eng.step(1.0f / 60.0f);
    }

    static std::string slot(int i) { return kro::Global::mSavePath[static_cast<size_t>(i)]; }
    // A save file's header: the save time and, unless none, the survived day.
    static void writeSave(int i, const std::string& time, std::optional<int32_t> day) {
        auto w = kro::FileUtils::CreateFileWithBinary(slot(i) + "gamedata.assets");
        w->writeString(time);
        if (day) w->writeInt32(*day);
        ASSERT_TRUE(w->close());
    }
    static void writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        kro::FileUtils::WriteFileByStr(std::filesystem::path(path).parent_path().string(),
                                       std::filesystem::path(path).filename().string(), text);
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    static engine::GameObject* top() { return UIManager::GetCurrViewObj(); }
    static std::string textOf(engine::GameObject* o) {
        auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<no text>";
    }
    static void tap(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::ui::Button>()->onClick().invoke();
    }

private:
    static void clearSlots() {
        kro::Global::mCurSavePath.clear();
        for (const auto& s : kro::Global::mSavePath) {
            std::error_code ec;
            std::filesystem::remove_all(s, ec);
            std::filesystem::create_directories(s, ec);
        }
    }
};

}  // namespace testing_support
