// The small helpers every view uses on its template's objects: show or hide an object (or a child at a
// path), write a text, set a sprite, find a component. Each does nothing when what it names is missing,
// so a template without an optional part draws what it has. Written here once for all views.
//
//   using viewkit::setActive;

//   setActive(cell, "lock", locked);            // cell's child "lock"
//   viewkit::setText(m_title, name);            // a Ref<Text>
//   viewkit::setSprite(icon, engine::Sprite::load(path));   // icon's Image
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace viewkit {

// The component T of o; of parent's child at path (a name or a slash path). Null when there is none.
template <typename T>
T* componentOf(const engine::GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}
template <typename T>
T* childComponent(const engine::GameObject* parent, std::string_view path) {
    return componentOf<T>(parent ? parent->find(path) : nullptr);
}

inline void setActive(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
inline void setActive(const engine::GameObject* parent, std::string_view child, bool on) {
    setActive(parent ? parent->find(child) : nullptr, on);
}
inline void setActive(const engine::GameObject& parent, std::string_view child, bool on) {
    setActive(&parent, child, on);
}
template <typename T>
void setActive(const engine::Ref<T>& o, bool on) {
    setActive(o.get(), on);
}

inline void setText(engine::ui::Text* text, const std::string& s) {
    if (text) text->setText(s);
}
// o's own Text.
inline void setText(engine::GameObject* o, const std::string& s) { setText(componentOf<engine::ui::Text>(o), s); }
inline void setText(const engine::GameObject* parent, std::string_view child, const std::string& s) {
    setText(childComponent<engine::ui::Text>(parent, child), s);
}
inline void setText(const engine::GameObject& parent, std::string_view child, const std::string& s) {
    setText(&parent, child, s);
}
template <typename T>
void setText(const engine::Ref<T>& o, const std::string& s) {
    setText(o.get(), s);
}

inline void setSprite(engine::ui::Image* image, engine::SpritePtr sprite) {
    if (image) image->setSprite(std::move(sprite));
}
// o's own Image.
inline void setSprite(engine::GameObject* o, engine::SpritePtr sprite) {
    setSprite(componentOf<engine::ui::Image>(o), std::move(sprite));
}
template <typename T>
void setSprite(const engine::Ref<T>& o, engine::SpritePtr sprite) {
    setSprite(o.get(), std::move(sprite));
}

}  // namespace viewkit
