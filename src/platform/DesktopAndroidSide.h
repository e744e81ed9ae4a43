// The app's Android side on the desktop. Every call is written to the log as the device would receive
// it ("android: MainActivity.pay(5, "com.duskhaven.ranged_pack", "Ranged Pack", 299, 0)"); the queries
// answer false. A purchase ("pay") is answered on the next frame the way a store answers, by the message
// "PauchesComplete" with "<shop id>,<result>" to the result receiver: by default every purchase succeeds
// (result 1). Tests script the answers of the coming purchases in order. Made by AndroidSide::create;
// owned by the Android bridge.
//
//   side.script({DesktopAndroidSide::Answer::cancel, DesktopAndroidSide::Answer::duplicate});
#pragma once

#include <deque>
#include <string>

#include "platform/AndroidSide.h"

namespace platform {

class DesktopAndroidSide final : public AndroidSide {
public:
    enum class Answer {
        success,    // "<id>,1"
        failure,    // "<id>,0"
        cancel,     // "<id>,2": the player backed out
        duplicate,  // "<id>,1" twice, as a store that reports one purchase again
        none,       // no answer ever comes
    };

    // The answers of the next purchases, in order; once they are used up, purchases succeed.
    void script(std::deque<Answer> answers) { answers_ = std::move(answers); }

    void call(Target target, const std::string& method, const std::vector<Arg>& args) override;
    bool callBool(Target target, const std::string& method, const std::vector<Arg>& args) override;
    void setResultReceiver(const std::string& objectName) override { receiver_ = objectName; }

private:
    void answerPurchase(const std::vector<Arg>& args);

    std::deque<Answer> answers_;
    std::string receiver_;
};

}  // namespace platform
