// What every editor's screen does with its template and its author: finding the named widgets of a row and
// wiring them, reading the decimal numbers typed into fields, choosing a text of the editor's language, and
// telling the author (a refusal is logged at error level and shown as a toast on the editor's canvas).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace kro::UI {
class BaseUI;
}

namespace editor {

// A text of an editor in both languages.
struct Bilingual {
    const char* en;
    const char* zh;
};
// The text in the current language (Chinese for either Chinese, else English).
std::string inLanguage(const Bilingual& text);

// A decimal whole number (spaces around it and a leading '+' allowed); none for anything else.
std::optional<int32_t> number(std::string_view text);
// The pieces of a text between ",", empty ones included ("" is one empty piece).
std::vector<std::string> pieces(std::string_view text);
// Decimal whole numbers joined by ","; none, with the first piece that is no number (it may be empty) in
// `bad`, when one is not.
std::optional<std::vector<int32_t>> numbers(std::string_view text, std::string& bad);
// The numbers or texts joined by ",".
std::string joined(const std::vector<int32_t>& values);
std::string joined(const std::vector<std::string>& values);

// Hides the object at once and destroys it at the end of the frame; it is renamed, so that layouts and
// searches by name skip it until then.
void discard(engine::GameObject& object);

// The widget at the slash path below the root (the root itself for an empty path); null when missing.
engine::ui::Text* label(engine::GameObject& root, std::string_view path);
engine::ui::InputField* field(engine::GameObject& root, std::string_view path);
engine::ui::Dropdown* dropdown(engine::GameObject& root, std::string_view path);
void setLabel(engine::GameObject& root, std::string_view path, std::string text);
// The button at the path gets this listener in place of those added before.
void onTap(engine::GameObject& root, std::string_view path, std::function<void()> listener);

// A toast of the text on the view's canvas (white on "ui/Toast", size 20).
void toast(kro::UI::BaseUI& view, const std::string& text);
// Logs the text at error level and shows it as a toast.
void refuse(kro::UI::BaseUI& view, const std::string& text);

}  // namespace editor
