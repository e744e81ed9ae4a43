// What the tween system keeps for one tween or sequence: its settings, how it reads and writes its target,
// and where it has got to. Game code never sees it; it holds Tween and Sequence handles. Owned by the
// tween system (or by the sequence it was added to) until it finishes or is killed. A single tween's node
// is made together with what it reads and writes (TweenSystem::add), in one block.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : std::uint8_t { restart, yoyo };

namespace detail {

struct TweenNode {
    // --- a single tween: capture reads the start value when it starts, through the node it is given
    void (*capture)(TweenNode&) = nullptr;

    // --- identity: the object whose lifetime bounds the tween; kill and complete find tweens by it
    const Object* key = nullptr;
    Ref<Object> target;
    std::function<void()> onComplete;

    // --- a sequence: tweens and callbacks at times from the sequence's start
    struct Item {
        float at = 0;
        std::shared_ptr<TweenNode> tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items;
    float span = 0;        // seconds from the sequence's start to the end of its last item
    float lastItemAt = 0;  // where the last appended or inserted item starts; join puts the next one there

    // What every frame reads comes last, in 48 bytes next to the single tween's track that follows the node.
    // --- progress
    double elapsed = 0;          // seconds since the tween was made, on its own time base
    long long createdFrame = 0;  // a tween first moves on the frame after the one that made it
    bool started = false;
    bool finished = false;
    bool killed = false;
    bool nested = false;  // added to a sequence, which steps it from then on
    bool isSequence = false;
    bool unscaled = false;  // runs on real time, also while the time scale is 0

    // --- settings
    LoopType loopType = LoopType::restart;
    Ease ease = Ease::outQuad;
    int loops = 1;       // -1: for ever
    float delay = 0;     // seconds before the tween starts and reads its start value
    float duration = 0;  // seconds of one loop

    // --- a single tween: apply writes the value at an eased progress, reaching what it writes through the
    // node it is given (null for a sequence)
    void (*apply)(TweenNode&, float) = nullptr;

    bool targetGone() const { return key && !target; }
    // Delay plus every loop; a tween that loops for ever counts one loop.
    float fullDuration() const;
    // Brings the tween to t seconds after its own start (its delay included), running completion callbacks
    // when asked. A t of infinity completes it, loops for ever or not.
    void goTo(double t, bool callbacks);
    // One frame of the tween system for a running tween: dt more seconds on its own time base, callbacks
    // run. A single tween that has started takes the short way; the first frame and sequences go by advance.
    void advanceBy(double dt) {
        elapsed += dt;
        if (started && !isSequence)
            moveOn();
        else
            advance(elapsed, true);
    }

private:
    // goTo for a tween known to be neither finished, nor killed, nor without its target.
    void advance(double t, bool callbacks);
    // A single tween that has started, brought to t seconds after it was made; moveOn to its elapsed time.
    void moveTo(double t, bool toEnd, bool callbacks);
    void moveOn();
    // Starts the tween: reads its start value, puts a sequence's items in time order.
    void begin();
    // Marks the tween finished and runs its completion callback when asked and its target is still there.
    void finish(bool callbacks);
    // Moves a sequence's items to pos seconds in; true when the sequence is over.
    bool advanceItems(double t, double pos, bool callbacks);
};

}  // namespace detail
}  // namespace engine
