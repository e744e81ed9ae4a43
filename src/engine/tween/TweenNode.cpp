#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

float TweenNode::fullDuration() const {
    return delay + (isSequence ? span : duration * static_cast<float>(loops < 1 ? 1 : loops));
}

namespace {

// Frame times add up with rounding errors; a moment this close counts as reached.
constexpr double kReached = 1e-5;

// The eased progress of a single tween pos seconds in, and whether its last loop is over.
float progressAt(const TweenNode& n, double pos, bool toEnd, bool& over) {
    over = toEnd || n.duration <= 0 || (n.loops >= 0 && pos + kReached >= double(n.duration) * n.loops);
    if (over) {
        // A yoyo with an even number of loops ends where it began.
        bool back = !toEnd && n.loopType == LoopType::yoyo && n.loops % 2 == 0;
        return back ? 0.0f : 1.0f;
    }
    double loopsIn = pos / n.duration;
    double index = std::floor(loopsIn);
    auto t = static_cast<float>(loopsIn - index);
    if (n.loopType == LoopType::yoyo && static_cast<long long>(index) % 2 == 1) t = 1 - t;
    return evaluateEase(n.ease, t);
}

// Seconds into the tween's own run at t seconds after it was made: its delay is not part of the run.
double runTime(const TweenNode& n, double t, bool toEnd) {
    return toEnd ? t : std::max(0.0, n.delay > 0 ? t - n.delay : t);
}

}  // namespace

void TweenNode::goTo(double t, bool callbacks) {
    if (finished || killed) return;
    if (targetGone()) {
        killed = true;  // its object is gone: stop without a word
        return;
    }
    advance(t, callbacks);
}

// Once started, a single tween's delay is over (its time never runs back): straight to its move. Inline
// here so the frame's step (moveOn) gets its own copy, with the tests for the end of time folded away.
inline void TweenNode::moveTo(double t, bool toEnd, bool callbacks) {
    bool over = false;
    float p = progressAt(*this, runTime(*this, t, toEnd), toEnd, over);
    apply(*this, p);
    if (over) finish(callbacks);
}

void TweenNode::moveOn() { moveTo(elapsed, false, true); }

void TweenNode::advance(double t, bool callbacks) {
    bool toEnd = std::isinf(t);
    if (!toEnd && t + kReached < delay) return;
    if (!started) begin();
    if (!isSequence) {
        moveTo(t, toEnd, callbacks);
        return;
    }
    if (advanceItems(t, runTime(*this, t, toEnd), callbacks)) finish(callbacks);
}

void TweenNode::begin() {
    started = true;
    if (capture) capture(*this);
    // Items run in time order, however they were added; a long frame may pass several at once.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void TweenNode::finish(bool callbacks) {
    finished = true;
    if (callbacks && onComplete && !targetGone()) onComplete();
}

bool TweenNode::advanceItems(double t, double pos, bool callbacks) {
    bool toEnd = std::isinf(t);
    for (size_t i = 0; i < items.size() && !killed; ++i) {
        if (!toEnd && pos + kReached < items[i].at) continue;
        if (items[i].tween) {
            std::shared_ptr<TweenNode> child = items[i].tween;  // kept alive across its callbacks
            child->goTo(toEnd ? t : pos - items[i].at, callbacks);
        } else if (!items[i].done) {
            items[i].done = true;
            if (callbacks && items[i].callback) items[i].callback();
        }
    }
    return !killed && (toEnd || pos + kReached >= span);
}

}  // namespace engine::detail
