// The social-network SDK on the desktop: nothing leaves the machine. Every call is written to the log as
// the SDK would get it, the app id masked; initialising ends on the next frame, and logins, shares and
// invites are answered on the next frame from two scripts, one for the logins and one for the shares
// and invites, each used up in order. Once a script is used up its requests succeed: a login logs in
// kUserId, a share posts. Nobody is logged in when the stand-in is made. Made by SocialNetwork::create;
// owned by the social wrapper.
//
// Tests script the answers directly; a run of the program reads them from two settings, comma-separated
// answer names, so that scenarios can script it too:
//
//   network.scriptShares({DesktopSocialNetwork::Answer::duplicate, DesktopSocialNetwork::Answer::cancel});
//   "desktop_social_logins": "cancel,success"      (settings.json)
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/SocialNetwork.h"

namespace platform {

class DesktopSocialNetwork final : public SocialNetwork {
public:
    enum class Answer {
        success,    // logged in, or posted
        failure,    // an error text
        cancel,     // the player backed out
        none,       // no answer ever comes
        duplicate,  // a success told twice
    };

    static constexpr const char* kLoginsKey = "desktop_social_logins";
    static constexpr const char* kSharesKey = "desktop_social_shares";
    static constexpr const char* kUserId = "100000000000001";
    // A script is at most this long, in answers and in characters.
    static constexpr size_t kMaxAnswers = 64, kMaxScriptLength = 1024;

    // The answers named in text ("success", "failure", "cancel", "none", "duplicate", separated by ","
    // with spaces around them allowed; "" names none); none for any other text, or a longer one.
    static std::optional<std::deque<Answer>> parseScript(std::string_view text);

    // Made with the scripts of the settings; a setting that is no script is ignored with a warning.
    DesktopSocialNetwork();

    void scriptLogins(std::deque<Answer> answers) { logins_ = std::move(answers); }
    void scriptShares(std::deque<Answer> answers) { shares_ = std::move(answers); }

    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& appId, std::function<void()> done) override;
    void activateApp() override;
    bool isLoggedIn() const override { return !userId_.empty(); }
    void logInWithPublishPermissions(const std::vector<std::string>& permissions, ResultHandler handler) override;
    std::string userId() const override { return userId_; }
    void shareLink(const std::string& link, const std::string& title, const std::string& description,
                   const std::optional<std::string>& photo, ResultHandler handler) override;
    void feedShare(const std::string& toId, const std::string& link, const std::string& linkName,
                   const std::string& caption, const std::string& description,
                   const std::optional<std::string>& picture, const std::string& mediaSource,
                   ResultHandler handler) override;
    void appInvite(const std::string& appLink, const std::optional<std::string>& previewImage,
                   ResultHandler handler) override;
    void logAppEvent(const std::string& name, std::optional<float> value, const Params& params) override;
    void logPurchase(float amount, const std::string& currency, const Params& params) override;

private:
    static Answer next(std::deque<Answer>& script);
    // Tells handler the answer on the next frame (twice for a duplicate): for a success, after its
    // effect, the result given; for a failure, the error given. Nothing when the stand-in is gone by then.
    void answer(Answer answer, Result success, std::string error, std::function<void()> effect, ResultHandler handler);
    // A share or an invite, described as the log writes it.
    void share(const std::string& call, ResultHandler handler);

    bool initialized_ = false;
    std::string userId_;
    int posts_ = 0;
    std::deque<Answer> logins_, shares_;
    // The answers on their way hold it weakly.
    std::shared_ptr<DesktopSocialNetwork*> self_ = std::make_shared<DesktopSocialNetwork*>(this);
};

}  // namespace platform
