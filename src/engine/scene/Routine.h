// Resumable routines as C++20 coroutines. A routine belongs to a behaviour, which starts it
// (`startRoutine`), and it is stopped by name, by id, or with its owner (when the owner's object is
// destroyed or deactivated). Inside, it waits with:
//   co_await engine::nextFrame();          // one frame
//   co_await engine::seconds(1.5f);        // scaled seconds (frozen while the time scale is 0)
//   co_await engine::realSeconds(1.5f);    // unscaled seconds
//   co_await engine::until([&] { ... });   // until the test holds (checked once a frame)
//   co_await someAsyncLoad;                // an asynchronous load (see Resources)
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { none, frame, scaled, unscaled, predicate };
    Kind kind = Kind::none;
    float seconds = 0;                // for scaled and unscaled waits, the time left is kept by the engine
    std::function<bool()> predicate;  // for predicate waits
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::frame, 0, {}}}; }
inline detail::WaitAwaiter seconds(float s) { return {{RoutineWait::Kind::scaled, s, {}}}; }
inline detail::WaitAwaiter realSeconds(float s) { return {{RoutineWait::Kind::unscaled, s, {}}}; }
inline detail::WaitAwaiter until(std::function<bool()> test) {
    return {{RoutineWait::Kind::predicate, 0, std::move(test)}};
}

using RoutineId = int;

}  // namespace engine
