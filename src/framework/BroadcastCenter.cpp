/*
 * Maps each event name to its listener list, which every static call reaches through the single
 * instance. Registration creates the empty list, addListener only fills an existing one, and a
 * broadcast lends its bundle to the listeners before recycling it.
 */
#include "framework/BroadcastCenter.h"

#include "engine/core/Log.h"

namespace kro {

BroadcastCenter& BroadcastCenter::Instance() {
    static BroadcastCenter s_Instance;
    return s_Instance;
}

bool BroadcastCenter::registerBroadcast(std::string_view key) {
    // An existing name keeps its listeners, since try_emplace leaves a present entry untouched.
    return Instance().m_callbacks.try_emplace(std::string(key)).second;
}

bool BroadcastCenter::addListener(std::string_view key, BroadcastListener act) {
    auto& callbacks = Instance().m_callbacks;
    auto it = callbacks.find(key);
    if (it == callbacks.end()) return false;
    it->second.add(std::move(act));
    return true;
}

void BroadcastCenter::removeListener(std::string_view key, const BroadcastListener& act) {
    auto& callbacks = Instance().m_callbacks;
    if (auto it = callbacks.find(key); it != callbacks.end()) it->second.remove(act);
}

void BroadcastCenter::removeAllListenersByActions(const BroadcastListener& act) {
    for (auto& [name, handler] : Instance().m_callbacks) handler.remove(act);
}

void BroadcastCenter::BoradCast(std::string_view key, std::unique_ptr<DataBundle> bundle) {
    auto& callbacks = Instance().m_callbacks;
    auto it = callbacks.find(key);
    if (it == callbacks.end()) {
        engine::log::warn("the event '{}' is not registered; nothing is delivered", key);
        return;
    }
    // Copies keep the name and the walked list valid even when a listener removes the name.
    const std::string name = it->first;
    const BroadcastHandler handler = it->second;
    // Listeners borrow the raw pointer, and one bundle passes through them all, while ownership
    // stays here.
    handler(name, bundle.get());
    // Recycling waits until the last listener has returned, so a nested broadcast cannot draw this
    // bundle from the pool. A null bundle is ignored by recovery.
    DataBundle::recovery(std::move(bundle));
}

void BroadcastCenter::removeBroadCast(std::string_view key) {
    auto& callbacks = Instance().m_callbacks;
    if (auto it = callbacks.find(key); it != callbacks.end()) callbacks.erase(it);
}

void BroadcastCenter::clearAllBroadCasts() { Instance().m_callbacks.clear(); }

}  // namespace kro
