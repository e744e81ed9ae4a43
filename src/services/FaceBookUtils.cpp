/*
 * Carries logins, shares and invites to the social SDK and their outcomes back to the callbacks. A
 * share or invite asked for while logged out is parked in its record and calls Login(); if the SDK
 * is not initialised yet, initWithLogin carries that login over to OnInitComplete. The login's
 * answer reaches FaceBookLogCallBack, which tells mLoginCallBack and then makes the parked call
 * again, this time with a user logged in.
 */
#include "services/FaceBookUtils.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "platform/UrlOpener.h"

namespace {

constexpr const char* kPublishPermission = "publish_actions";
constexpr const char* kLinkTitle = "Ashvale";
constexpr const char* kFeedLinkName = "Brasswing";

}  // namespace

FaceBookUtils& FaceBookUtils::FaceBookInstance() {
    if (!mInstance) {
        // The constructor is private, so std::make_shared could not call it.
        mInstance = std::shared_ptr<FaceBookUtils>(new FaceBookUtils());
        // Made first, then started: the SDK's answers may reach the instance from the next frame on.
        if (mInstance->m_sdk->isInitialized())
            mInstance->m_sdk->activateApp();
        else
            mInstance->initSdk();
    }
    return *mInstance;
}

FaceBookUtils::FaceBookUtils() : m_sdk(platform::SocialNetwork::create()) {}

bool FaceBookUtils::isAppId(std::string_view id) {
    // Signs, spaces and letters fail as well as a wrong length: "12a" and a text of 21 digits are
    // both refused.
    return !id.empty() && id.size() <= kMaxAppIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string FaceBookUtils::pageUrl() { return engine::Settings::instance().getString(kPageUrlKey); }

bool FaceBookUtils::initSdk() {
    // Read afresh on each call, so an id set after a failed start is picked up by the next
    // Login().
    const std::string appId = engine::Settings::instance().getString(kAppIdKey);
    if (!isAppId(appId)) {
        engine::log::warn(
            "social network not initialised: the setting '{}' must hold the app id, 1 to {} decimal digits", kAppIdKey,
            kMaxAppIdLength);
        return false;
    }
    m_sdk->initialize(appId, [this] { OnInitComplete(); });
    return true;
}

platform::SocialNetwork::ResultHandler FaceBookUtils::once(void (FaceBookUtils::*handler)(const Result&),
                                                           const char* request) {
    // The flag is shared because copying a std::function copies its captures, and all copies must
    // agree on whether the answer was told. It is set before the handler runs, so a second answer
    // arriving from inside the handler is dropped too.
    return [this, handler, request, told = std::make_shared<bool>(false)](const Result& result) {
        if (*told) {
            engine::log::info("social: a second answer to one {} is ignored", request);
            return;
        }
        *told = true;
        (this->*handler)(result);
    };
}

std::optional<std::string> FaceBookUtils::picture(const std::string& address) {
    // An empty address becomes no picture at all, so the SDK is not handed "" as one.
    if (address.empty()) return std::nullopt;
    return address;
}

void FaceBookUtils::OnInitComplete() {
    isLogin = m_sdk->isLoggedIn();
    isInit = m_sdk->isInitialized();
    // A user already logged in at this point gets the id kept by an earlier login, not one asked
    // of the SDK.
    if (isLogin) m_fbUserId = engine::Settings::instance().getString(kUserIdKey);
    mInitCallBack(isLogin, isInit);
    if (isInit && initWithLogin) {
        // Lowered before the login, so that a later completion does not start another one.
        initWithLogin = false;
        Login();
    }
    m_sdk->activateApp();
}

void FaceBookUtils::Login() {
    if (m_sdk->isInitialized()) {
        m_sdk->logInWithPublishPermissions({kPublishPermission}, once(&FaceBookUtils::FaceBookLogCallBack, "login"));
        return;
    }
    // Raised before initSdk(), so that OnInitComplete finds it however soon the SDK completes.
    initWithLogin = true;
    // Without an SDK that can start, no login will ever answer: it failed.
    if (!initSdk()) {
        // Taken back because this login has now been answered; a later initialisation must not
        // repeat it.
        initWithLogin = false;
        mLoginCallBack("");
    }
}

void FaceBookUtils::FaceBookLogCallBack(const Result& result) {
    isLogin = m_sdk->isLoggedIn();
    // An error outranks a cancel, and an answer with no text counts as failed unless it was
    // cancelled. No error, raw "x" and cancelled gives "Cancelled:x"; the same with an error gives
    // "".
    if (!result.error.empty() || (!result.cancelled && result.raw.empty())) {
        mLoginCallBack("");
    } else if (result.cancelled) {
        mLoginCallBack("Cancelled:" + result.raw);
    } else {
        m_fbUserId = m_sdk->userId();
        engine::log::info("m_fbUserId:{}", m_fbUserId);
        // An empty id is not written, so the one kept in the settings survives. A failed save only
        // warns, and the login still counts as a success.
        if (!m_fbUserId.empty()) {
            auto& settings = engine::Settings::instance();
            settings.setString(kUserIdKey, m_fbUserId);
            if (!settings.save()) engine::log::warn("social: the user id could not be kept in the settings");
        }
        mLoginCallBack("Success" + result.raw);
    }
    // Without a user the records stay raised, so a parked request waits for a later login that
    // succeeds.
    if (!m_sdk->isLoggedIn()) return;
    // The first waiting request runs; the others are dropped with it.
    if (mShareLinkData.enable) {
        // The copy keeps the arguments apart from the record, which shareLink writes to while it
        // holds them by reference.
        const st_FbLinkShareData link = mShareLinkData;
        shareLink(link.url, link.title, link.Description, link.imageurl);
    } else if (mShareFeedData.enable) {
        const st_FbFeedShareData feed = mShareFeedData;
        shareFeed(feed.url, feed.title, feed.caption, feed.Description, feed.imageurl);
    } else if (mInviteData.enable) {
        const st_FbInviteData invite = mInviteData;
        InviteFriends(invite.url, invite.imgurl);
    }
    // With a link and an invite both parked, the link goes out and the invite is cleared without a
    // call to mInviteCallBack.
    mShareLinkData.enable = mShareFeedData.enable = mInviteData.enable = false;
}

void FaceBookUtils::shareLink(const std::string& url, const std::string& title, const std::string& description,
                              const std::string& imageurl) {
    if (!m_sdk->isLoggedIn()) {
        // Parked before Login(), so that the login's answer finds the record however soon it
        // comes.
        mShareLinkData = {true, url, title, description, imageurl};
        Login();
        return;
    }
    // A share that goes out now also cancels an older parked one, which a later login would
    // otherwise post.
    mShareLinkData.enable = false;
    m_sdk->shareLink(url, kLinkTitle, description, picture(imageurl),
                     once(&FaceBookUtils::FaceBookSharCallBack, "share"));
}

void FaceBookUtils::shareFeed(const std::string& url, const std::string& title, const std::string& caption,
                              const std::string& description, const std::string& imageurl) {
    if (!m_sdk->isLoggedIn()) {
        mShareFeedData = {true, url, title, caption, description, imageurl};
        Login();
        return;
    }
    mShareFeedData.enable = false;
    m_sdk->feedShare("", url, kFeedLinkName, caption, description, picture(imageurl), "",
                     once(&FaceBookUtils::FaceBookSharCallBack, "share"));
}

void FaceBookUtils::InviteFriends(const std::string& url, const std::string& imgurl) {
    if (!m_sdk->isLoggedIn()) {
        mInviteData = {true, url, imgurl};
        Login();
        return;
    }
    mInviteData.enable = false;
    m_sdk->appInvite(url, picture(imgurl), once(&FaceBookUtils::InviteCallBack, "invite"));
}

namespace {

// A share's or an invite's outcome as its callback is told it.
void tell(const FaceBookUtils::ShareResult& callback, const FaceBookUtils::Result& result) {
    // Success needs an answer text, no error and no cancel. Here a cancel outranks an error,
    // unlike in a login, and a wholly blank answer is told as false with "".
    if (!result.raw.empty() && result.error.empty() && !result.cancelled)
        callback(true, result.raw);
    else
        callback(false, result.cancelled ? "Cancelled" : result.error);
}

}  // namespace

void FaceBookUtils::FaceBookSharCallBack(const Result& result) { tell(mShareCallBack, result); }

void FaceBookUtils::InviteCallBack(const Result& result) { tell(mInviteCallBack, result); }

std::optional<platform::SocialNetwork::Params> FaceBookUtils::eventParams(std::string_view param) {
    if (param.size() > kMaxEventParamsLength) return std::nullopt;
    platform::SocialNetwork::Params params;
    // Takes one piece off the front per pass: "a,1;;b,2,3" gives a = "1", skips the empty piece,
    // and gives b = "2,3", as the first comma splits. An empty text gives an empty list, not none.
    while (!param.empty()) {
        const size_t end = param.find(';');
        const std::string_view pair = param.substr(0, end);
        // The last piece has no ";", and npos + 1 would wrap to 0: nothing would be removed, and
        // the same piece would come back as a duplicate name.
        param.remove_prefix(end == std::string_view::npos ? param.size() : end + 1);
        if (pair.empty()) continue;
        const size_t comma = pair.find(',');
        if (comma == std::string_view::npos || comma == 0) return std::nullopt;
        // emplace leaves the first value in place and reports the repeated name, which refuses the
        // whole text.
        if (!params.emplace(pair.substr(0, comma), pair.substr(comma + 1)).second) return std::nullopt;
    }
    return params;
}

void FaceBookUtils::LogEvent(const std::string& key, const std::string& param) {
    const auto params = eventParams(param);
    if (!params) {
        engine::log::warn(
            "social: the event '{}' is not logged: its parameters are no list of name,value pairs "
            "separated by ';' of at most {} characters",
            key, kMaxEventParamsLength);
        return;
    }
    m_sdk->logAppEvent(key, std::nullopt, *params);
}

// The currency is fixed and nothing is converted, so the price must already be in US dollars.
void FaceBookUtils::LogPuches(float price) { m_sdk->logPurchase(price, "USD", {}); }

void FaceBookUtils::FollowFaceBook() { platform::openUrl(pageUrl()); }
