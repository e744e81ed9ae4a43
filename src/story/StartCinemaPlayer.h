// A skeleton in the UI that removes itself once its animation has played through. A component beside
// the UI skeleton it plays; it lives until that first end.
#pragma once

#include "engine/anim/UISkeleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class StartCinemaPlayer : public engine::Component {
public:
    engine::Ref<engine::UISkeleton> m_skele;

    void start() override;
};
