// The social-network wrapper: initialises the social SDK (the platform's SocialNetwork, on the desktop a
// stand-in), logs the player in with the publish permission when a share needs it, shares a link or a
// post on the player's feed, sends app invites, and logs app events and purchases. One plain object for
// the process, made on first use (the game controller makes it as it wakes).
//
// A share or an invite asked for while nobody is logged in waits in its record (mShareLinkData,
// mShareFeedData, mInviteData; a new one of the same kind replaces it) and a login starts; when a login
// reports a logged-in user, the first waiting one in the order link, feed, invite runs and all three
// are cleared. The outcomes go to the callbacks: each login, share and invite is told once, however
// often the SDK answers it.
//
// The SDK's app id (kAppIdKey: decimal digits, never part of the code) and the address of the maker's
// page on the network (kPageUrlKey) are settings of the settings store; without a well-formed app id
// the SDK is not initialised and a warning names the setting (a login then fails at once). The
// logged-in user's id is kept under kUserIdKey.
//
//   FaceBookUtils::FaceBookInstance().mShareCallBack += {this, &sharedView::sharedEnd};
//   FaceBookUtils::FaceBookInstance().shareFeed(url, title, caption, description, "");
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Delegate.h"
#include "framework/ProcessStatic.h"
#include "platform/SocialNetwork.h"

// A link share waiting for a login.
struct st_FbLinkShareData {
    bool enable = false;
    std::string url, title, Description, imageurl;
};

// A feed share waiting for a login.
struct st_FbFeedShareData {
    bool enable = false;
    std::string url, title, caption, Description, imageurl;
};

// An invite waiting for a login.
struct st_FbInviteData {
    bool enable = false;
    std::string url, imgurl;
};

class FaceBookUtils {
public:
    static constexpr const char* kAppIdKey = "social_app_id";
    static constexpr const char* kPageUrlKey = "social_page_url";
    static constexpr const char* kUserIdKey = "m_fbUserId";
    static constexpr size_t kMaxAppIdLength = 20;
    // LogEvent's parameter text is at most this long.
    static constexpr size_t kMaxEventParamsLength = 4096;

    using Result = platform::SocialNetwork::Result;
    // (islogin, isinit)
    using FBInitComplete = kro::Delegate<bool, bool>;
    // "" for a login that failed or came back empty, "Cancelled:" + the network's answer, or "Success" +
    // the network's answer.
    using FBLoginComplete = kro::Delegate<std::string>;
    // (success, the network's answer, or "Cancelled", or the error)
    using ShareResult = kro::Delegate<bool, std::string>;
    using InviteResult = kro::Delegate<bool, std::string>;

    FBInitComplete mInitCallBack;
    FBLoginComplete mLoginCallBack;
    ShareResult mShareCallBack;
    ShareResult mInviteCallBack;
    bool isInit = false;         // the SDK reported itself initialised
    bool isLogin = false;        // the SDK reported a logged-in user
    bool initWithLogin = false;  // log in as soon as the initialisation completes
    st_FbLinkShareData mShareLinkData;
    st_FbFeedShareData mShareFeedData;
    st_FbInviteData mInviteData;
    std::string m_fbUserId;

    FaceBookUtils(const FaceBookUtils&) = delete;
    FaceBookUtils& operator=(const FaceBookUtils&) = delete;

    // The wrapper, made and its SDK initialised on first use.
    static FaceBookUtils& FaceBookInstance();
    static FaceBookUtils& initFacebookSdk() { return FaceBookInstance(); }
    // The wrapper when it was made, else null: for those who only take their handlers off.
    static FaceBookUtils* made() { return mInstance.get(); }

    std::string getFBuserId() const { return m_fbUserId; }
    void Login();
    // The title is not posted: the link's title is always the game's name.
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   const std::string& imageurl);
    // On the player's own feed; the title is not posted: the link's name is always the same.
    void shareFeed(const std::string& url, const std::string& title, const std::string& caption,
                   const std::string& description, const std::string& imageurl);
    void InviteFriends(const std::string& url, const std::string& imgurl);
    // param: "name,value" pairs separated by ";". A text that is no such list logs nothing and a warning.
    void LogEvent(const std::string& key, const std::string& param);
    void LogPuches(float price);
    // Opens the maker's page on the network.
    void FollowFaceBook();

    // The SDK's completion handlers.
    void OnInitComplete();
    void FaceBookLogCallBack(const Result& result);
    void FaceBookSharCallBack(const Result& result);
    void InviteCallBack(const Result& result);

    // True for 1 to kMaxAppIdLength decimal digits.
    static bool isAppId(std::string_view id);
    // LogEvent's parameters: each piece between ";" (empty ones skipped) a name, ",", and its value (the
    // rest of the piece). None when a piece has no "," or an empty name, a name comes twice, or the text
    // is longer than kMaxEventParamsLength.
    static std::optional<platform::SocialNetwork::Params> eventParams(std::string_view param);
    // The maker's page address: the setting kPageUrlKey.
    static std::string pageUrl();

    platform::SocialNetwork& network() { return *m_sdk; }

private:
    FaceBookUtils();
    // Initialises the SDK with the app id of the settings; false, with a warning, without one.
    bool initSdk();
    // A handler for the SDK that passes the first answer to `handler` and drops any later one.
    platform::SocialNetwork::ResultHandler once(void (FaceBookUtils::*handler)(const Result&), const char* request);
    static std::optional<std::string> picture(const std::string& address);

    std::unique_ptr<platform::SocialNetwork> m_sdk;

    static inline std::shared_ptr<FaceBookUtils> mInstance;
    static inline const kro::ProcessStatic<std::shared_ptr<FaceBookUtils>> s_instanceAtStart{mInstance};
};
