// Work that finishes on a later frame: the engine completes queued operations at the start of the next
// frame. Routines wait for one with `co_await engine::wait(op)`.
#pragma once

#include <functional>
#include <memory>

namespace engine {

class AsyncOp {
public:
    virtual ~AsyncOp() = default;
    bool done() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Called once, when the operation has completed.
    void onCompleted(std::function<void()> callback) { completed_ = std::move(callback); }

    void complete() {
        if (done_) return;
        run();
        done_ = true;
        if (completed_) completed_();
    }

protected:
    virtual void run() = 0;

private:
    bool done_ = false;
    std::function<void()> completed_;
};

// An asynchronous load of one resource of type T.
template <typename T>
class AsyncLoad final : public AsyncOp {
public:
    explicit AsyncLoad(std::function<std::shared_ptr<T>()> loader) : loader_(std::move(loader)) {}
    // Empty until done, and when the resource is missing.
    const std::shared_ptr<T>& result() const { return result_; }

protected:
    void run() override { result_ = loader_(); }

private:
    std::function<std::shared_ptr<T>()> loader_;
    std::shared_ptr<T> result_;
};

}  // namespace engine
