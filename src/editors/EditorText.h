// A caption of an editor's screen in the editor's language: the template gives the English text
// (m_text) and the Chinese one (m_textZh); the Chinese one is shown when the language is Chinese. The
// editors run without the game's message tables, so their captions carry both texts. A component.
//
//   { "type": "EditorText", "m_text": "Export", "m_textZh": "导出", "m_fontSize": 16 }
#pragma once

#include <string>

#include "engine/ui/Text.h"

class EditorText : public engine::ui::Text {
public:
    std::string m_textZh;

    void awake() override;
};
