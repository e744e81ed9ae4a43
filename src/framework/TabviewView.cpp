#include "framework/TabviewView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using kro::UI::TabviewView;
    reg.add<TabviewView>("TabviewView")
        .field("arrangement", &TabviewView::arrangement)
        .field("mShowClickEft", &TabviewView::mShowClickEft);
});

namespace kro::UI {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectTransform;

engine::ui::RectTransform* TabviewView::content() const {
    auto* s = mScrollRect.get();
    return s ? s->content() : nullptr;
}

engine::ui::RectTransform& TabviewView::rectTransform() const { return RectTransform::of(gameObject()); }

void TabviewView::awake() {
    mScrollRect.reset(gameObject().getComponent<engine::ui::ScrollRect>());
    if (auto* s = mScrollRect.get()) {
        auto& changed = s->onValueChanged();
        changed.removeAll();
        changed.bound.clear();
        changed.add([owner = engine::Ref<TabviewView>(this)](Vec2) {
            if (auto* t = owner.get()) t->onScrollChanged();
        });
        if (RectTransform* c = content()) c->setPivot(isHorizontal() ? Vec2{0, 0.5f} : Vec2{0, 1});
    } else {
        engine::log::error("{}: the list has no scroll view", gameObject().path());
    }
    // A view made this frame has not been laid out over the screen yet; measure it as it will be drawn.
    if (auto* es = engine::ui::EventSystem::current()) es->layout();
    Vec2 size = rectTransform().size();
    mTabViewWidth = size.x;
    mTabViewHeight = size.y;
    mContentOffset = 0;
}

void TabviewView::start() { readCellNumber(); }

void TabviewView::readCellNumber() {
    if (auto n = fCellNumber()) mCellNum = std::max(*n, 0);
}

void TabviewView::measureRows() {
    const auto n = static_cast<size_t>(mCellNum);
    sizes_.assign(n, Vec2{});
    starts_.assign(n + 1, 0);
    const bool h = isHorizontal();
    for (size_t i = 0; i < n; ++i) {
        Vec2 s = fCellSize(static_cast<int32_t>(i)).value_or(Vec2{});
        sizes_[i] = {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
        starts_[i + 1] = starts_[i] + (h ? sizes_[i].x : sizes_[i].y);
    }
}

void TabviewView::reloadData() {
    mContentOffset = 0;
    readCellNumber();
    measureRows();
    if (mCellNum > 0)
        if (RectTransform* c = content()) c->setSizeWithCurrentAnchors(isHorizontal() ? 0 : 1, starts_.back());
    createDefaultList();
}

void TabviewView::createDefaultList() {
    engine::Engine& eng = engine();
    for (auto& [idx, cell] : mCellList) eng.destroy(cell.get());
    if (RectTransform* c = content())
        for (auto& child : c->gameObject().children()) eng.destroy(child.get());
    unUseItem.clear();
    mCellList.clear();
    mTouchedRect.reset();
    layoutPass();
}

GameObject* TabviewView::dequeueCell() {
    while (!unUseItem.empty()) {
        GameObject* cell = unUseItem.front().get();
        unUseItem.pop_front();
        if (cell && !cell->isDestroying()) return cell;
    }
    return nullptr;
}

GameObject* TabviewView::getCellAtIdx(int32_t idx) const {
    auto it = mCellList.find(idx);
    return it == mCellList.end() ? nullptr : it->second.get();
}

void TabviewView::setOffSet(float oft) {
    if (RectTransform* c = content()) {
        Vec2 p = c->anchoredPosition();
        (isHorizontal() ? p.x : p.y) = oft;
        c->setAnchoredPosition(p);
    }
    layoutPass();
}

void TabviewView::disAbleScroll() {
    if (auto* s = mScrollRect.get()) s->setEnabled(false);
}

void TabviewView::activeScroll() {
    if (auto* s = mScrollRect.get()) s->setEnabled(true);
}

bool TabviewView::isScrollEnable() const {
    auto* s = mScrollRect.get();
    return s && s->enabled();
}

void TabviewView::onScrollChanged() {
    layoutPass();
    mPointDownIdx = -1;
}

// Row i spans [S_i, S_i+1) along the axis, with o the content's position: a vertical list shows what lies
// between o and o + H below the content's top, a horizontal one what lies between -o and -o + W. A pass
// parks the rows that left the view on the side it moved away from and creates the missing rows of the
// view; the rows to create are found by searching the sorted row starts, so a pass never walks all rows.
void TabviewView::layoutPass() {
    if (mCellNum <= 0) return;
    RectTransform* c = content();
    if (!c) return;
    if (starts_.size() != static_cast<size_t>(mCellNum) + 1) measureRows();
    const bool h = isHorizontal();
    const float p = h ? c->anchoredPosition().x : c->anchoredPosition().y;
    const float d = p - mContentOffset;
    mContentOffset = p;
    const Vec2 view = rectTransform().size();

    // Drop records of rows whose object was destroyed elsewhere.
    std::erase_if(mCellList, [](const auto& e) { return !e.second || e.second->isDestroying(); });

    const auto ends = starts_.begin() + 1;  // ends[i] = S_i+1, the trailing edge of row i
    const auto rowStarts = starts_.begin();
    const auto last = starts_.end() - 1;
    auto index = [&](auto it, auto base) { return static_cast<int32_t>(it - base); };
    // The first row whose trailing edge lies beyond `edge` (strictly when `strict`).
    auto firstEndingAfter = [&](float edge, bool strict) {
        return strict ? index(std::upper_bound(ends, starts_.end(), edge), ends)
                      : index(std::lower_bound(ends, starts_.end(), edge), ends);
    };
    // The last row whose leading edge lies before `edge` (or on it when `inclusive`).
    auto lastStartingBefore = [&](float edge, bool inclusive) {
        return inclusive ? index(std::upper_bound(rowStarts, last, edge), rowStarts) - 1
                         : index(std::lower_bound(rowStarts, last, edge), rowStarts) - 1;
    };

    const bool backward = !mCellList.empty() && (h ? d > 0 : d < 0);
    if (!backward) {
        // Park the rows wholly before the view's start: right edge at or left of 0, bottom edge above the top.
        int32_t high = 0;
        for (auto it = mCellList.begin(); it != mCellList.end();) {
            const int32_t i = it->first;
            const auto u = static_cast<size_t>(i);
            high = i;
            const bool before = h ? starts_[u + 1] + p <= 0 : starts_[u + 1] < p;
            if (before) {
                GameObject* cell = it->second.get();
                it = mCellList.erase(it);
                park(*cell);
            } else {
                ++it;
            }
        }
        // Create the rows from `high` on that reach into the view: leading edge within its far end and
        // not wholly before its start.
        const int32_t from = std::max(high, h ? firstEndingAfter(-p, true) : firstEndingAfter(p, false));
        const int32_t to = h ? lastStartingBefore(view.x - p, true) : lastStartingBefore(view.y + p, true);
        for (int32_t i = from; i <= to && i < mCellNum; ++i)
            if (!mCellList.contains(i)) createCell(i);
    } else {
        // Park the rows wholly beyond the view's far end: left edge right of W, top edge at or below -H.
        int32_t low = mCellNum - 1;
        for (auto it = mCellList.end(); it != mCellList.begin();) {
            --it;
            const int32_t i = it->first;
            const auto u = static_cast<size_t>(i);
            low = i;
            const bool beyond = h ? starts_[u] + p > view.x : starts_[u] >= p + view.y;
            if (beyond) {
                GameObject* cell = it->second.get();
                it = mCellList.erase(it);
                park(*cell);
            }
        }
        // Create the rows from `low` down that reach into the view: trailing edge at or past its start
        // and not wholly beyond its far end.
        const int32_t from = std::min(low, h ? lastStartingBefore(view.x - p, true) : lastStartingBefore(p + view.y, false));
        const int32_t to = h ? firstEndingAfter(-p, false) : firstEndingAfter(p, false);
        for (int32_t i = from; i >= to && i >= 0; --i)
            if (!mCellList.contains(i)) createCell(i);
    }
}

void TabviewView::park(GameObject& cell) {
    Vec3 lp = cell.transform().localPosition();
    cell.transform().setLocalPosition({kParkedAt, kParkedAt, lp.z});
    unUseItem.emplace_back(&cell);
}

void TabviewView::createCell(int32_t idx) {
    RectTransform* c = content();
    GameObject* cell = fcellAtIndex(this, idx).value_or(nullptr);
    if (!cell || !c) {
        engine::log::warn("{}: no row object for index {}", gameObject().path(), idx);
        return;
    }
    const Vec3 scale = cell->transform().localScale();
    cell->setParent(&c->gameObject(), false);
    RectTransform& r = RectTransform::of(*cell);
    r.setLocalScale(scale);
    r.sync();  // settle the row's anchors in the content first, so later layout passes leave it in place

    // The row's centre, measured from the content's top left corner.
    const auto u = static_cast<size_t>(idx);
    const Vec2 size = sizes_[u];
    const Vec2 centre = isHorizontal() ? Vec2{starts_[u] + size.x / 2, -mTabViewHeight / 2}
                                       : Vec2{size.x / 2, -(starts_[u] + size.y / 2)};
    const engine::Rect area = c->rect();
    const engine::Rect own = r.rect();
    const Vec2 pivotToCentre{own.center().x * scale.x, own.center().y * scale.y};
    r.setLocalPosition({area.x + centre.x - pivotToCentre.x, area.max().y + centre.y - pivotToCentre.y,
                        r.localPosition().z});
    mCellList[idx] = cell;
}

TabviewView::Hit TabviewView::hitTest(Vec2 screen) const {
    for (auto& [idx, ref] : mCellList) {
        GameObject* cell = ref.get();
        if (!cell) continue;
        RectTransform& r = RectTransform::of(*cell);
        Vec2 local;
        if (!r.screenPointToLocal(screen, local)) continue;
        const engine::Rect own = r.rect();
        const Vec2 off = local - own.center();
        if (std::abs(off.x) <= own.width / 2 && std::abs(off.y) <= own.height / 2) return {idx, cell, local};
    }
    return {};
}

void TabviewView::onPointerDown(engine::ui::PointerEvent& e) {
    mPointDownIdx = -1;
    Hit hit = hitTest(e.pressPosition);
    if (!hit.cell) return;
    mTouchedRect.reset(hit.cell);
    mScrcScale = hit.cell->transform().localScale();
    mPointDownIdx = hit.idx;
    if (mShowClickEft) hit.cell->transform().setLocalScale(mScrcScale * 0.9f);
    fCellStartTouch(e.position, hit.local, hit.cell, hit.idx);
}

void TabviewView::onDrag(engine::ui::PointerEvent& e) { fCellDrag(e.position); }

void TabviewView::onPointerUp(engine::ui::PointerEvent& e) {
    if (!isScrollEnable()) activeScroll();
    if (mShowClickEft)
        if (GameObject* pressed = mTouchedRect.get()) {
            pressed->transform().setLocalScale(mScrcScale);
            mTouchedRect.reset();
        }
    Hit hit = hitTest(e.pressPosition);
    fCellEndTouch(e.position, hit.local, hit.cell);
    if (mPointDownIdx != -1 && mPointDownIdx == hit.idx) fcellTouched(hit.cell, mPointDownIdx);
}

}  // namespace kro::UI
