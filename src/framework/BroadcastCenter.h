// The game's event bus. Components that do not know each other exchange named events; the parameters
// travel in a pooled DataBundle. Delivery is synchronous: BoradCast returns after every listener ran.
//
// One instance lives for the process, created on first use. A name must be registered before listeners
// can be added to it; the start-up loader registers the ten event names of GameData once. Listeners carry
// their owner (see Callback): owners remove them with a freshly made callback, and a listener whose scene
// owner was destroyed is skipped.
//
//   kro::BroadcastCenter::addListener(GameData::BROADCAST_PlayerDataChanged, {this, &GameView::onEvent});
//   auto b = kro::DataBundle::getDefaultBundle();
//   b->setValue("type", 5).setValue("isFood", true);
//   kro::BroadcastCenter::BoradCast(GameData::BROADCAST_PlayerDataChanged, std::move(b));
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/DataBundle.h"
#include "framework/Delegate.h"

namespace kro {

// The listener list of one event name; listeners take (event name, bundle or null).
using BroadcastHandler = Delegate<const std::string&, DataBundle*>;
using BroadcastListener = BroadcastHandler::Listener;

class BroadcastCenter {
public:
    static BroadcastCenter& Instance();

    // True when the name was not registered yet and now is; false (and no change) otherwise.
    static bool registerBroadcast(std::string_view key);
    // Appends the listener when the name is registered; false otherwise.
    static bool addListener(std::string_view key, BroadcastListener act);
    // Removes every entry equal to the listener from the name's list.
    static void removeListener(std::string_view key, const BroadcastListener& act);
    // Removes every entry equal to the listener from every name's list.
    static void removeAllListenersByActions(const BroadcastListener& act);
    // Delivers (key, bundle) to every listener of a registered name in subscription order, then empties
    // the bundle and returns it to the pool. For a name that is not registered nothing is delivered, the
    // bundle is dropped, not pooled, and a warning names the event (a misspelt name, or one sent before
    // the start-up load registered it).
    static void BoradCast(std::string_view key, std::unique_ptr<DataBundle> bundle = nullptr);
    // Removes the name with its list; no listener is told.
    static void removeBroadCast(std::string_view key);
    static void clearAllBroadCasts();

private:
    BroadcastCenter() = default;

    std::map<std::string, BroadcastHandler, std::less<>> m_callbacks;
};

}  // namespace kro
