// The crafting dialog's production panel: the stove's or the mechanics bench's job as the production
// slot holds it, and the collect and cancel controls.
#include <algorithm>
#include <cmath>

#include "data/CodeTexts.h"
#include "data/GameData.h"
#include "data/Global.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/TimeUnit.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/trade/ComposView.h"

using kro::Common::CodeText;
using kro::Common::CodeTexts;
using kro::Common::GameData;
using kro::Common::MaterialData;

namespace {

// Time one typing of the running caption takes.
constexpr float kCaptionSeconds = 1.5f;
// Time the bar needs to glide to a new progress value.
constexpr float kBarSeconds = 1;

// Decides only whether the running caption is typed once or looped, in refreshProgress().
bool isChinese() { return kro::Global::isChinese(); }

// Looks up with find() rather than operator[], so an unknown id yields null and adds no entry to
// the shared table.
const MaterialData* definitionOf(int32_t id) {
    auto it = GameData::m_materialData.find(id);
    return it == GameData::m_materialData.end() ? nullptr : it->second.get();
}

// An id without a definition gives an empty name, so a toast can still be built for it.
std::string nameOf(int32_t id) {
    const MaterialData* d = definitionOf(id);
    return d ? d->m_Name : std::string();
}

using viewkit::setActive;
using viewkit::setText;

// Accepts a null object. With an unknown id the image keeps the picture it had.
void showIcon(engine::GameObject* o, int32_t id) {
    const MaterialData* d = definitionOf(id);
    if (auto* img = o ? o->getComponent<engine::ui::Image>() : nullptr; img && d)
        img->setSprite(engine::Sprite::load(d->m_icon));
}

}  // namespace

// Derived anew from m_curType on each call. The result can be empty, so callers test it before
// use.
std::optional<ProductionSlot> ComposView::slot() const { return ProductionSlot::of(m_curType); }

// The cells are refreshed even for an idle slot, because that pass also hides the bar and caption
// and clears the time. Progress and time left have a meaning only once there is a job, and both
// are computed from the same clock reading.
void ComposView::refreshMakeFood() {
    auto s = slot();
    if (!s) return;
    refreshPanelCells(*s);
    if (s->idle()) return;
    const int32_t now = TimeUnit::GameTime.AllTime();
    refreshProgress(*s, now);
    refreshTimeLeft(*s, now);
}

// Shows one ingredient per cell in the order of tiedUp(). With two ingredients, cells 0 and 1 are
// filled and the others are blanked and made untappable. A done job shows no ingredients at all,
// while its product stays visible until the slot is idle.
void ComposView::refreshPanelCells(const ProductionSlot& s) {
    const playerMaterialManager::Costs tied = s.done() ? playerMaterialManager::Costs{} : s.tiedUp();
    if (engine::GameObject* cells = m_caliliaoContent.get())
        for (size_t c = 0; c < cells->childCount(); ++c) {
            engine::GameObject* cell = cells->child(c);
            const bool shown = c < tied.size();
            if (auto* b = cell->getComponent<engine::ui::Button>()) b->setInteractable(shown);
            setActive(cell->find("icon"), shown);
            setActive(cell->find("num"), shown);
            if (!shown) continue;
            showIcon(cell->find("icon"), tied[c].first);
            setText(cell->find("num"), std::to_string(tied[c].second));
        }
    if (engine::GameObject* product = m_finFood.get()) {
        for (size_t c = 0; c < product->childCount(); ++c) product->child(c)->setActive(!s.idle());
        if (!s.idle()) {
            showIcon(product->find("icon"), s.itemId());
            setText(product->find("finsh"), std::to_string(s.finished()));
            setText(product->find("main"), std::to_string(s.ordered()));
        }
    }
    // refreshMakeFood() returns right after this for an idle slot, so the leftovers of the
    // previous job have to be cleared here.
    if (s.idle()) {
        if (auto* bar = m_shengyuSlider.get()) bar->gameObject().setActive(false);
        if (auto* caption = m_shengyuDes.get()) caption->gameObject().setActive(false);
        if (auto* left = m_MainTime.get()) left->setText("");
        return;
    }
    if (auto* text = m_cancelText.get()) text->setText(getTimeStr3(s.unfinishedSeconds()));
}

// The bar and caption show only while progress is below 1 and the job is not done. The first
// refresh sets the bar at once, later ones let it glide.
void ComposView::refreshProgress(const ProductionSlot& s, int32_t now) {
    auto* bar = m_shengyuSlider.get();
    auto* caption = m_shengyuDes.get();
    const auto p = static_cast<float>(s.progress(now));
    const bool running = p < 1 && !s.done();
    if (bar) bar->gameObject().setActive(running);
    if (caption) caption->gameObject().setActive(running);
    if (!running || !bar) return;
    // A m_lastVal of -1 means that no progress has been drawn yet: the caption is started once and
    // the bar jumps to its place instead of sliding there from an old value. Storing p afterwards
    // keeps the block from restarting the caption on the next refresh.
    if (m_lastVal == -1) {
        const bool stove = m_curType == ControlBench_type_cooking;
        if (caption) {
            caption->setText(CodeTexts::get(stove ? CodeText::cooking : CodeText::making));
            const std::string dots = CodeTexts::get(stove ? CodeText::cookingRunning : CodeText::makingRunning);
            auto typing = engine::tween::text(
                *caption, [caption] { return caption->text(); }, [caption](std::string t) { caption->setText(t); },
                dots, kCaptionSeconds);
            if (!isChinese()) typing.loops(-1);
        }
        bar->setValueWithoutNotify(p);
        m_lastVal = p;
    }
    // Comparing with the bar alone would start another tween on every refresh during a glide. If p
    // moves from 0.40 to 0.41, m_lastVal becomes 0.41 and one tween starts; a refresh with the bar
    // at 0.405 and p still 0.41 starts none.
    if (bar->value() != p && m_lastVal != p) {
        m_lastVal = p;
        engine::tween::value(
            *bar, [bar] { return bar->value(); }, [bar](float v) { bar->setValueWithoutNotify(v); }, p, kBarSeconds);
    }
}

void ComposView::refreshTimeLeft(const ProductionSlot& s, int32_t now) {
    auto* left = m_MainTime.get();
    if (!left) return;
    if (s.done()) {
        left->gameObject().setActive(false);
        return;
    }
    // The old text is emptied before the label reappears, since the check below may put off the
    // new text and a previous job's time would show until then.
    if (!left->gameObject().activeSelf()) {
        left->setText("");
        left->gameObject().setActive(true);
    }
    // The text is rewritten only once m_makeTimer has reached 5; before that the label keeps what
    // it has.
    if (m_makeTimer < 5) return;
    const std::string time = getTimeStr2(s.secondsLeft(now));
    const std::string prefix =
        CodeTexts::get(m_curType == ControlBench_type_cooking ? CodeText::totalTimeCooking : CodeText::timeRemaining);
    // getTimeStr2() returns an empty string when there is no running job, and then the prefix must
    // not stand alone.
    left->setText(time.empty() ? "" : prefix + time);
}

// Splits into whole hours and the minutes left over: 7500 seconds give h = 2 and m = 125 - 120 =
// 5. Seconds are cut off, so 59 gives 0 and 0.
std::string ComposView::getTimeStr2(int64_t seconds) const {
    auto s = slot();
    if (!s || s->idle() || s->done()) return "";
    const int64_t h = seconds / 3600;
    const int64_t m = seconds / 60 - h * 60;
    return CodeTexts::format(CodeText::hoursMinutes, h, m);
}

// Same split as getTimeStr2(), worded for the cancel prompt; refreshPanelCells() feeds it the
// unfinished seconds.
std::string ComposView::getTimeStr3(int64_t seconds) const {
    auto s = slot();
    if (!s || s->idle() || s->done()) return "";
    const int64_t h = seconds / 3600;
    const int64_t m = seconds / 60 - h * 60;
    return CodeTexts::format(CodeText::remainingToFinish, h, m);
}

// One finished piece is enough to collect, the order need not be complete.
void ComposView::getFood() {
    auto s = slot();
    if (!s || s->idle() || s->finished() < 1) return;
    // Read before collect(), which can leave the slot idle and without an item to name.
    const int32_t product = s->itemId();
    const int32_t got = s->collect();
    toast(CodeTexts::nameAmount(nameOf(product), got), false);
    if (s->idle()) relistSelected();
    PlayerData::saveToFile();
}

// Game time stands still while the question is open; hideNeedCancel() must follow to let it run
// again.
void ComposView::needCancel() {
    setActive(m_needCancel.get(), true);
    m_isAskingCancel = true;
    engine::Time::setTimeScale(0);
}

// Sets the time scale to 1, not to the value it had before needCancel().
void ComposView::hideNeedCancel() {
    engine::Time::setTimeScale(1);
    m_isAskingCancel = false;
    setActive(m_needCancel.get(), false);
}

// The question closes first, so time runs again on the early returns too. Without a refund nothing
// is reported or saved.
void ComposView::sureNeedCancel() {
    hideNeedCancel();
    auto s = slot();
    if (!s) return;
    const auto refund = s->cancel();
    if (!refund) return;
    std::string report = "\n";
    if (refund->products > 0) report += CodeTexts::nameAmount(nameOf(refund->product), refund->products) + "\n";
    // Each returned ingredient gets its own line, after the finished products if there were any.
    for (const auto& [id, q] : refund->ingredients) report += CodeTexts::nameAmount(nameOf(id), q) + "\n";
    toast(report, true);
    relistSelected();
    PlayerData::saveToFile();
}
