// The numeric fields of the cinema editor's surfaces, which store into the working copy as they change
// (the widget helpers every editor shares are in editors/EditorWidgets.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editors/EditCinemaTexts.h"
#include "engine/ui/InputField.h"

class EditCinemaView;

namespace cinema_edit {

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
