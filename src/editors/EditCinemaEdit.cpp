#include "editors/EditCinemaEdit.h"

#include "data/GameLoaderReader.h"
#include "editors/EditCinemaView.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"

namespace cinema_edit {

namespace {
template <typename T>
T* at(engine::GameObject& root, std::string_view path) {
    engine::GameObject* o = path.empty() ? &root : root.find(path);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

std::optional<int32_t> number(std::string_view text) {
    return kro::Common::GameLoaderReader::parseNumber<int32_t>(text);
}

void discard(engine::GameObject& object) {
    object.setActive(false);
    object.setName(object.name() + " (removed)");
    object.engine().destroy(&object);
}

engine::ui::Text* label(engine::GameObject& root, std::string_view path) { return at<engine::ui::Text>(root, path); }
engine::ui::InputField* field(engine::GameObject& root, std::string_view path) {
    return at<engine::ui::InputField>(root, path);
}
engine::ui::Dropdown* dropdown(engine::GameObject& root, std::string_view path) {
    return at<engine::ui::Dropdown>(root, path);
}

void setLabel(engine::GameObject& root, std::string_view path, std::string text) {
    if (engine::ui::Text* t = label(root, path)) t->setText(std::move(text));
}

void onTap(engine::GameObject& root, std::string_view path, std::function<void()> listener) {
    if (auto* b = at<engine::ui::Button>(root, path)) {
        b->onClick().removeAll();
        b->onClick().add(std::move(listener));
    }
}

void bindNumber(EditCinemaView& view, engine::ui::InputField& f, EmptyText empty, Store store, Shown shown,
                bool gated) {
    engine::Ref<EditCinemaView> owner(&view);
    auto read = [empty](const std::string& text) {
        return text.empty() && empty == EmptyText::zero ? std::optional<int32_t>(0) : number(text);
    };
    f.onValueChanged().add([owner, read, store, gated](const std::string& text) {
        EditCinemaView* v = owner.get();
        if (!v || (gated && !v->isEdit)) return;
        if (auto n = read(text)) store(*n);
    });
    engine::Ref<engine::ui::InputField> self(&f);
    f.onEndEdit().add([owner, self, read, store, shown, gated, empty](const std::string& text) {
        EditCinemaView* v = owner.get();
        engine::ui::InputField* field = self.get();
        if (!v || !field) return;
        std::optional<CinemaText> refused;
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
