#include "views/front/sharedView.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "data/Global.h"
#include "data/res_Location.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "services/FaceBookUtils.h"
#include "state/PlayerData.h"
#include "views/hud/GameView.h"
#include "world/GameControl.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry&) {
    kro::UI::BaseUI::registerView<sharedView>("sharedView")
        .field("m_enImage", &sharedView::m_enImage)
        .field("m_chImage", &sharedView::m_chImage)
        .field("m_pinglun", &sharedView::m_pinglun)
        .field("m_fenxiang", &sharedView::m_fenxiang)
        .field("sharedTip", &sharedView::sharedTip)
        .field("shredContex", &sharedView::shredContex)
        .field("sharedDescription", &sharedView::sharedDescription)
        .field("sharedImageurl", &sharedView::sharedImageurl);
});

namespace {

constexpr const char* kPanel = "Canvas/Panel";

std::string pick(std::string_view ch, std::string_view en) { return std::string(kro::Global::isChinese() ? ch : en); }

GameView* hud() {
    GameControl* gc = GameControl::s_Instance();
    return gc ? gc->m_gameView.get() : nullptr;
}

void setActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

void setText(engine::GameObject& root, std::string_view path, const std::string& text) {
    engine::GameObject* o = root.find(path);
    if (auto* t = o ? o->getComponent<engine::ui::Text>() : nullptr) t->setText(text);
}

}  // namespace

sharedView::sharedView() {
    onMessage("goPinglun", [this] { goPinglun(); });
    onMessage("shared", [this] { shared(); });
    onMessage("keyExit", [this] { keyExit(); });
}

void sharedView::awake() {
    const bool chineseArt = kro::Global::m_curLanguage == kro::res_Location_ch;
    setActive(m_chImage, chineseArt);
    setActive(m_enImage, !chineseArt);
    setActive(m_pinglun, !PlayerData::isPingLun);
    setActive(m_fenxiang, PlayerData::isPingLun);
}

void sharedView::start() {
    BaseUI::start();
    sharedUrl = FaceBookUtils::pageUrl();
    showCaptions();
}

void sharedView::showCaptions() {
    engine::GameObject& root = gameObject();
    setText(root, "Canvas/Panel/Title", pick("喜欢灰谷吗？", "Enjoying Ashvale?"));
    setText(root, "Canvas/Panel/pinglun/Text",
            pick(fmt::format("给游戏评个分吧，可获得{}金币！", SocialRewards::kGold),
                 fmt::format("Rate the game and get {} gold!", SocialRewards::kGold)));
    setText(root, "Canvas/Panel/pinglun/btn_review/Text", pick("去评价", "Rate"));
    setText(root, "Canvas/Panel/fenxiang/Text",
            PlayerData::isShared ? pick("把灰谷分享给你的好友吧！", "Share Ashvale with your friends!")
                                 : pick(fmt::format("分享给好友，首次分享可获得{}金币！", SocialRewards::kGold),
                                        fmt::format("Share Ashvale with your friends: your first share earns {} gold!",
                                                    SocialRewards::kGold)));
    setText(root, "Canvas/Panel/fenxiang/btn_share/Text", pick("分享", "Share"));
}

engine::Routine sharedView::initViewFinish() {
    co_await engine::nextFrame();
    if (engine::GameObject* panel = gameObject().find(kPanel)) {
        panel->transform().setLocalScale({0, 0, 0});
        engine::tween::scale(*panel, 1, kGrowSeconds).ease(engine::Ease::outBack);
    }
}

void sharedView::onDestroy() {
    if (FaceBookUtils* social = m_listening ? FaceBookUtils::made() : nullptr) {
        social->mShareCallBack -= {this, &sharedView::sharedEnd};
        social->mLoginCallBack -= {this, &sharedView::loginEnd};
    }
    if (m_share) m_share->drop();
    BaseUI::onDestroy();
}

void sharedView::goPinglun() {
    if (m_reviewed) return;
    m_reviewed = true;
    kro::AudioManager::playAudio("au_Click");
    if (GameView* view = hud()) view->goShared();
    PlayerData::isPingLun = true;
    startRoutine(closeLater());
}

void sharedView::shared() {
    kro::AudioManager::playAudio("au_Click");
    if (!m_share) m_share = SocialRewards::Share::begin();
    FaceBookUtils& social = FaceBookUtils::FaceBookInstance();
    if (!m_listening) {
        m_listening = true;
        social.mShareCallBack += {this, &sharedView::sharedEnd};
        social.mLoginCallBack += {this, &sharedView::loginEnd};
    }
    social.shareFeed(sharedUrl, sharedTip, shredContex, sharedDescription, sharedImageurl);
}

void sharedView::sharedEnd(bool isSuccess, std::string result) {
    if (!m_share) {
        engine::log::info("share: an answer no share of the dialog waits for is ignored");
        return;
    }
    const bool paid = m_share->end(isSuccess);
    m_share.reset();
    if (!isSuccess) {
        toast(result == "Cancelled" ? pick("分享已取消", "Sharing cancelled") : pick("分享失败", "Sharing failed"));
        showCaptions();
        return;
    }
    if (GameView* view = hud()) {
        view->showShareTip();
        if (paid)
            view->showDefaultToast(pick(fmt::format("获得{}金币!", SocialRewards::kGold),
                                        fmt::format("You got {} gold!", SocialRewards::kGold)));
    }
    close();
}

void sharedView::loginEnd(std::string result) {
    if (!m_share || result.starts_with("Success")) return;
    toast(result.starts_with("Cancelled:") ? pick("已取消登录", "Login cancelled")
                                           : pick("登录失败", "Could not log in"));
}

void sharedView::keyExit() {
    kro::AudioManager::playAudio("au_Click");
    close();
}

void sharedView::close() { kro::UI::UIManager::DestoryTopWithType(kro::UI::ui_view_dialog_sharedView, false); }

engine::Routine sharedView::closeLater() {
    co_await engine::seconds(kExitDelay);
    close();
}

void sharedView::toast(const std::string& text) {
    if (gameObject().childCount() == 0) return;
    ShowToast(engine::ui::RectTransform::of(*gameObject().child(0)), text, engine::Color::white(), "ui/Toast", 20,
              false);
}
