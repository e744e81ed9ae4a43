// The small components of the editors' templates.
#include "data/Global.h"
#include "editors/EditorText.h"
#include "editors/frameSettingClass.h"
#include "editors/tempClass.h"
#include "editors/test.h"
#include "engine/ui/WidgetFields.h"
#include "framework/LayerTypes.h"

// The strings are the keys a template uses, so renaming one cuts off the content that sets that
// field.
const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<tempClass>("tempClass").field("idx", &tempClass::idx).field("frameIdx", &tempClass::frameIdx);
    reg.add<frameSettingClass>("frameSettingClass").field("curIndex", &frameSettingClass::curIndex);
    engine::ui::addText<EditorText>(reg, "EditorText").field("m_textZh", &EditorText::m_textZh);
    reg.add<test>("test").field("m_text", &test::m_text).field("m_int", &test::m_int);
    reg.add<testHurt>("testHurt");
});

void EditorText::awake() {
    // The base awake runs first, so the Chinese text is set on an awakened Text and has the last
    // word. An empty m_textZh leaves the English one.
    Text::awake();
    if (kro::Global::isChinese() && !m_textZh.empty()) setText(m_textZh);
}
