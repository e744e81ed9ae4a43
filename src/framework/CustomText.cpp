/*
 * Fills the text from the message table once at start and again whenever flushTextKey is called
 * with another key.
 */
#include "framework/CustomText.h"

#include <string>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core, [](engine::ComponentRegistry& reg) {
    using kro::UI::CustomText;
    engine::ui::addText<CustomText>(reg, "CustomText")
        .field("m_msgTextKey", &CustomText::m_msgTextKey)
        .field("m_previewLanguage", &CustomText::m_previewLanguage);
});

namespace kro::UI {

void CustomText::start() {
    Text::start();
    flushTextKey(m_msgTextKey);
}

void CustomText::flushTextKey(int32_t key) {
    const auto idx = static_cast<TextKey::TextKey_Idx>(key);
    const std::string_view name = TextKey::name(idx);
    const auto& table = Common::GameData::m_msg;
    // The preview language only switches the lookup on; its value does not select the table's
    // language.
    if (m_previewLanguage != res_Location_none && idx != TextKey::TextKey_Idx_none && !name.empty())
        if (auto text = table.find(name)) {
            // Stored only after a successful lookup, so a failed key leaves both the old key and
            // the old text.
            m_msgTextKey = idx;
            setText(std::string(*text));
            return;
        }
    // Also reached when the key is none or the preview language is unset; a key without a name is
    // logged as its number.
    engine::log::warn("{}->CustomText flushTextKey not found the textKey:{}", gameObject().name(),
                      name.empty() ? std::to_string(key) : std::string(name));
}

}  // namespace kro::UI
