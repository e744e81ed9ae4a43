// The social-network SDK as the game sees it: initialising with the app's id, reporting app activation,
// logging the player in with publish permissions, the logged-in user's id, sharing a link, posting to the
// player's feed, app invites, and logging app events and purchases. Logins, shares and invites answer
// later through the handler they were given. The social wrapper (FaceBookUtils) owns one for the process;
// create() gives the platform's own (on the desktop, a stand-in that logs every call and answers from a
// script).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SocialNetwork {
public:
    // The answer to a login, a share or an invite.
    struct Result {
        std::string error;  // empty when there is none
        std::string raw;    // the network's own answer text
        bool cancelled = false;
    };
    using ResultHandler = std::function<void(const Result&)>;
    using Params = std::map<std::string, std::string>;

    static std::unique_ptr<SocialNetwork> create();

    virtual ~SocialNetwork() = default;
    virtual bool isInitialized() const = 0;
    // done is called once the SDK has started (isInitialized then tells whether it did).
    virtual void initialize(const std::string& appId, std::function<void()> done) = 0;
    virtual void activateApp() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void logInWithPublishPermissions(const std::vector<std::string>& permissions, ResultHandler handler) = 0;
    // The user id of the login's access token; empty while nobody is logged in.
    virtual std::string userId() const = 0;
    virtual void shareLink(const std::string& link, const std::string& title, const std::string& description,
                           const std::optional<std::string>& photo, ResultHandler handler) = 0;
    // toId: whose feed ("" for the player's own).
    virtual void feedShare(const std::string& toId, const std::string& link, const std::string& linkName,
                           const std::string& caption, const std::string& description,
                           const std::optional<std::string>& picture, const std::string& mediaSource,
                           ResultHandler handler) = 0;
    virtual void appInvite(const std::string& appLink, const std::optional<std::string>& previewImage,
                           ResultHandler handler) = 0;
    virtual void logAppEvent(const std::string& name, std::optional<float> value, const Params& params) = 0;
    virtual void logPurchase(float amount, const std::string& currency, const Params& params) = 0;
};

}  // namespace platform
