// A text that shows a message of the game's text table by key, in the current language. The template
// sets the key (m_msgTextKey, a TextKey::TextKey_Idx) and a preview language (m_previewLanguage), which
// must be set for the text to be filled; views change the key later with flushTextKey. A key the table
// does not hold leaves the text as it is and logs a warning with the object's name and the key's name.
// A component.
//
//   { "type": "CustomText", "m_msgTextKey": 27, "m_previewLanguage": 2, "m_fontSize": 22 }
#pragma once

#include "data/TextKey.h"
#include "data/res_Location.h"
#include "engine/ui/Text.h"

namespace kro::UI {

class CustomText : public engine::ui::Text {
public:
    TextKey::TextKey_Idx m_msgTextKey = TextKey::TextKey_Idx_none;
    res_Location m_previewLanguage = res_Location_none;

    // Shows the text of the key and remembers the key.
    void flushTextKey(int32_t key);

    void start() override;
};

}  // namespace kro::UI
