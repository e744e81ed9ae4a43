// The sprite under a monster that lights up while the monster plays one of the attacks it warns of,
// showing the player where the blow will land. Hidden from its first frame; the monster shows it when
// such an attack starts and hides it when an attack animation ends, a rush ends or it turns home. A
// component on a child of the monster's template, beside its sprite; it lives with the monster.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class WarningRange : public engine::Component {
public:
    std::vector<std::string> m_animaName;  // the attack animations it warns of
    engine::Ref<engine::SpriteRenderer> m_render;

    void start() override;
    // Shows the range when it warns of the animation.
    void cheackAndShow(const std::string& animation);
    // Fully opaque, respectively fully transparent; the colour stays.
    void showWaring();
    void disWaring();

private:
    void setAlpha(float alpha);
};
