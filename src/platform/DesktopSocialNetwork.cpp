/*
 * Plays a social SDK: it logs the calls and answers on the next frame with results drawn from two
 * queues, one for logins and one for shares, both filled from settings at construction. Work has
 * to go in order: initialize, wait for its callback, log in, wait for the answer, then share; a
 * login or share made too early is answered with a failure. Delayed steps hold self_ weakly, so
 * they do nothing once the network is destroyed.
 */
#include "platform/DesktopSocialNetwork.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "platform/Masked.h"
#include "platform/NextFrame.h"

namespace platform {

namespace {

using Answer = DesktopSocialNetwork::Answer;

constexpr std::array<std::pair<std::string_view, Answer>, 5> kAnswerNames{{
    {"success", Answer::success},
    {"failure", Answer::failure},
    {"cancel", Answer::cancel},
    {"none", Answer::none},
    {"duplicate", Answer::duplicate},
}};

// Strips spaces only, not tabs. In "  a b " the first and last letters stand at 2 and 4, so 4 - 2
// + 1 = 3 characters remain. A text of spaces alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string quoted(const std::optional<std::string>& s) { return s ? fmt::format("\"{}\"", *s) : "none"; }

std::string listed(const SocialNetwork::Params& params) {
    std::string text;
    for (const auto& [name, value] : params)
        text += fmt::format("{}\"{}\": \"{}\"", text.empty() ? "" : ", ", name, value);
    return "{" + text + "}";
}

// A malformed setting counts like an empty one: the queue stays empty, and next then answers
// success throughout.
std::deque<Answer> scriptOf(const char* key) {
    const std::string text = engine::Settings::instance().getString(key);
    if (text.empty()) return {};
    if (auto script = DesktopSocialNetwork::parseScript(text)) return *script;
    engine::log::warn("social: the setting '{}' is no list of answers ({}); it is ignored", key,
                      "success, failure, cancel, none, duplicate");
    return {};
}

}  // namespace

std::unique_ptr<SocialNetwork> SocialNetwork::create() { return std::make_unique<DesktopSocialNetwork>(); }

// Reads a comma-separated list of answers, all or nothing: one unknown word refuses the whole
// text, while blank text is a valid empty script. For "cancel, none" the comma is at 6, cancel is
// taken, 7 characters are dropped and none is left for the last round.
std::optional<std::deque<Answer>> DesktopSocialNetwork::parseScript(std::string_view text) {
    if (text.size() > kMaxScriptLength) return std::nullopt;
    std::deque<Answer> script;
    if (trimmed(text).empty()) return script;
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view word = trimmed(text.substr(0, comma));
        const auto* named = std::find_if(kAnswerNames.begin(), kAnswerNames.end(),
                                         [word](const auto& entry) { return entry.first == word; });
        // The count is tested before the push, so a script of exactly kMaxAnswers passes. A
        // trailing comma leaves an empty word, which is not in the table and refuses the text.
        if (named == kAnswerNames.end() || script.size() == kMaxAnswers) return std::nullopt;
        script.push_back(named->second);
        if (comma == std::string_view::npos) return script;
        text.remove_prefix(comma + 1);
    }
}

DesktopSocialNetwork::DesktopSocialNetwork() : logins_(scriptOf(kLoginsKey)), shares_(scriptOf(kSharesKey)) {}

Answer DesktopSocialNetwork::next(std::deque<Answer>& script) {
    if (script.empty()) return Answer::success;
    const Answer a = script.front();
    script.pop_front();
    return a;
}

void DesktopSocialNetwork::answer(Answer answer, Result success, std::string error, std::function<void()> effect,
                                  ResultHandler handler) {
    if (answer == Answer::none) {
        engine::log::info("social: no answer comes");
        return;
    }
    // Only one outcome is filled in: the error, the cancelled flag or the success result.
    Result result;
    if (answer == Answer::failure) {
        result.error = std::move(error);
    } else if (answer == Answer::cancel) {
        result.cancelled = true;
    } else {
        result = std::move(success);
    }
    const int times = answer == Answer::duplicate ? 2 : 1;
    const bool succeeded = answer == Answer::success || answer == Answer::duplicate;
    onNextFrame([weak = std::weak_ptr<DesktopSocialNetwork*>(self_), result, times, succeeded, effect, handler] {
        if (!weak.lock()) return;
        // effect may hold a raw this, so it runs only after the check that the network still
        // exists. It runs once, even for a duplicate, and before the handler, so a handler that
        // shares right after a login finds the user id set.
        if (succeeded && effect) effect();
        for (int i = 0; i < times; ++i) {
            engine::log::info("social: answer: error \"{}\", result \"{}\", cancelled {}", result.error, result.raw,
                              result.cancelled);
            // The handler may destroy the network, so a duplicate checks again before its second
            // call.
            if (!weak.lock()) return;
            handler(result);
        }
    });
}

void DesktopSocialNetwork::initialize(const std::string& appId, std::function<void()> done) {
    engine::log::info("social: initialise with app id {}", masked(appId, 4));
    // The flag is set a frame later, so a first login in the same frame as initialize fails; it is
    // set before done runs, so done may log in.
    onNextFrame([weak = std::weak_ptr<DesktopSocialNetwork*>(self_), done = std::move(done)] {
        const auto self = weak.lock();
        if (!self) return;
        (*self)->initialized_ = true;
        if (done) done();
    });
}

void DesktopSocialNetwork::activateApp() { engine::log::info("social: app activated"); }

void DesktopSocialNetwork::logInWithPublishPermissions(const std::vector<std::string>& permissions,
                                                       ResultHandler handler) {
    engine::log::info("social: log in with the publish permissions {}",
                      fmt::format("{}", fmt::join(permissions, ", ")));
    // Answered without calling next, so an early login uses up no scripted answer.
    if (!initialized_) {
        answer(Answer::failure, {}, "desktop: the SDK is not initialised", nullptr, std::move(handler));
        return;
    }
    Result success;
    success.raw =
        fmt::format("{{\"user_id\": \"{}\", \"granted_permissions\": \"{}\"}}", kUserId, fmt::join(permissions, ","));
    answer(
        next(logins_), std::move(success), "desktop: the login failed", [this] { userId_ = kUserId; },
        std::move(handler));
}

// Shared path of links, feed posts and invites, which draw on one queue in the order they are
// called.
void DesktopSocialNetwork::share(const std::string& call, ResultHandler handler) {
    engine::log::info("social: {}", call);
    if (!isLoggedIn()) {
        answer(Answer::failure, {}, "desktop: nobody is logged in", nullptr, std::move(handler));
        return;
    }
    Result success;
    // The number is taken before the answer is drawn, so a refused share also uses one up and the
    // ids of successful posts may skip.
    success.raw = fmt::format("{{\"post_id\": \"{}_{}\"}}", kUserId, ++posts_);
    answer(next(shares_), std::move(success), "desktop: the network refused it", nullptr, std::move(handler));
}

void DesktopSocialNetwork::shareLink(const std::string& link, const std::string& title, const std::string& description,
                                     const std::optional<std::string>& photo, ResultHandler handler) {
    share(fmt::format("share link \"{}\", title \"{}\", description \"{}\", photo {}", link, title, description,
                      quoted(photo)),
          std::move(handler));
}

void DesktopSocialNetwork::feedShare(const std::string& toId, const std::string& link, const std::string& linkName,
                                     const std::string& caption, const std::string& description,
                                     const std::optional<std::string>& picture, const std::string& mediaSource,
                                     ResultHandler handler) {
    share(fmt::format("feed share to \"{}\", link \"{}\", link name \"{}\", caption \"{}\", description \"{}\", "
                      "picture {}, media source \"{}\"",
                      toId, link, linkName, caption, description, quoted(picture), mediaSource),
          std::move(handler));
}

void DesktopSocialNetwork::appInvite(const std::string& appLink, const std::optional<std::string>& previewImage,
                                     ResultHandler handler) {
    share(fmt::format("app invite \"{}\", preview image {}", appLink, quoted(previewImage)), std::move(handler));
}

// Only logged: it needs neither initialisation nor a login, and no answer follows.
void DesktopSocialNetwork::logAppEvent(const std::string& name, std::optional<float> value, const Params& params) {
    engine::log::info("social: app event \"{}\", value {}, parameters {}", name,
                      value ? fmt::format("{}", *value) : std::string("none"), listed(params));
}

void DesktopSocialNetwork::logPurchase(float amount, const std::string& currency, const Params& params) {
    engine::log::info("social: purchase of {} {}, parameters {}", amount, currency, listed(params));
}

}  // namespace platform
