// The view stack's keys on the desktop: Esc taps the close button of the focused view.
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/UIManager.h"

namespace kro::UI {

namespace {

constexpr const char* kCloseSprite = "ui/close";  // the cross every closing button shows

// The first shown, usable button below o (o first, each object before its children) that shows the cross.
engine::ui::Button* closeButton(engine::GameObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    auto* button = o.getComponent<engine::ui::Button>();
    const auto* image = o.getComponent<engine::ui::Image>();
    if (button && button->interactable() && button->isActiveAndEnabled() && image && image->sprite() &&
        image->sprite()->path() == kCloseSprite)
        return button;
    for (const auto& child : o.children())
        if (auto* found = closeButton(*child)) return found;
    return nullptr;
}

}  // namespace

void UIManager::update() {
    auto* input = engine().system<engine::Input>();
    if (!input || !input->getKeyDown(engine::Key::Escape)) return;
    prune();
    if (BaseUI* view = top())
        if (engine::ui::Button* close = closeButton(view->gameObject())) close->onClick().invoke();
}

}  // namespace kro::UI
