// The loading view: a black panel with a background picture fading in, a random tip in the player's
// language and a typed "Loading..." caption, up while the game controller loads a game or a map. The
// object of the template "Prefabs/LoadingView", made by GameControl::showLoading; it destroys itself
// 1 s after exitLoading (the controller's disLoading).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LoadingView : public engine::Component {
public:
    engine::Ref<engine::ui::Image> m_panel;  // full screen; black while loading
    engine::Ref<engine::ui::Image> m_bg;     // the picture
    engine::Ref<engine::ui::Text> m_tips;
    std::vector<std::string> m_desEn;  // the tips, one is chosen
    std::vector<std::string> m_desCh;
    engine::Ref<engine::ui::Text> loading;  // the caption

    LoadingView();

    void start() override;
    // The panel clears, the texts go, the picture fades out over 1 s, then the view is destroyed.
    void exitLoading();

    // "加载中" in Chinese, else "Loading"; typed out to three dots over and over.
    static std::string caption();

private:
    bool m_exited = false;
};
