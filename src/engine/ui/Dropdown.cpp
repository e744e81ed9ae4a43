/*
 * Keeps a chosen index in step with a caption and builds the list of options afresh each time it
 * opens. show() measures the room on the screen, creates a child object with one button per
 * option, and adds the scroller when they do not all fit; hide() destroys that child. A tap on an
 * option runs hide() and then setValue(), which raises the event on a change. The handle list_ is
 * what tells whether the list is open.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Scrolls the options of an open list that is taller than the room the screen has for it: the list is
// cut to that room, and a drag moves the options up and down inside it.
class DropdownScroll final : public Component, public DragHandler {
public:
    float itemHeight = 20, listHeight = 0, shownHeight = 0;

    // Moves the options so that the one at this index shows.
    void scrollTo(size_t index) {
        const float top = itemHeight * static_cast<float>(index);
        if (top < offset_) offset_ = top;
        // With rows of 20 and 60 shown, index 5 has its top at 100 and moves the offset from 0 to
        // 60, which makes it the last row in view.
        if (top + itemHeight > offset_ + shownHeight) offset_ = top + itemHeight - shownHeight;
        place();
    }
    void onBeginDrag(PointerEvent& e) override {
        startOffset_ = offset_;
        // Measures from the press position, so the distance covered before the drag began counts
        // too. The list itself stays still while its items move, so its local space is a steady
        // reference.
        RectTransform::of(gameObject()).screenPointToLocal(e.pressPosition, startPointer_);
    }
    void onDrag(PointerEvent& e) override {
        Vec2 local;
        if (!RectTransform::of(gameObject()).screenPointToLocal(e.position, local)) return;
        // Local y grows upwards, so dragging up raises the offset and brings later options into
        // view.
        offset_ = startOffset_ + (local.y - startPointer_.y);
        place();
    }

private:
    void place() {
        // Stops at the first and last option; the inner max keeps the upper bound from falling
        // below zero.
        offset_ = std::clamp(offset_, 0.0f, std::max(0.0f, listHeight - shownHeight));
        float y = offset_;
        for (auto& item : gameObject().children()) {
            RectTransform::of(*item).setAnchoredPosition({0, y});
            y -= itemHeight;
        }
    }
    float offset_ = 0, startOffset_ = 0;
    Vec2 startPointer_{};
};

}  // namespace

void Dropdown::setValue(int32_t v) {
    // With three options, 7 becomes 2 and -1 becomes 0; an empty list gives 0, for which the
    // caption stays empty.
    v = m_options.empty() ? 0 : std::clamp(v, 0, static_cast<int32_t>(m_options.size()) - 1);
    bool changed = v != m_value;
    m_value = v;
    refreshShownValue();
    if (changed) m_onValueChanged.invoke(m_value);
}

void Dropdown::clearSelection() {
    m_value = -1;
    refreshShownValue();
}

void Dropdown::setOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    // The old index is clamped to the new list, so index 4 with three new options becomes 2 and
    // raises the event.
    setValue(m_value);
}

void Dropdown::refreshShownValue() {
    if (Text* t = m_captionText.get())
        t->setText(m_value >= 0 && static_cast<size_t>(m_value) < m_options.size()
                       ? m_options[static_cast<size_t>(m_value)]
                       : "");
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!usable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

void Dropdown::onDisable() {
    hide();
    Selectable::onDisable();
}

void Dropdown::hide() {
    if (GameObject* l = list_.get()) engine().destroy(l);
    // Clears the handle here, so isExpanded() turns false at once.
    list_.reset();
}

void Dropdown::show() {
    hide();
    Engine& eng = engine();
    RectTransform& self = RectTransform::of(gameObject());
    float itemHeight = std::max(20.0f, self.size().y);
    const float listHeight = itemHeight * static_cast<float>(m_options.size());
    // Below the caption, or above it when the screen has no room below and more above.
    const Rect bounds = self.worldBounds();
    // Screen pixels per local unit, needed to compare the list's height with the room on the
    // screen; a caption without height counts as 1 to avoid dividing by zero.
    const float pixels = self.size().y > 0 ? bounds.height / self.size().y : 1;
    const auto* es = eng.system<EventSystem>();
    // Without an event system the room above comes out as 0, so the list opens downwards.
    const float screenHeight = es ? es->screenSize().y : bounds.max().y;
    const float below = bounds.min().y, above = screenHeight - bounds.max().y;
    const bool up = listHeight * pixels > below && above > below;
    // A list taller than the room on its side shows as many whole options as fit, and scrolls.
    const float room = (up ? above : below) / pixels;
    // Ten rows of 30 in a room of 100 show three rows, 90 high; a room smaller than one row still
    // shows one.
    const float shownHeight =
        listHeight <= room ? listHeight : std::max(itemHeight, std::floor(room / itemHeight) * itemHeight);
    GameObject* list = eng.createObject("DropdownList", &gameObject());
    list_.reset(list);
    RectTransform& lr = RectTransform::of(*list);
    // Opening upwards puts the list's bottom edge on the caption's top edge; opening downwards
    // puts its top edge on the caption's bottom edge.
    lr.setAnchorMin({0, up ? 1.0f : 0.0f});
    lr.setAnchorMax({1, up ? 1.0f : 0.0f});
    lr.setPivot({0.5f, up ? 0.0f : 1.0f});
    lr.setSizeDelta({0, shownHeight});
    lr.setAnchoredPosition({0, 0});
    list->addComponent<Canvas>()->setSortingOrder(30000);
    list->addComponent<Image>()->setColor({0.95f, 0.95f, 0.95f, 1});
    for (size_t i = 0; i < m_options.size(); ++i) {
        GameObject* item = eng.createObject("Item" + std::to_string(i), list);
        RectTransform& ir = RectTransform::of(*item);
        ir.setAnchorMin({0, 1});
        ir.setAnchorMax({1, 1});
        ir.setPivot({0.5f, 1});
        ir.setSizeDelta({0, itemHeight});
        ir.setAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->addComponent<Image>();
        bg->setColor(static_cast<int32_t>(i) == m_value ? Color{0.8f, 0.85f, 1, 1} : Color{1, 1, 1, 1});
        auto* b = item->addComponent<Button>();
        Ref<Dropdown> owner(this);
        b->onClick().add([owner, i] {
            if (Dropdown* d = owner.get()) {
                // Closes before setting the value, so a listener finds the list closed and can
                // open it again without having it shut afterwards.
                d->hide();
                d->setValue(static_cast<int32_t>(i));
            }
        });
        GameObject* label = eng.createObject("Item Label", item);
        RectTransform& tr = RectTransform::of(*label);
        tr.setAnchorMin({0, 0});
        tr.setAnchorMax({1, 1});
        tr.setSizeDelta({-10, 0});
        auto* t = label->addComponent<Text>();
        t->setText(m_options[i]);
        t->setAlignment(3);
        t->setFontSize(std::max(10, static_cast<int>(itemHeight * 0.5f)));
        t->setRaycastTarget(false);
    }
    if (shownHeight < listHeight) {
        list->addComponent<RectMask>();
        auto* scroll = list->addComponent<DropdownScroll>();
        scroll->itemHeight = itemHeight;
        scroll->listHeight = listHeight;
        scroll->shownHeight = shownHeight;
        // With no option chosen the value is -1, and the list opens at its first option.
        scroll->scrollTo(static_cast<size_t>(std::max(m_value, 0)));
    }
}

}  // namespace engine::ui
