// The quick return home's countdown over the player: a caption and a bar that fills in returnTime
// seconds, then the HUD takes the player home (GameView::returnCavas). The HUD creates it from its
// template (GameView::m_returnBack) under the player and may break it off by destroying it; it destroys
// itself once the return has started. Its end, either way, clears Global::m_isQuickBackHome.
#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class returnHome : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_spRenderA;  // the bar's frame; its width is the full bar
    engine::Ref<engine::SpriteRenderer> m_spRenderB;  // the fill, growing from width 0
    engine::Ref<engine::TextMesh> m_textMesh;         // the caption over the bar
    float timer = 0;                                  // seconds since the countdown began
    bool isReturn = false;                            // the return has started
    float returnTime = 2;                             // seconds
    std::string tipText;                              // kept, not shown
    bool isCanBreak = true;                           // the countdown may be broken off

    void start() override;
    void update() override;
    void onDestroy() override;
};
