#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void Dropdown::setValue(int32_t v) {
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
    setValue(m_value);
}

void Dropdown::refreshShownValue() {
    if (Text* t = m_captionText.get())
        t->setText(m_value >= 0 && static_cast<size_t>(m_value) < m_options.size() ? m_options[static_cast<size_t>(m_value)] : "");
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!usable()) return;
    if (isExpanded()) hide();
    else show();
}

void Dropdown::onDisable() {
    hide();
    Selectable::onDisable();
}

void Dropdown::hide() {
    if (GameObject* l = list_.get()) engine().destroy(l);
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
    const float pixels = self.size().y > 0 ? bounds.height / self.size().y : 1;
    const auto* es = eng.system<EventSystem>();
    const float screenHeight = es ? es->screenSize().y : bounds.max().y;
    const float below = bounds.min().y, above = screenHeight - bounds.max().y;
    const bool up = listHeight * pixels > below && above > below;
    GameObject* list = eng.createObject("DropdownList", &gameObject());
    list_.reset(list);
    RectTransform& lr = RectTransform::of(*list);
    lr.setAnchorMin({0, up ? 1.0f : 0.0f});
    lr.setAnchorMax({1, up ? 1.0f : 0.0f});
    lr.setPivot({0.5f, up ? 0.0f : 1.0f});
    lr.setSizeDelta({0, listHeight});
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
}

}  // namespace engine::ui
