// The quick return home: a bar over the player that fills in returnTime seconds of game time and then
// switches to the home map through the HUD (GameHud::returnCavas), with the caption "Return home...".
// The HUD's return-home button makes it from its template under the player and its return-home panel
// (HudReturnHome) keeps it; moving the player or the HUD's stop button destroys it early while it may be
// broken off. It destroys itself when it has started the return, and clears Global::m_isQuickBackHome
// whenever it goes.
#pragma once

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class returnHome : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> m_spRenderA;  // the frame: its width is the full bar
    engine::Ref<engine::SpriteRenderer> m_spRenderB;  // the fill, from width 0
    engine::Ref<engine::TextMesh> m_textMesh;
    float timer = 0;  // seconds since the countdown began
    bool isReturn = false;
    float returnTime = 2;  // seconds
    std::string tipText;
    bool isCanBreak = true;

    void start() override;
    void update() override;
    void onDestroy() override;

    // "返回基地..." in Chinese, else "Return home...".
    static std::string caption();
};
