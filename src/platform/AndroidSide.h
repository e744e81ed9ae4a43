// The app's own Android code as the game sees it: static Java methods of the app's activity class
// ("com.duskhaven.MainActivity", through its static context) and of the engine's current Android
// activity, called by name with ints, floats and texts. The one asynchronous answer is the store's
// purchase result, a text "<shop id>,<result>" that the Android side sends by message ("PauchesComplete")
// to a scene object of the game. The Android bridge (androidMethd) owns one; create() gives the
// platform's own (on the desktop, a stand-in that logs every call and answers purchases as a store would).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class AndroidSide {
public:
    using Arg = std::variant<int32_t, float, std::string>;
    enum class Target {
        appActivity,      // the app's activity class
        currentActivity,  // the engine's current Android activity
    };

    static std::unique_ptr<AndroidSide> create();

    virtual ~AndroidSide() = default;
    // Calls the target's static method with the arguments in order.
    virtual void call(Target target, const std::string& method, const std::vector<Arg>& args) = 0;
    // The same for a method that answers a bool; false when the method cannot be reached.
    virtual bool callBool(Target target, const std::string& method, const std::vector<Arg>& args) = 0;
    // The scene object that the purchase results are sent to by message.
    virtual void setResultReceiver(const std::string& objectName) = 0;
};

}  // namespace platform
