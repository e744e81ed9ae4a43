/*
 * Lookups of labels, fields, dropdowns and buttons share one helper that answers null for a
 * missing object or component, and the setters built on it then do nothing. Typed lists go from
 * text to pieces to numbers and stop at the first bad piece, while joining turns values back into
 * comma text. Refusals pass through the toast helper after they are logged, so the log has them
 * even when the view has no canvas to show them on.
 */
#include "editors/EditorWidgets.h"

#include "data/GameLoaderReader.h"
#include "data/Global.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/BaseUI.h"

namespace editor {

namespace {
template <typename T>
T* at(engine::GameObject& root, std::string_view path) {
    engine::GameObject* o = path.empty() ? &root : root.find(path);
    return o ? o->getComponent<T>() : nullptr;
}

// The type test must be resolved at compile time, since std::to_string takes no string. An empty
// list gives "", which pieces() reads back as one empty piece, so numbers() refuses it: callers
// have to treat an empty field apart.
template <typename T>
std::string join(const std::vector<T>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ',';
        if constexpr (std::is_same_v<T, std::string>)
            out += values[i];
        else
            out += std::to_string(values[i]);
    }
    return out;
}
}  // namespace

std::string inLanguage(const Bilingual& text) { return kro::Global::isChinese() ? text.zh : text.en; }

std::optional<int32_t> number(std::string_view text) {
    return kro::Common::GameLoaderReader::parseNumber<int32_t>(text);
}

std::vector<std::string> pieces(std::string_view text) {
    std::vector<std::string> out;
    kro::Common::GameLoaderReader::forEachPiece(text, ',', [&](std::string_view piece) {
        out.emplace_back(piece);
        return true;
    });
    return out;
}

// For "4,x,7" the result is none and `bad` is "x"; the 4 already read is dropped. On success `bad`
// keeps whatever it held before.
std::optional<std::vector<int32_t>> numbers(std::string_view text, std::string& bad) {
    std::vector<int32_t> out;
    for (const std::string& piece : pieces(text)) {
        auto n = number(piece);
        if (!n) {
            bad = piece;
            return std::nullopt;
        }
        out.push_back(*n);
    }
    return out;
}

std::string joined(const std::vector<int32_t>& values) { return join(values); }
std::string joined(const std::vector<std::string>& values) { return join(values); }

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
        // Without the clearing, wiring the same button twice would run both listeners on one tap.
        b->onClick().removeAll();
        b->onClick().add(std::move(listener));
    }
}

void toast(kro::UI::BaseUI& view, const std::string& text) {
    // The view's canvas: the first one among its objects.
    if (auto* canvas = view.gameObject().getComponentInChildren<engine::ui::Canvas>(true))
        kro::UI::BaseUI::ShowToast(canvas->rectTransform(), text, engine::Color::white(), "ui/Toast", 20, false);
}

void refuse(kro::UI::BaseUI& view, const std::string& text) {
    // The text goes in as an argument and not as the format, so braces typed by the author are
    // printed as they are.
    engine::log::error("{}", text);
    toast(view, text);
}

}  // namespace editor
