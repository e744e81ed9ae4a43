// A UI event (a button's click, a slider's value change): listeners called in the order they were added,
// after the calls bound in the template. A bound call sends a message by name to an object, with the
// call's own argument (an int, float, bool, text or {"ref": path}) or, when it has none, the event's
// value. "setActive" with true or false shows or hides the target object itself; texts answer "setText".
//
//   "onClick": [{"target": {"ref": "Panel"}, "method": "keyBag", "arg": 3},
//               {"target": {"ref": "Result"}, "method": "setActive", "arg": true}]
//
//   int id = button->onClick().add([owner] { ... });
//   button->onClick().remove(id);
//   button->onClick().removeAll();   // the listeners added in code; bound calls stay
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Value.h"
#include "engine/resources/FieldReaders.h"

namespace engine {

class FieldContext;

namespace ui {

struct BoundCall {
    Ref<GameObject> target;
    std::string method;
    Value arg;
    bool hasArg = false;

    // Sends the message; warns when nothing on the target answers it.
    void call(const Value& eventValue) const;
};

void readField(const nlohmann::json& v, BoundCall& out, FieldContext& ctx);

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener l) {
        listeners_.push_back({nextId_, std::move(l)});
        return nextId_++;
    }
    void remove(int id) { std::erase_if(listeners_, [id](auto& e) { return e.first == id; }); }
    void removeAll() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        Value v = valueOf(args...);
        for (const BoundCall& b : bound) b.call(v);
        auto copy = listeners_;  // listeners may add or remove listeners while they run
        for (auto& [id, l] : copy) l(args...);
    }

    std::vector<BoundCall> bound;

private:
    static Value valueOf() { return {}; }
    template <typename A>
    static Value valueOf(const A& a) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, float> || std::is_same_v<A, std::string>)
            return a;
        else if constexpr (std::is_integral_v<A>)
            return static_cast<int32_t>(a);
        else
            return {};
    }
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

template <typename... Args>
void readField(const nlohmann::json& v, UiEvent<Args...>& out, FieldContext& ctx) {
    engine::readField(v, out.bound, ctx);
}

}  // namespace ui
}  // namespace engine
