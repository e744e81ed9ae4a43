// One listener of a Delegate: either an owner with one of its methods, or a free function.
//
// Two method callbacks are the same when they name the same owner and the same method, so an owner can
// remove its listener with a freshly made callback. An owner that is a scene object or component is
// watched through an engine handle: once it has been destroyed the callback is dead and is never called.
// A free function (a lambda) has no owner and is always alive; it is the same only as copies of itself.
// Callbacks are small values; copies share the bound target.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/Ref.h"

namespace kro {

template <typename... Args>
class Callback {
public:
    template <typename O, typename C>
        requires std::is_convertible_v<O*, C*>
    Callback(O* owner, void (C::*method)(Args...)) : target_(std::make_shared<Method<C>>(owner, method)) {
        if constexpr (std::is_base_of_v<engine::Object, O>) {
            watch_ = engine::Ref<engine::Object>(owner);
            watched_ = true;
        }
    }

    template <typename F>
        requires(std::is_invocable_r_v<void, F&, Args...> && !std::is_same_v<std::decay_t<F>, Callback>)
    Callback(F fn) : target_(std::make_shared<Function>(std::function<void(Args...)>(std::move(fn)))) {}

    // False once a watched owner has been destroyed.
    bool alive() const { return !watched_ || watch_.get() != nullptr; }

    // Calls the target when it is alive.
    void operator()(Args... args) const {
        if (alive()) target_->call(std::forward<Args>(args)...);
    }

    bool operator==(const Callback& other) const { return target_->same(*other.target_); }

private:
    struct Target {
        virtual ~Target() = default;
        virtual void call(Args... args) const = 0;
        virtual bool same(const Target& other) const = 0;
    };
    template <typename C>
    struct Method final : Target {
        Method(C* o, void (C::*m)(Args...)) : owner(o), method(m) {}
        void call(Args... args) const override { (owner->*method)(std::forward<Args>(args)...); }
        bool same(const Target& other) const override {
            auto* m = dynamic_cast<const Method*>(&other);
            return m && m->owner == owner && m->method == method;
        }
        C* owner;
        void (C::*method)(Args...);
    };
    struct Function final : Target {
        explicit Function(std::function<void(Args...)> f) : fn(std::move(f)) {}
        void call(Args... args) const override { fn(std::forward<Args>(args)...); }
        bool same(const Target& other) const override { return this == &other; }
        std::function<void(Args...)> fn;
    };

    std::shared_ptr<const Target> target_;
    engine::Ref<engine::Object> watch_;
    bool watched_ = false;
};

}  // namespace kro
