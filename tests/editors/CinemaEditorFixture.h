// A fixture for the cinema editor on its real templates: a content folder of its own (the game's content
// linked in, its own copy of xmlData/, so that exports never reach the checkout), a headless engine on
// it, a small cinema file the test writes, and helpers that act as the author does: a button pressed, a
// field typed into and left.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/CinemaXml.h"
#include "data/Global.h"
#include "editors/EditCinemaView.h"
#include "engine/app/App.h"
#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace testing_support {

class CinemaEditorTest : public ::testing::Test {
protected:
    using CinemaData = kro::Common::CinemaData;
    std::filesystem::path root = makeContent();
    engine::Engine eng{root};
    engine::log::Capture cap;
    EditCinemaView* view = nullptr;

    CinemaEditorTest() {
        engine::Options headless;
        headless.headless = true;
        engine::installSystems(eng, headless);
        eng.system<engine::Renderer>()->setBackend(std::make_unique<engine::OffscreenBackend>(960, 540));
    }
    ~CinemaEditorTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path file(const char* name = "cinema_en.xml") const { return root / "xmlData" / name; }

    // Cinema 0 of four frames (frame 0: a spoken line to 1, a choice A to 2 and B to 3 with a good need of
    // 5 on B, a line that completes task 7 and hands out task 8; frames 1 to 3 lead on to 2, 3 and 0),
    // cinema 1 and cinema 60 of one frame each.
    static std::vector<CinemaData> sample() {
        std::vector<CinemaData> v(3);
        v[0].m_Idx = 0;
        v[1].m_Idx = 1;
        v[2].m_Idx = 60;
        for (CinemaData& c : v) {
            c.m_compeletTarkIdx = c.m_receiveTaskIdx = -1;
            c.m_talkPeopleNum = 2;
            c.addFrames(0);
            auto& t = c.m_frames[0].m_talks[0];
            t.m_name = "Mia";
            t.m_icon = "ui/portrait/mia";
            t.m_content = {"Hi " + std::to_string(c.m_Idx)};
        }
        CinemaData& c = v[0];
        for (int i = 1; i < 4; ++i) c.addFrames(i);
        auto& f = c.m_frames[0];
        f.addMsg(1);
        f.addMsg(2);
        f.m_des = "start";
        auto line = [](kro::Common::TalkMsg& t, const char* name, std::vector<std::string> lines,
                       kro::Common::IntList targets) {
            t.m_name = name;
            t.m_icon = std::string("ui/portrait/") + (name == std::string("zhujue") ? "zhujue" : "hank");
            t.m_content = std::move(lines);
            t.m_toFrameIdx = targets;
        };
        line(f.m_talks[0], "zhujue", {"Hello"}, {1});
        line(f.m_talks[1], "Hank", {"A", "B"}, {2, 3});
        f.m_talks[1].m_requestGoodReputation = {0, 5};
        f.m_talks[1].m_requestBadReputation = {0, 0};
        line(f.m_talks[2], "Hank", {"Take this"}, {0});
        f.m_talks[2].m_compeletTaskIdx = 7;
        f.m_talks[2].receiveTaskIdx = 8;
        for (int i = 1; i < 4; ++i)
            line(c.m_frames[static_cast<size_t>(i)].m_talks[0], "Hank", {"Frame " + std::to_string(i)}, {(i + 1) % 4});
        return v;
    }

    void writeCinemas(const std::vector<CinemaData>& cinemas, const char* name = "cinema_en.xml") {
        std::string problem;
        auto text = kro::Common::CinemaXml::write(cinemas, problem);
        ASSERT_TRUE(text) << problem;
        ASSERT_TRUE(engine::files::writeText(file(name), *text));
    }

    // The editor in the language, on its first frames.
    EditCinemaView& open(kro::res_Location language = kro::res_Location_en) {
        kro::Global::m_curLanguage = language;
        engine::GameObject* o = eng.instantiate("Prefabs/view/EditCinemaView");
        EXPECT_NE(o, nullptr);
        view = o ? o->getComponent<EditCinemaView>() : nullptr;
        EXPECT_NE(view, nullptr);
        frames(2);
        return *view;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.step(1.0f / 60);
    }
    // Presses the button at the path below the editor (or below `from`).
    void press(const std::string& path, engine::GameObject* from = nullptr) {
        engine::GameObject* o = (from ? from : &view->gameObject())->find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->getComponent<engine::ui::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->onClick().invoke();
    }
    // Types the text into the field at the path (in place of its text) and ends the edit.
    void type(const std::string& path, const std::string& text, engine::GameObject* from = nullptr) {
        engine::GameObject* o = (from ? from : &view->gameObject())->find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* f = o->getComponent<engine::ui::InputField>();
        ASSERT_NE(f, nullptr) << path;
        f->setText(text);
        f->onEndEdit().invoke(f->text());
    }
    std::string textAt(const std::string& path, engine::GameObject* from = nullptr) {
        engine::GameObject* o = (from ? from : &view->gameObject())->find(path);
        if (!o) return "<none>";
        if (auto* f = o->getComponent<engine::ui::InputField>()) return f->text();
        auto* t = o->getComponent<engine::ui::Text>();
        return t ? t->text() : "<no text>";
    }

    // The rows of the cinema list, by name, in order.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        if (engine::GameObject* content = view->m_CinemaContent.get())
            for (auto& c : content->children())
                if (c->activeSelf() && !c->isDestroying()) out.push_back(c->name());
        return out;
    }
    std::vector<int32_t> ids() const {
        std::vector<int32_t> out;
        for (const CinemaData& c : view->m_cinemaData) out.push_back(c.m_Idx);
        return out;
    }
    // The texts of the toasts on the editor's canvas.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto* t : view->gameObject().getComponentsInChildren<engine::ui::Text>(true))
            if (t->gameObject().name() == "toastText" && !t->isDestroying()) out.push_back(t->text());
        return out;
    }

private:
    static std::filesystem::path makeContent() {
        static int counter = 0;
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() /
                             ("ashvale-editor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir / "xmlData");
        for (const auto& e : fs::directory_iterator(engine::App::assetPath()))
            if (e.path().filename() != "xmlData") fs::create_symlink(e.path(), dir / e.path().filename());
        return dir;
    }
};

}  // namespace testing_support
