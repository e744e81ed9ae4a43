// A list of callbacks that answer a question (a list's row count, a row's size, the row object for an
// index), owned by whoever declares it. Owners subscribe and unsubscribe as with Delegate: an owner with
// one of its methods (the same owner and method compare equal, so a freshly made listener removes it) or
// a lambda (equal only to its copies). A scene owner is watched through an engine handle and its listener
// is skipped once the owner has been destroyed.
//
// The answer is that of the last live subscriber, and only that one is asked, so a replaced answer has
// no side effects (a row callback left subscribed by mistake makes no row that nobody keeps).
//
//   list->fCellNumber -= {list, &ScrollList::cellNumber};
//   list->fCellNumber += {this, &BagView::cellNumber};
//   std::optional<int32_t> n = list->fCellNumber();   // empty when nobody answers
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace kro {

template <typename R, typename... Args>
class ResultDelegate {
public:
    class Listener {
    public:
        template <typename O, typename C>
            requires std::is_convertible_v<O*, C*>
        Listener(O* owner, R (C::*method)(Args...))
            : call_([o = static_cast<C*>(owner), method](Args... args) { return (o->*method)(std::forward<Args>(args)...); }),
              owner_(static_cast<const void*>(static_cast<C*>(owner))),
              method_(std::make_shared<Method<C>>(method)) {
            if constexpr (std::is_base_of_v<engine::Object, O>) {
                watch_ = engine::Ref<engine::Object>(owner);
                watched_ = true;
            }
        }

        template <typename F>
            requires(std::is_invocable_r_v<R, F&, Args...> && !std::is_same_v<std::decay_t<F>, Listener>)
        Listener(F fn) : call_(std::move(fn)), identity_(std::make_shared<char>(0)) {}

        bool alive() const { return !watched_ || watch_.get() != nullptr; }
        R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

        bool operator==(const Listener& other) const {
            if (identity_ || other.identity_) return identity_ == other.identity_;
            return owner_ == other.owner_ && method_->same(*other.method_);
        }

    private:
        struct MethodBase {
            virtual ~MethodBase() = default;
            virtual bool same(const MethodBase& other) const = 0;
        };
        template <typename C>
        struct Method final : MethodBase {
            explicit Method(R (C::*m)(Args...)) : method(m) {}
            bool same(const MethodBase& other) const override {
                auto* m = dynamic_cast<const Method*>(&other);
                return m && m->method == method;
            }
            R (C::*method)(Args...);
        };

        std::function<R(Args...)> call_;
        const void* owner_ = nullptr;
        std::shared_ptr<const MethodBase> method_;
        std::shared_ptr<char> identity_;  // lambdas: shared by copies only
        engine::Ref<engine::Object> watch_;
        bool watched_ = false;
    };

    ResultDelegate& operator+=(Listener l) {
        listeners_.push_back(std::move(l));
        return *this;
    }
    ResultDelegate& operator-=(const Listener& l) {
        std::erase_if(listeners_, [&](const Listener& x) { return x == l; });
        return *this;
    }
    void clear() { listeners_.clear(); }
    // True when a live subscriber would answer.
    bool isSet() const {
        for (const Listener& l : listeners_)
            if (l.alive()) return true;
        return false;
    }

    // The answer of the last live subscriber; empty when there is none.
    std::optional<R> operator()(Args... args) const {
        for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
            if (it->alive()) {
                Listener l = *it;  // the subscriber may change the list while it answers
                return l(std::forward<Args>(args)...);
            }
        return std::nullopt;
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace kro
