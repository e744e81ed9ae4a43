/*
 * Gathers lines in the living instance's sb and draws them with the buttons that control the
 * drawing.
 */
#include "framework/LogScript.h"

#include "engine/gui/Gui.h"
#include "framework/LayerTypes.h"

const kro::LayerTypes types(kro::Layer::core,
                            [](engine::ComponentRegistry& reg) { reg.add<kro::LogScript>("LogScript"); });

namespace kro {

void LogScript::Log(std::string_view log) {
    LogScript* s = s_Instance();
    if (!s) return;
    // The break goes before the line, so the text begins with an empty row.
    s->sb += '\n';
    s->sb += log;
}

void LogScript::onGui() {
    if (engine::gui::button({850, 150, 100, 30}, m_enable ? "停止Log" : "启动Log")) m_enable = !m_enable;
    // Stopping hides the text only; Log keeps appending meanwhile.
    if (!m_enable) return;
    if (!sb.empty()) engine::gui::label({10, 100, 800, 400}, sb);
    if (engine::gui::button({850, 100, 100, 30}, "清理")) sb.clear();
}

}  // namespace kro
