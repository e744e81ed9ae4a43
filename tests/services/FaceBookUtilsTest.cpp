// The social wrapper on the desktop social network: the SDK starts only with a well-formed app id, which
// the log masks; a share asked for while logged out waits, logs in and runs after a successful login;
// every login and share is told once, whatever the network answers; and the event parameters are read
// only when they are a list of name,value pairs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "game/ProcessReset.h"
#include "platform/DesktopSocialNetwork.h"
#include "services/FaceBookUtils.h"
#include "support/EngineTest.h"

namespace {

using Answer = platform::DesktopSocialNetwork::Answer;
constexpr const char* kAppId = "123456789012345";

// Holds the settings the wrapper needs and records what it logs and tells. Tests reach the wrapper
// through social() or ready(), which attach the recording listeners; the first test makes its own
// wrappers with other ids.
class FaceBookUtilsTest : public testing_support::EngineTest {
protected:
    engine::log::Capture cap;
    std::vector<std::string> logins;
    std::vector<std::pair<bool, std::string>> shares;

    FaceBookUtilsTest() {
        auto& settings = engine::Settings::instance();
        settings.open(engine::App::persistentDataPath() / "settings.json");
        // Values left in the settings file would change the outcome, for example a stored user id,
        // so the file is emptied before the two keys are set. The app id has to be there before
        // the wrapper starts.
        settings.deleteAll();
        settings.setString(FaceBookUtils::kAppIdKey, kAppId);
        settings.setString(FaceBookUtils::kPageUrlKey, "https://social.example/ashvale");
    }
    ~FaceBookUtilsTest() override { engine::Settings::instance().deleteAll(); }

    // The wrapper, made now, with the test's listeners on its login and share callbacks.
    FaceBookUtils& social() {
        FaceBookUtils& s = FaceBookUtils::FaceBookInstance();
        // social() is called many times in a test, also through network(). The listeners are added
        // only while the login callback has none, since adding them again would record each
        // outcome twice.
        if (s.mLoginCallBack.empty()) {
            s.mLoginCallBack += [this](std::string result) { logins.push_back(std::move(result)); };
            s.mShareCallBack += [this](bool ok, std::string result) { shares.emplace_back(ok, std::move(result)); };
        }
        return s;
    }
    // Goes through social(), so asking for the network also makes the wrapper and attaches the
    // listeners. The cast throws if the network is not the desktop one.
    platform::DesktopSocialNetwork& network() {
        return dynamic_cast<platform::DesktopSocialNetwork&>(social().network());
    }
    // Made and initialised, and logged in when asked.
    FaceBookUtils& ready(bool loggedIn) {
        FaceBookUtils& s = social();
        // The SDK finishes its start on a frame, not inside the call that makes the wrapper, so
        // one frame has to pass before a login.
        frames(1);
        if (loggedIn) {
            s.Login();
            frames(1);
            // The answer to this preparing login is dropped, so that logins holds only what the
            // test itself causes.
            logins.clear();
        }
        // Start and login write log lines too. Without this, a later check could match one of
        // them.
        cap.clear();
        return s;
    }
    // The third argument is the caption and the fourth the description. The empty last one is the
    // picture, which the log shows as "none".
    void feed(FaceBookUtils& s) {
        s.shareFeed("https://social.example/ashvale", "title", "测试内容", "一款休闲游戏", "");
    }
};

TEST_F(FaceBookUtilsTest, TheSdkStartsOnlyWithAWellFormedAppIdWhichTheLogMasks) {
    // The ids are empty, broken by a letter, and 21 digits long. The accepted one has 15 digits.
    for (const char* id : {"", "12a45", "123456789012345678901"}) {
        // The wrapper is kept for the process, so without the reset the next id would meet the one
        // already made with the previous id.
        game::resetProcess();
        engine::Settings::instance().setString(FaceBookUtils::kAppIdKey, id);
        engine::log::Capture c;
        FaceBookUtils& s = FaceBookUtils::FaceBookInstance();
        frames(1);
        EXPECT_TRUE(c.has(engine::log::Level::warning, {"social network not initialised", FaceBookUtils::kAppIdKey}))
            << id;
        EXPECT_FALSE(s.isInit) << id;
        std::vector<std::string> told;
        s.mLoginCallBack += [&told](std::string result) { told.push_back(std::move(result)); };
        // After a failed start the login is answered with an empty string before the call returns,
        // without a frame. It is not put off either, so initWithLogin stays false.
        s.Login();
        EXPECT_EQ(told, std::vector<std::string>{""}) << id << ": a login without an SDK fails at once";
        EXPECT_FALSE(s.initWithLogin) << id;
    }
    game::resetProcess();
    engine::Settings::instance().setString(FaceBookUtils::kAppIdKey, kAppId);
    engine::log::Capture c;
    std::vector<std::pair<bool, bool>> told;
    FaceBookUtils& s = FaceBookUtils::FaceBookInstance();
    // The listener is added after the wrapper is made but before the first frame, which is early
    // enough because the start is reported on that frame. The pair is login first, then init.
    s.mInitCallBack += [&told](bool login, bool init) { told.emplace_back(login, init); };
    // Asking for the SDK again gives the same object. The single entry in told shows that the
    // start was reported once all the same.
    EXPECT_EQ(&FaceBookUtils::initFacebookSdk(), &s);
    frames(1);
    EXPECT_TRUE(s.isInit);
    EXPECT_FALSE(s.isLogin);
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{false, true}}));
    // The log keeps the last four of the 15 digits, so eleven stars come before 2345.
    EXPECT_TRUE(c.has(engine::log::Level::info, {"social: initialise with app id ***********2345"}));
    EXPECT_TRUE(c.has(engine::log::Level::info, {"social: app activated"}));
    // Looks through the captured lines of all levels, not only the masked one, for the first ten
    // digits of the id.
    for (const auto& line : c.lines()) EXPECT_EQ(line.text.find("1234567890"), std::string::npos) << line.text;
}

TEST_F(FaceBookUtilsTest, AFeedShareWhileLoggedOutWaitsLogsInAndPostsAfterTheLogin) {
    FaceBookUtils& s = social();
    feed(s);  // before the SDK has even started: it logs in as soon as it has
    // The share is kept in mShareFeedData with enable set, and initWithLogin remembers that a
    // login must follow the start.
    EXPECT_TRUE(s.mShareFeedData.enable);
    EXPECT_EQ(s.mShareFeedData.caption, "测试内容");
    EXPECT_TRUE(s.initWithLogin);
    // The steps take one frame each. This frame starts the SDK and asks for the login, the second
    // brings the login's answer and sends the waiting share, and the third brings the share's
    // answer.
    frames(1);
    EXPECT_FALSE(s.initWithLogin);
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"social: log in with the publish permissions publish_actions"}));
    EXPECT_TRUE(shares.empty());
    frames(1);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].starts_with("Success{")) << logins[0];
    EXPECT_TRUE(s.isLogin);
    EXPECT_EQ(s.getFBuserId(), platform::DesktopSocialNetwork::kUserId);
    // The user id is written to the settings as well as kept in the wrapper, and both must agree.
    EXPECT_EQ(engine::Settings::instance().getString(FaceBookUtils::kUserIdKey), s.getFBuserId());
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"m_fbUserId:", platform::DesktopSocialNetwork::kUserId}));
    // The flag is cleared when the share is handed to the network, one frame before its outcome is
    // known.
    EXPECT_FALSE(s.mShareFeedData.enable);
    EXPECT_TRUE(cap.has(engine::log::Level::info,
                        {"feed share to \"\", link \"https://social.example/ashvale\", link name \"Brasswing\", "
                         "caption \"测试内容\", description \"一款休闲游戏\", picture none, media source \"\""}));
    frames(1);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_TRUE(shares[0].first);
    EXPECT_NE(shares[0].second.find("post_id"), std::string::npos);
}

TEST_F(FaceBookUtilsTest, EachShareIsToldItsOutcomeOnce) {
    struct Case {
        Answer answer;
        std::vector<std::pair<bool, std::string>> told;
    };
    // With a user logged in, a share goes straight to the network, so the scripted answers meet
    // shares and no login comes between.
    FaceBookUtils& s = ready(true);
    // A failure passes on the network's own text, a cancel gives "Cancelled", and a share that
    // gets no answer tells nothing at all.
    for (const Case& c : {Case{Answer::failure, {{false, "desktop: the network refused it"}}},
                          Case{Answer::cancel, {{false, "Cancelled"}}}, Case{Answer::none, {}}}) {
        shares.clear();
        network().scriptShares({c.answer});
        feed(s);
        // One frame is enough for the answer. The second would show a report that came twice.
        frames(2);
        EXPECT_EQ(shares, c.told) << static_cast<int>(c.answer);
    }
    // With duplicate the network answers the same share twice, yet the listener must hear it once,
    // just as with success.
    for (Answer answer : {Answer::success, Answer::duplicate}) {
        shares.clear();
        network().scriptShares({answer});
        // The title given here is not the one that is posted: the log line expected below carries
        // another title, while the link, description and photo pass through unchanged.
        s.shareLink("https://social.example/ashvale", "not posted", "a description", "https://social.example/a.png");
        frames(2);
        ASSERT_EQ(shares.size(), 1u) << static_cast<int>(answer);
        EXPECT_TRUE(shares[0].first);
    }
    EXPECT_TRUE(
        cap.has(engine::log::Level::info, {"share link \"https://social.example/ashvale\", title \"Ashvale\", "
                                           "description \"a description\", photo \"https://social.example/a.png\""}));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"a second answer to one share is ignored"}));
}

// A login that does not report a user leaves the waiting share waiting; the next good one runs it.
TEST_F(FaceBookUtilsTest, EachLoginIsToldOnceAndOnlyALoggedInUserRunsTheWaitingShare) {
    struct Case {
        Answer answer;
        std::vector<std::string> told;
    };
    FaceBookUtils& s = ready(false);
    for (const Case& c : {Case{Answer::failure, {""}}, Case{Answer::cancel, {"Cancelled:"}}, Case{Answer::none, {}}}) {
        logins.clear();
        // The answer has to be scripted before the share is asked for, because the share starts
        // the login itself while nobody is logged in.
        network().scriptLogins({c.answer});
        feed(s);
        frames(2);
        EXPECT_EQ(logins, c.told) << static_cast<int>(c.answer);
        EXPECT_FALSE(s.isLogin);
        // A login that fails, is cancelled or gets no answer keeps the share for a later one.
        EXPECT_TRUE(s.mShareFeedData.enable) << static_cast<int>(c.answer);
        EXPECT_TRUE(shares.empty());
    }
    logins.clear();
    // The last round's login was never answered, and that must not block this one. Its success
    // arrives twice, but the login is told once and the share runs once.
    network().scriptLogins({Answer::duplicate});
    s.Login();
    frames(2);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].starts_with("Success"));
    EXPECT_FALSE(s.mShareFeedData.enable);
    // Three feed shares were asked for, but only one ran: a single feed share can wait, so a new
    // one takes the place of the last.
    EXPECT_EQ(shares.size(), 1u) << "the waiting share ran once";
}

TEST_F(FaceBookUtilsTest, WithLinkFeedAndInviteWaitingALoginRunsOnlyTheLinkShareAndClearsAllThree) {
    FaceBookUtils& s = ready(false);
    // Each of the three calls below may start a login. Leaving them unanswered keeps all three
    // requests waiting until they are checked together.
    network().scriptLogins({Answer::none, Answer::none, Answer::none});
    feed(s);
    s.InviteFriends("https://social.example/app", "");
    s.shareLink("https://social.example/ashvale", "", "", "");
    EXPECT_TRUE(s.mShareLinkData.enable && s.mShareFeedData.enable && s.mInviteData.enable);
    frames(1);
    // The script is used up by now, and a login without a scripted answer succeeds.
    s.Login();
    frames(2);
    // One good login empties all three places. The link share goes first although the feed share
    // was asked for earlier, and the feed share and the invite are dropped without being sent.
    EXPECT_FALSE(s.mShareLinkData.enable || s.mShareFeedData.enable || s.mInviteData.enable);
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"social: share link", "photo none"}));
    EXPECT_FALSE(cap.has(engine::log::Level::info, {"social: feed share"}));
    EXPECT_FALSE(cap.has(engine::log::Level::info, {"social: app invite"}));
}

TEST_F(FaceBookUtilsTest, InvitesAreToldOnTheirOwnCallback) {
    FaceBookUtils& s = ready(true);
    std::vector<std::pair<bool, std::string>> invites;
    s.mInviteCallBack += [&invites](bool ok, std::string result) { invites.emplace_back(ok, std::move(result)); };
    // Invites take their answers from the script for shares, in the order in which they are sent:
    // the first is cancelled and the second is answered twice.
    network().scriptShares({Answer::cancel, Answer::duplicate});
    s.InviteFriends("https://social.example/app", "https://social.example/i.png");
    s.InviteFriends("https://social.example/app", "");
    frames(1);
    // Two entries for three answers: the second answer to the same invite is not passed on.
    ASSERT_EQ(invites.size(), 2u);
    EXPECT_EQ(invites[0], (std::pair<bool, std::string>{false, "Cancelled"}));
    EXPECT_TRUE(invites[1].first);
    EXPECT_TRUE(shares.empty());
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"app invite \"https://social.example/app\", preview image none"}));
}

TEST_F(FaceBookUtilsTest, EventParametersAreNameValuePairsOrTheEventIsNotLogged) {
    using Params = platform::SocialNetwork::Params;
    struct Case {
        const char* text;
        std::optional<Params> params;
    };
    // Semicolons part the pairs, and a name ends at its first comma, so "a,1,2" gives a the value
    // "1,2". An empty value and one closing semicolon are allowed. A piece without a comma, an
    // empty name or a repeated name refuses the whole text. Empty text is valid and gives no
    // parameters, which differs from nullopt.
    for (const Case& c : {Case{"", Params{}}, Case{"level,3;map,Cave Out", Params{{"level", "3"}, {"map", "Cave Out"}}},
                          Case{"a,1;", Params{{"a", "1"}}}, Case{"a,1,2", Params{{"a", "1,2"}}},
                          Case{"a,", Params{{"a", ""}}}, Case{"level", std::nullopt}, Case{"a,1;b", std::nullopt},
                          Case{",1", std::nullopt}, Case{"a,1;a,2", std::nullopt}})
        EXPECT_EQ(FaceBookUtils::eventParams(c.text), c.params) << c.text;
    EXPECT_EQ(FaceBookUtils::eventParams(std::string(FaceBookUtils::kMaxEventParamsLength + 1, ',')), std::nullopt);

    // Nobody is logged in here: events need a started SDK but no user.
    FaceBookUtils& s = ready(false);
    s.LogEvent("map_open", "level,3;map,CaveOut");
    EXPECT_TRUE(
        cap.has(engine::log::Level::info,
                {"social: app event \"map_open\", value none, parameters {\"level\": \"3\", \"map\": \"CaveOut\"}"}));
    cap.clear();
    // The first pair is good, but the piece without a comma stops the whole event. It is not sent
    // with the parameters that could be read.
    s.LogEvent("map_open", "level,3;CaveOut");
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"the event 'map_open' is not logged"}));
    EXPECT_FALSE(cap.has(engine::log::Level::info, {"app event"}));
}

TEST_F(FaceBookUtilsTest, PurchasesAreLoggedInDollarsAndFollowingOpensTheMakersPage) {
    FaceBookUtils& s = ready(false);
    s.LogPuches(2.99f);
    s.FollowFaceBook();
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"social: purchase of 2.99 USD, parameters {}"}));
    EXPECT_TRUE(cap.has(engine::log::Level::info, {"url: open \"https://social.example/ashvale\""}));
    // The address is read from the settings at each call, so removing the key takes effect at once
    // and the same wrapper now only warns.
    engine::Settings::instance().deleteKey(FaceBookUtils::kPageUrlKey);
    s.FollowFaceBook();
    EXPECT_TRUE(cap.has(engine::log::Level::warning, {"url: no address to open"}));
}

// Needs no fixture, because parseScript is static and works on its text alone.
TEST(DesktopSocialNetworkScript, NamesAnswersSeparatedByCommasAndRefusesAnythingElse) {
    using Script = std::deque<Answer>;
    using platform::DesktopSocialNetwork;
    // Empty text is a valid script without answers, not a refusal; nullopt stands for the latter.
    EXPECT_EQ(DesktopSocialNetwork::parseScript(""), Script{});
    EXPECT_EQ(DesktopSocialNetwork::parseScript(" duplicate, cancel ,none,failure,success"),
              (Script{Answer::duplicate, Answer::cancel, Answer::none, Answer::failure, Answer::success}));
    // A comma at either end leaves an empty name, names are matched with their case, and a
    // semicolon does not separate them.
    for (const std::string& bad :
         {std::string("success,"), std::string("Success"), std::string("cancel;none"), std::string(",success")})
        EXPECT_EQ(DesktopSocialNetwork::parseScript(bad), std::nullopt) << bad;
    std::string many = "none";
    // The text starts with one answer and the loop adds kMaxAnswers more, so it is one over the
    // limit.
    for (size_t i = 1; i <= DesktopSocialNetwork::kMaxAnswers; ++i) many += ",none";
    EXPECT_EQ(DesktopSocialNetwork::parseScript(many), std::nullopt);
}

}  // namespace
