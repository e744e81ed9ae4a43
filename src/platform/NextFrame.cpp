/*
 * Wraps a callable in an engine AsyncOp and puts it on the running engine's queue, which shares
 * ownership of the operation.
 */
#include "platform/NextFrame.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/AsyncOp.h"
#include "engine/scene/Engine.h"

namespace platform {

namespace {

class Work final : public engine::AsyncOp {
public:
    explicit Work(std::function<void()> work) : work_(std::move(work)) {}

protected:
    void run() override { work_(); }

private:
    std::function<void()> work_;
};

}  // namespace

void onNextFrame(std::function<void()> work) {
    auto* engine = engine::Engine::currentOrNull();
    if (!engine) {
        // Returning here destroys the callable unrun, so a handler it carries gets no answer from
        // it.
        engine::log::warn("platform: no engine runs; an answer of an outside service is dropped");
        return;
    }
    engine->queue(std::make_shared<Work>(std::move(work)));
}

}  // namespace platform
