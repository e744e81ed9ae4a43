/*
 * Logs calls to Android methods and plays the store for purchases. A pay call to the app's
 * activity takes the next scripted answer at once, and the result travels a frame later as a text
 * message to a scene object found by name. Other calls end with their log line, and bool queries
 * answer false.
 */
#include "platform/DesktopAndroidSide.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "platform/NextFrame.h"

namespace platform {

namespace {

std::string describe(AndroidSide::Target target, const std::string& method, const std::vector<AndroidSide::Arg>& args) {
    std::string text = target == AndroidSide::Target::appActivity ? "MainActivity." : "currentActivity.";
    text += method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        std::visit(
            [&text](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    text += fmt::format("\"{}\"", v);
                else
                    text += fmt::format("{}", v);
            },
            args[i]);
    }
    return text + ")";
}

}  // namespace

std::unique_ptr<AndroidSide> AndroidSide::create() { return std::make_unique<DesktopAndroidSide>(); }

void DesktopAndroidSide::call(Target target, const std::string& method, const std::vector<Arg>& args) {
    engine::log::info("android: {}", describe(target, method, args));
    if (target == Target::appActivity && method == "pay") answerPurchase(args);
}

bool DesktopAndroidSide::callBool(Target target, const std::string& method, const std::vector<Arg>& args) {
    engine::log::info("android: {} answers false on the desktop", describe(target, method, args));
    return false;
}

void DesktopAndroidSide::answerPurchase(const std::vector<Arg>& args) {
    // The shop id must come first and be an int32_t; get_if gives null for a float or a text. The
    // return below comes before the script is read, so such a call uses up no answer.
    const int32_t* id = args.empty() ? nullptr : std::get_if<int32_t>(&args.front());
    if (!id) {
        engine::log::warn("android: a purchase without a shop id is not answered");
        return;
    }
    Answer answer = Answer::success;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    if (answer == Answer::none) return;
    // For shop id 5, failure sends 5,0, cancel 5,2, and success and duplicate 5,1.
    const int result = answer == Answer::failure ? 0 : answer == Answer::cancel ? 2 : 1;
    const std::string text = fmt::format("{},{}", *id, result);
    const int times = answer == Answer::duplicate ? 2 : 1;
    // Receiver and text are copied now, so a receiver set later does not redirect this answer. The
    // engine is looked up on the frame itself, as it may be gone by then.
    onNextFrame([receiver = receiver_, text, times] {
        auto* engine = engine::Engine::currentOrNull();
        engine::GameObject* target = engine ? engine->find(receiver) : nullptr;
        if (!target) {
            engine::log::warn("android: no object \"{}\" takes the purchase result {}", receiver, text);
            return;
        }
        for (int i = 0; i < times; ++i) {
            engine::log::info("android: purchase result \"{}\" to {}", text, receiver);
            target->sendMessage("PauchesComplete", text);
        }
    });
}

}  // namespace platform
