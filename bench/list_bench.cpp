// The per-frame cost of a scrolling recycling list with 100 and with 10,000 rows: a whole frame
// (touches, layout, drawing on the offscreen target) while the list scrolls 37 pixels a frame, and the
// list's own scroll pass alone. The cost must stay flat in the number of rows: compare /100 with /10000.
// The scene has no camera, so the frame is the list's and not a world background's.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Systems.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/TabviewView.h"

using namespace engine;
using kro::UI::TabviewView;

namespace {

// A 100 x 300 vertical list of rows 100 high, as the bag dialog has it, on a 960 x 540 offscreen screen.
struct ListScene {
    Engine eng{ASHVALE_ASSET_DIR};
    TabviewView* list = nullptr;
    int32_t rows;
    float offset = 0;

    explicit ListScene(int32_t rowCount) : rows(rowCount) {
        log::setConsoleEnabled(false);
        Options o;
        o.headless = true;
        installSystems(eng, o);
        eng.system<Renderer>()->setBackend(std::make_unique<OffscreenBackend>(960, 540));
        GameObject* canvas = eng.createObject("Canvas");
        canvas->addComponent<ui::Canvas>();
        GameObject* view = eng.createObject("List", canvas);
        ui::RectTransform::of(*view).setSizeDelta({100, 300});
        view->addComponent<ui::Graphic>();
        view->addComponent<ui::RectMask>();
        GameObject* content = eng.createObject("Content", view);
        auto& c = ui::RectTransform::of(*content);
        c.setAnchorMin({0, 1});
        c.setAnchorMax({1, 1});
        c.setSizeDelta({0, 0});
        auto* scroll = view->addComponent<ui::ScrollRect>();
        scroll->m_content = content;
        scroll->m_horizontal = false;
        list = view->addComponent<TabviewView>();
        list->arrangement = TabviewView::Vertical;
        list->fCellNumber += [this] { return rows; };
        list->fCellSize += [](int32_t) { return Vec2{100, 100}; };
        list->fcellAtIndex += [this](TabviewView* tv, int32_t) -> GameObject* {
            if (GameObject* cell = tv->dequeueCell()) return cell;
            GameObject* cell = eng.createObject("Row");
            ui::RectTransform::of(*cell).setSizeDelta({100, 100});
            cell->addComponent<ui::Graphic>();
            return cell;
        };
        list->reloadData();
        eng.step(1.0f / 60);
    }

    // The next scroll position: 37 pixels on, back to the top at the end.
    float next() {
        offset += 37;
        if (offset > 100.0f * static_cast<float>(rows) - 300) offset = 0;
        return offset;
    }
};

void BM_ListScrollFrame(benchmark::State& state) {
    ListScene s(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        s.list->setOffSet(s.next());
        s.eng.step(1.0f / 60);
    }
}
BENCHMARK(BM_ListScrollFrame)->Arg(100)->Arg(10000);

void BM_ListScrollPass(benchmark::State& state) {
    ListScene s(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        s.list->setOffSet(s.next());
        benchmark::DoNotOptimize(s.list->getCellAtIdx(0));
    }
}
BENCHMARK(BM_ListScrollPass)->Arg(100)->Arg(10000);

}  // namespace
