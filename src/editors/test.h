// Empty development components of the editors' folder: they hold their fields and do nothing (testHurt's
// first-frame and per-frame hooks are the base's empty ones). A component each.
#pragma once

#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class test : public engine::Component {
public:
    engine::SpritePtr m_text;
    int32_t m_int = 0;
};

class testHurt : public engine::Component {};
