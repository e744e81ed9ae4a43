/*
 * Offers a review first and, once PlayerData::isPingLun is set, a share instead. shared() begins a
 * SocialRewards::Share and listens to the two FaceBookUtils callbacks; sharedEnd() settles that
 * share and closes the dialog on success, while loginEnd() only reports a login that did not
 * succeed. onDestroy() takes the listeners back and drops an unsettled share, so no answer is
 * delivered to a destroyed dialog.
 */
#include "views/front/sharedView.h"

#include <string>

#include "data/CodeTexts.h"
#include "data/Global.h"
#include "data/res_Location.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioManager.h"
#include "framework/LayerTypes.h"
#include "framework/UIManager.h"
#include "services/FaceBookUtils.h"
#include "state/PlayerData.h"
#include "views/ViewHelpers.h"
#include "views/hud/GameView.h"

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

using kro::Common::CodeText;
using kro::Common::CodeTexts;
using viewkit::setActive;
using viewkit::setText;

namespace {

constexpr const char* kPanel = "Canvas/Panel";

}  // namespace

sharedView::sharedView() {
    onMessage("goPinglun", [this] { goPinglun(); });
    onMessage("shared", [this] { shared(); });
    onMessage("keyExit", [this] { keyExit(); });
}

void sharedView::awake() {
    // Any language other than Chinese gets the English picture.
    const bool chineseArt = kro::Global::m_curLanguage == kro::res_Location_ch;
    setActive(m_chImage, chineseArt);
    setActive(m_enImage, !chineseArt);
    // The two blocks depend on the same flag, so exactly one is switched on. This is decided once:
    // goPinglun() changes the flag but closes the dialog instead of swapping the blocks.
    setActive(m_pinglun, !PlayerData::isPingLun);
    setActive(m_fenxiang, PlayerData::isPingLun);
}

void sharedView::start() {
    BaseUI::start();
    sharedUrl = FaceBookUtils::pageUrl();
    showCaptions();
}

// Runs at the start and again after a share that did not succeed, because the share caption
// depends on PlayerData::isShared. Texts whose path is missing on the template are skipped.
void sharedView::showCaptions() {
    engine::GameObject& root = gameObject();
    setText(root, "Canvas/Panel/Title", CodeTexts::get(CodeText::shareTitle));
    setText(root, "Canvas/Panel/pinglun/Text", CodeTexts::format(CodeText::shareReviewOffer, SocialRewards::kGold));
    setText(root, "Canvas/Panel/pinglun/btn_review/Text", CodeTexts::get(CodeText::shareReviewButton));
    setText(root, "Canvas/Panel/fenxiang/Text",
            PlayerData::isShared ? CodeTexts::get(CodeText::shareAgain)
                                 : CodeTexts::format(CodeText::shareFirstOffer, SocialRewards::kGold));
    setText(root, "Canvas/Panel/fenxiang/btn_share/Text", CodeTexts::get(CodeText::shareButton));
}

engine::Routine sharedView::initViewFinish() {
    co_await engine::nextFrame();
    if (engine::GameObject* panel = gameObject().find(kPanel)) {
        // Starts from nothing; the outBack ease grows the panel slightly past full size before it
        // settles at 1.
        panel->transform().setLocalScale({0, 0, 0});
        engine::tween::scale(*panel, 1, kGrowSeconds).ease(engine::Ease::outBack);
    }
}

void sharedView::onDestroy() {
    // The service is asked for only if shared() subscribed. Each removal must name the same object
    // and method as its addition there.
    if (FaceBookUtils* social = m_listening ? FaceBookUtils::made() : nullptr) {
        social->mShareCallBack -= {this, &sharedView::sharedEnd};
        social->mLoginCallBack -= {this, &sharedView::loginEnd};
    }
    if (m_share) m_share->drop();
    BaseUI::onDestroy();
}

void sharedView::goPinglun() {
    // The dialog stays open for kExitDelay after the first tap, so a second tap in that time must
    // not run the review again.
    if (m_reviewed) return;
    m_reviewed = true;
    kro::AudioManager::playAudio("au_Click");
    if (GameView* view = GameView::current()) view->goShared();
    PlayerData::isPingLun = true;
    startRoutine(closeLater());
}

void sharedView::shared() {
    kro::AudioManager::playAudio("au_Click");
    // A tap while an earlier share is unanswered keeps using that share, so there is never more
    // than one to settle.
    if (!m_share) m_share = SocialRewards::Share::begin();
    FaceBookUtils& social = FaceBookUtils::FaceBookInstance();
    // Subscribes once per dialog; adding the handlers on each tap would run sharedEnd() several
    // times for one answer.
    if (!m_listening) {
        m_listening = true;
        social.mShareCallBack += {this, &sharedView::sharedEnd};
        social.mLoginCallBack += {this, &sharedView::loginEnd};
    }
    social.shareFeed(sharedUrl, sharedTip, shredContex, sharedDescription, sharedImageurl);
}

void sharedView::sharedEnd(bool isSuccess, std::string result) {
    // The first answer empties m_share, so a second one for the same share ends here and cannot
    // settle it twice.
    if (!m_share) {
        engine::log::info("share: an answer no share of the dialog waits for is ignored");
        return;
    }
    const bool paid = m_share->end(isSuccess);
    // Cleared on failure as well, so the next tap on the share button begins a new share.
    m_share.reset();
    if (!isSuccess) {
        toast(CodeTexts::get(result == "Cancelled" ? CodeText::shareCancelled : CodeText::shareFailed));
        showCaptions();
        return;
    }
    // These messages go to the game view because toast() hangs its text on this dialog, which
    // closes just below.
    if (GameView* view = GameView::current()) {
        view->showShareTip();
        if (paid) view->showDefaultToast(CodeTexts::format(CodeText::shareGotGold, SocialRewards::kGold));
    }
    close();
}

void sharedView::loginEnd(std::string result) {
    // A successful login needs no message, as the share's own answer is still to come. After a
    // failed one m_share is kept, so a new tap goes on with it.
    if (!m_share || result.starts_with("Success")) return;
    toast(
        CodeTexts::get(result.starts_with("Cancelled:") ? CodeText::shareLoginCancelled : CodeText::shareLoginFailed));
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
    // The toast is attached to the first child, so a view without children shows none.
    if (gameObject().childCount() == 0) return;
    ShowToast(engine::ui::RectTransform::of(*gameObject().child(0)), text, engine::Color::white(), "ui/Toast", 20,
              false);
}
