// An engine on the tests' data with a view manager in its scene. The test templates below
// tests/data/Prefabs/view carry a TestView, which writes "<view>:in" and "<view>:out" to the log when it
// gains or loses the focus and keeps the bag it was initialised with.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/Global.h"
#include "engine/ui/Canvas.h"
#include "framework/BaseUI.h"
#include "framework/BroadcastCenter.h"
#include "framework/UIManager.h"
#include "support/EngineTest.h"

namespace testing_support {

inline std::vector<std::string>& viewLog() {
    static std::vector<std::string> log;
    return log;
}

class TestView : public kro::UI::BaseUI {
  public:
    std::shared_ptr<kro::UI::uiParam> initParam;
    int inits = 0;

    std::string shortName() const {
        std::string n = gameObject().name();
        return n.substr(0, n.find('('));
    }
    int order() const { return m_Canvas ? m_Canvas->sortingOrder() : -1; }

  protected:
    void initView(std::shared_ptr<kro::UI::uiParam> p) override {
        initParam = std::move(p);
        ++inits;
    }
    void onDisAppear() override { viewLog().push_back(shortName() + ":out"); }
    void onReAppear() override { viewLog().push_back(shortName() + ":in"); }
};

class ViewFixture : public EngineTest {
  protected:
    using UIManager = kro::UI::UIManager;
    kro::UI::UIManager* manager = nullptr;

    ViewFixture() {
        kro::UI::BaseUI::registerView<TestView>("TestView");
        kro::BroadcastCenter::registerBroadcast(kro::Common::GameData::BROADCAST_addDialg);
        viewLog().clear();
    }

    // The scene's manager; it opens the title screen as it is made.
    void makeManager() { manager = eng.createObject("UIRoot")->addComponent<UIManager>(); }

    TestView* dialog(kro::UI::ui_view kind, std::shared_ptr<kro::UI::uiParam> p = nullptr) {
        return dynamic_cast<TestView*>(UIManager::LoadDialg(kind, std::move(p)));
    }
    TestView* topView() const {
        auto* o = UIManager::GetCurrViewObj();
        return o ? o->getComponent<TestView>() : nullptr;
    }
    std::vector<std::string> stack() const {
        std::vector<std::string> out;
        for (auto& v : manager->m_views) out.push_back(static_cast<TestView*>(v.get())->shortName());
        return out;
    }
    std::vector<std::string> takeLog() { return std::exchange(viewLog(), {}); }
};

}  // namespace testing_support
