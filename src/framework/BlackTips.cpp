/*
 * Opens the dialog and starts its tweens together: the caption types and fades, and the panel
 * fades. Only the panel's fade carries the callback, so the receiver decides when close runs.
 */
#include "framework/BlackTips.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/UIManager.h"

namespace kro::BlackTips {

void show(const std::string& text, float typeSeconds, float fadeDelay, std::function<void(UI::BaseUI*)> faded) {
    UI::BaseUI* tips = UI::UIManager::LoadDialg(UI::ui_view_dialog_blacktips, nullptr);
    if (!tips) {
        faded(nullptr);
        return;
    }
    // The fade ends long after this call; if the dialog is destroyed by then, the handle reads
    // null and `faded` receives null.
    engine::Ref<UI::BaseUI> ref(tips);
    engine::Transform* textNode = UI::BaseUI::Find(&tips->transform(), "Text", true);
    engine::Transform* panelNode = UI::BaseUI::Find(&tips->transform(), "Panel", true);
    auto* label = textNode ? textNode->gameObject().getComponent<engine::ui::Text>() : nullptr;
    auto* panel = panelNode ? panelNode->gameObject().getComponent<engine::ui::Image>() : nullptr;
    if (label) {
        label->m_richText = true;
        label->setText("");
        engine::tween::text(*label, text, typeSeconds);
        // Both delays count from now: with typeSeconds 0.6 and fadeDelay 2, typing ends at 0.6 s
        // and the fade runs from 2 to 2.5 s.
        engine::tween::fade(*label, 0, kFadeSeconds).delay(fadeDelay);
    }
    if (!panel) {
        // With no panel to time the end, the callback runs before show returns.
        faded(tips);
        return;
    }
    engine::tween::fade(*panel, 0, kFadeSeconds).delay(fadeDelay).onComplete([ref, faded = std::move(faded)] {
        faded(ref.get());
    });
}

void close(UI::BaseUI* tips) {
    if (tips && !tips->gameObject().isDestroying()) UI::UIManager::DestoryView(tips);
}

}  // namespace kro::BlackTips
