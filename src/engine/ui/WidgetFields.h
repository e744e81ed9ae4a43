// The template fields of the toolkit's widgets, shared by the toolkit's own registration and by game
// widgets derived from them, so that a derived widget takes every field of its base in templates:
//
//   engine::ui::addImage<CustomImage>(reg, "CustomImage").field("m_isLocationSprite",
//   &CustomImage::m_isLocationSprite);
#pragma once

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A base class's member as a member of the derived type T, for ComponentTypeBuilder<T>::field.
template <typename T, typename Base, typename M>
constexpr M T::*asMemberOf(M Base::*member) {
    // &T::m_color, written for an inherited member, still has the base's type (a pointer to a
    // member of Graphic), so it would not match a builder for T. Converting from base to derived
    // is checked at compile time: a T that does not derive from Base fails to build.
    return static_cast<M T::*>(member);
}

// Registers T under the name with the fields of Graphic and hands the builder back, so the caller
// chains its own fields onto the same type. T may be Graphic's direct or indirect subclass.
template <typename T>
ComponentTypeBuilder<T> addGraphic(ComponentRegistry& reg, const char* name) {
    auto b = reg.add<T>(name);
    b.field("m_color", asMemberOf<T>(&Graphic::m_color))
        .field("m_raycastTarget", asMemberOf<T>(&Graphic::m_raycastTarget));
    return b;
}

// Builds on addGraphic, which makes the one reg.add call for the type; this layer only appends the
// image fields. A game widget derived from Image passes itself as T and so gets both sets.
template <typename T>
ComponentTypeBuilder<T> addImage(ComponentRegistry& reg, const char* name) {
    auto b = addGraphic<T>(reg, name);
    b.field("m_sprite", asMemberOf<T>(&Image::m_sprite))
        .field("m_type", asMemberOf<T>(&Image::m_type))
        .field("m_fillMethod", asMemberOf<T>(&Image::m_fillMethod))
        .field("m_fillOrigin", asMemberOf<T>(&Image::m_fillOrigin))
        .field("m_fillAmount", asMemberOf<T>(&Image::m_fillAmount))
        .field("m_fillClockwise", asMemberOf<T>(&Image::m_fillClockwise));
    return b;
}

// The same layering as addImage: colour and raycast fields come from addGraphic, the text fields
// follow.
template <typename T>
ComponentTypeBuilder<T> addText(ComponentRegistry& reg, const char* name) {
    auto b = addGraphic<T>(reg, name);
    b.field("m_text", asMemberOf<T>(&Text::m_text))
        .field("m_fontSize", asMemberOf<T>(&Text::m_fontSize))
        .field("m_alignment", asMemberOf<T>(&Text::m_alignment))
        .field("m_horizontalOverflow", asMemberOf<T>(&Text::m_horizontalOverflow))
        .field("m_verticalOverflow", asMemberOf<T>(&Text::m_verticalOverflow))
        .field("m_lineSpacing", asMemberOf<T>(&Text::m_lineSpacing))
        .field("m_richText", asMemberOf<T>(&Text::m_richText))
        .field("m_fontStyle", asMemberOf<T>(&Text::m_fontStyle));
    return b;
}

// Starts from reg.add instead of addGraphic: m_color and m_raycastTarget are not registered here,
// and the graphic is reached through the m_targetGraphic field.
template <typename T>
ComponentTypeBuilder<T> addSelectable(ComponentRegistry& reg, const char* name) {
    auto b = reg.add<T>(name);
    b.field("m_interactable", asMemberOf<T>(&Selectable::m_interactable))
        .field("m_targetGraphic", asMemberOf<T>(&Selectable::m_targetGraphic))
        .field("m_normalColor", asMemberOf<T>(&Selectable::m_normalColor))
        .field("m_pressedColor", asMemberOf<T>(&Selectable::m_pressedColor))
        .field("m_disabledColor", asMemberOf<T>(&Selectable::m_disabledColor))
        .field("m_highlightedColor", asMemberOf<T>(&Selectable::m_highlightedColor));
    return b;
}

template <typename T>
ComponentTypeBuilder<T> addButton(ComponentRegistry& reg, const char* name) {
    auto b = addSelectable<T>(reg, name);
    // The template key is "onClick" while the member is m_onClick; renaming the member leaves
    // templates valid, renaming the key does not.
    b.field("onClick", asMemberOf<T>(&Button::m_onClick));
    return b;
}

// Stands alone, with no shared layer under it. As with a button's event, the key "onValueChanged"
// lacks the member's m_ prefix, while the other keys equal their member names.
template <typename T>
ComponentTypeBuilder<T> addScrollRect(ComponentRegistry& reg, const char* name) {
    auto b = reg.add<T>(name);
    b.field("m_content", asMemberOf<T>(&ScrollRect::m_content))
        .field("m_viewport", asMemberOf<T>(&ScrollRect::m_viewport))
        .field("m_horizontal", asMemberOf<T>(&ScrollRect::m_horizontal))
        .field("m_vertical", asMemberOf<T>(&ScrollRect::m_vertical))
        .field("m_movementType", asMemberOf<T>(&ScrollRect::m_movementType))
        .field("m_inertia", asMemberOf<T>(&ScrollRect::m_inertia))
        .field("m_decelerationRate", asMemberOf<T>(&ScrollRect::m_decelerationRate))
        .field("onValueChanged", asMemberOf<T>(&ScrollRect::m_onValueChanged));
    return b;
}

}  // namespace engine::ui
