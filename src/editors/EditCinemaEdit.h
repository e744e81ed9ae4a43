// Helpers of the cinema editor's surfaces: finding the named widgets of a row, wiring them, reading
// numbers, and the numeric fields that store into the working copy as they change.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editors/EditCinemaTexts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class EditCinemaView;

namespace cinema_edit {

// A decimal whole number (spaces around it and a leading '+' allowed); none for anything else.
std::optional<int32_t> number(std::string_view text);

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

enum class EmptyText { refused, zero };
// What a numeric field does with its number: stores it and gives none, or gives the refusal.
using Store = std::function<std::optional<CinemaText>(int32_t)>;
// What it holds now; none when it holds nothing (a need list that is empty).
using Shown = std::function<std::optional<int32_t>()>;

// A numeric field of the working copy: every change that reads as a number is stored (an empty text
// as 0 when `empty` says so); when the edit ends on a text that is no number, or on a number the store
// refuses, the refusal is logged and shown; the field then shows what is stored (`shown`) again. A
// field with `gated` set ignores its changes while the view's editing switch is off.
void bindNumber(EditCinemaView& view, engine::ui::InputField& f, EmptyText empty, Store store, Shown shown,
                bool gated = false);

}  // namespace cinema_edit
