/*
 * Wires a numeric input field to a value through two handlers. The first stores each readable
 * number while the author types; the second stores once more when the edit ends, reports a refusal
 * and puts the stored value back into the field.
 */
#include "editors/EditCinemaEdit.h"

#include "editors/EditCinemaView.h"
#include "editors/EditorWidgets.h"

namespace cinema_edit {

void bindNumber(EditCinemaView& view, engine::ui::InputField& f, EmptyText empty, Store store, Shown shown,
                bool gated) {
    // Handlers hold Refs and return early when the view is gone.
    engine::Ref<EditCinemaView> owner(&view);
    auto read = [empty](const std::string& text) {
        return text.empty() && empty == EmptyText::zero ? std::optional<int32_t>(0) : editor::number(text);
    };
    f.onValueChanged().add([owner, read, store, gated](const std::string& text) {
        EditCinemaView* v = owner.get();
        if (!v || (gated && !v->isEdit)) return;
        // A refusal is ignored while typing, since the text may still become a valid number.
        if (auto n = read(text)) store(*n);
    });
    engine::Ref<engine::ui::InputField> self(&f);
    f.onEndEdit().add([owner, self, read, store, shown, gated, empty](const std::string& text) {
        EditCinemaView* v = owner.get();
        engine::ui::InputField* field = self.get();
        if (!v || !field) return;
        std::optional<CinemaText> refused;
        // With the gate closed nothing is stored, yet the stored value still replaces the typed
        // text below.
        if (!gated || v->isEdit) {
            if (auto n = read(text))
                refused = store(*n);
            else
                v->refuse(cinemaText(CinemaText::notInteger) + "\"" + text + "\"");
            if (refused) v->refuse(cinemaText(*refused));
        }
        // The field shows what is stored; an empty text that stands for 0 may stay empty.
        const std::optional<int32_t> value = shown();
        const std::string stored = value ? std::to_string(*value) : std::string();
        if (field->text() != stored && !(field->text().empty() && empty == EmptyText::zero && value == 0))
            field->setText(stored);
    });
}

}  // namespace cinema_edit
