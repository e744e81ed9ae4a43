// The recycling list of the bag, storehouse, pick-up, trade and world-map dialogs. It sits on an object
// with a scroll view and keeps row objects only for the rows at least partly in view: a row that scrolls
// out is parked (moved to the local position (100000, 100000) of the content, still active) and queued,
// and the owner's row callback takes queued rows back through dequeueCell when new rows scroll in. The
// list knows nothing of items: its owner answers the row count, each row's size (canvas units) and the
// row object for an index, and hears of taps, presses, drags and releases.
//
// Rows are laid out along x (Horizontal, Horizontal_Circle) or down from the content's top (Vertical,
// Vertical_Circle); row i starts at the sum of the sizes before it. A scroll pass costs the rows it shows
// and a search over the row starts, whatever the number of rows, so long lists stay cheap.
//
// The list owns its row objects from the moment it records them until reloadData or createDefaultList
// destroys them; a reload never reuses rows. A component on the scroll view's object; it replaces every
// listener of the scroll view's value-changed event with its own, so any scrolling cancels a pending tap.
//
//   list->fCellNumber += {this, &BagView::cellNumber};
//   list->fcellAtIndex += {this, &BagView::cellAtIndex};   // dequeueCell(), or a new row; filled for idx
//   list->fcellTouched += {this, &BagView::onCellTouched};
//   list->reloadData();
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Delegate.h"
#include "framework/ResultDelegate.h"

namespace engine::ui {
class RectTransform;
}

namespace kro::UI {

class TabviewView : public engine::Component,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler,
                    public engine::ui::DragHandler {
public:
    enum Arrangement : int32_t { Horizontal = 0, Vertical = 1, Vertical_Circle = 2, Horizontal_Circle = 3 };

    engine::Ref<engine::ui::ScrollRect> mScrollRect;  // the scroll view on the same object, found at creation
    Arrangement arrangement = Horizontal;
    bool mShowClickEft = true;  // shrink a pressed row to 0.9 of its scale

    ResultDelegate<engine::Vec2, int32_t> fCellSize;                        // (idx) -> size of row idx
    ResultDelegate<int32_t> fCellNumber;                                    // () -> number of rows
    ResultDelegate<engine::GameObject*, TabviewView*, int32_t> fcellAtIndex;  // (list, idx) -> row object
    Delegate<engine::GameObject*, int32_t> fcellTouched;                    // (cell, idx): a tap
    Delegate<engine::Vec2, engine::Vec2, engine::GameObject*, int32_t> fCellStartTouch;  // (screen, local, cell, idx)
    Delegate<engine::Vec2> fCellDrag;                                       // (screen)
    Delegate<engine::Vec2, engine::Vec2, engine::GameObject*> fCellEndTouch;  // (screen, local, cell or null)

    bool isHorizontal() const { return arrangement == Horizontal || arrangement == Horizontal_Circle; }

    // Reads the row count and sizes anew, sizes the content along the list's axis (with rows only) and
    // builds the rows in view from nothing.
    void reloadData();
    // The oldest parked row, taken off the queue; null when none is parked.
    engine::GameObject* dequeueCell();
    // The object of row idx; null when the row has none (out of view or parked).
    engine::GameObject* getCellAtIdx(int32_t idx) const;
    // Sets the content's position along the list's axis, then lays the rows out.
    void setOffSet(float oft);
    void disAbleScroll();
    void activeScroll();
    bool isScrollEnable() const;
    // Destroys every row object and every other child of the content, then lays out anew.
    void createDefaultList();

    // The number of rows, as last read from fCellNumber.
    int32_t cellCount() const { return mCellNum; }
    // The pressed row's index, or -1 (any scrolling clears it).
    int32_t pointDownIdx() const { return mPointDownIdx; }

    void awake() override;
    void start() override;
    void onPointerDown(engine::ui::PointerEvent& e) override;
    void onPointerUp(engine::ui::PointerEvent& e) override;
    void onDrag(engine::ui::PointerEvent& e) override;

    static constexpr float kParkedAt = 100000;

private:
    struct Hit {
        int32_t idx = -1;
        engine::GameObject* cell = nullptr;
        engine::Vec2 local{};
    };

    engine::ui::RectTransform* content() const;
    engine::ui::RectTransform& rectTransform() const;
    void readCellNumber();
    void measureRows();
    void layoutPass();
    void onScrollChanged();
    void park(engine::GameObject& cell);
    void createCell(int32_t idx);
    Hit hitTest(engine::Vec2 screen) const;

    engine::Ref<engine::GameObject> mTouchedRect;  // the row pressed last, while it is shrunk
    engine::Vec3 mScrcScale{1, 1, 1};             // that row's scale before it was shrunk
    float mTabViewWidth = 0, mTabViewHeight = 0;  // the list's size at creation
    int32_t mCellNum = 0;
    std::map<int32_t, engine::Ref<engine::GameObject>> mCellList;
    std::deque<engine::Ref<engine::GameObject>> unUseItem;
    float mContentOffset = 0;  // the content's position along the axis at the last layout pass
    int32_t mPointDownIdx = -1;
    std::vector<engine::Vec2> sizes_;  // fCellSize of every row, read at reload
    std::vector<float> starts_;        // starts_[i]: the sum of the sizes along the axis before row i
};

}  // namespace kro::UI
