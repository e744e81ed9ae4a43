/*
 * Registers the list's template fields and gives TabviewView's callbacks their default answers.
 * awake subscribes all three; a reload then reads the count and sizes through them, and the layout
 * pass asks tabCellAtIndex for each row it lacks. fillRowsBy later swaps two of them for the
 * owner's.
 */
#include "framework/ScrollList.h"

#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using engine::ui::asMemberOf;
    using kro::UI::ScrollList;
    using kro::UI::TabviewView;
    // Pointers to inherited members keep the base class's type, so asMemberOf adapts them to
    // ScrollList.
    reg.add<ScrollList>("ScrollList")
        .field("arrangement", asMemberOf<ScrollList>(&TabviewView::arrangement))
        .field("mShowClickEft", asMemberOf<ScrollList>(&TabviewView::mShowClickEft))
        .field("mCellItem", &ScrollList::mCellItem)
        .field("mCellItemSize", &ScrollList::mCellItemSize)
        .field("mCellItemNum", &ScrollList::mCellItemNum);
});

namespace kro::UI {

void ScrollList::awake() {
    TabviewView::awake();
    fCellNumber += {this, &ScrollList::cellNumber};
    fCellSize += {this, &ScrollList::cellSize};
    fcellAtIndex += {this, &ScrollList::tabCellAtIndex};
}

int32_t ScrollList::cellNumber() { return mCellItemNum; }

engine::Vec2 ScrollList::cellSize(int32_t) { return mCellItemSize; }

void ScrollList::fillRowsBy(ResultDelegate<int32_t>::Listener count,
                            ResultDelegate<engine::GameObject*, TabviewView*, int32_t>::Listener row) {
    // Call this after awake: the removals match the pairs subscribed there, and an earlier call
    // would leave the defaults subscribed beside the owner's callbacks.
    fCellNumber -= {this, &ScrollList::cellNumber};
    fcellAtIndex -= {this, &ScrollList::tabCellAtIndex};
    fCellNumber += std::move(count);
    fcellAtIndex += std::move(row);
}

engine::GameObject* ScrollList::tabCellAtIndex(TabviewView* tabview, int32_t) {
    // A parked row keeps its earlier contents; createCell moves it back into view.
    if (engine::GameObject* parked = tabview->dequeueCell()) return parked;
    auto tmpl = mCellItem.get();
    // On null, createCell logs a warning and records no row for the index.
    if (!tmpl) return nullptr;
    engine::ui::ScrollRect* scroll = tabview->mScrollRect.get();
    engine::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    return engine().instantiate(*tmpl, content ? &content->gameObject() : nullptr);
}

}  // namespace kro::UI
