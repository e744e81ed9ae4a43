#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/tween/TweenFixture.h"

using namespace engine;
using testing_support::TweenTest;

namespace {

class Gauge : public Component {
public:
    float level = 0;
};

// The setter and the callback write into the component, so after its object is gone neither may run (the
// sanitizer build catches any write into freed memory); the token shows the tween itself was let go.
class TweenLifetime : public TweenTest {
protected:
    std::shared_ptr<int> token = std::make_shared<int>(0);
    int completions = 0;

    Tween fill(Gauge& g) {
        auto t = token;
        Gauge* raw = &g;
        return tween::value(
                   g, [raw] { return raw->level; }, [raw, t](float v) { raw->level = v; }, 1, 1)
            .onComplete([this, raw] {
                raw->level = -1;
                ++completions;
            });
    }
};

TEST_F(TweenLifetime, DestroyingTheObjectEndsItsTweensSilently) {
    auto* child = eng.createObject("child", obj);
    fill(*child->addComponent<Gauge>());
    tween::localMoveX(*child, 10, 1).onComplete([this] { ++completions; });
    run(0.5f);
    eng.destroy(obj);  // the parent: its child goes with it
    run(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(token.use_count(), 1);
}

// Many tweened objects torn down in one frame: each one's tweens stop, the others' run on to their ends.
TEST_F(TweenLifetime, DestroyingManyObjectsStopsOnlyTheirTweens) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) {
        auto* o = eng.createObject("o");
        fill(*o->addComponent<Gauge>());
        tween::localMoveX(*o, 10, 1).ease(Ease::linear);
        objects.push_back(o);
    }
    run(0.5f);
    for (size_t i = 0; i < objects.size(); i += 2) eng.destroy(objects[i]);
    run(0.25f);
    for (size_t i = 1; i < objects.size(); i += 2) EXPECT_TRUE(tween::isTweening(*objects[i]));
    run(0.25f);
    EXPECT_EQ(completions, 100);
    EXPECT_EQ(token.use_count(), 1);
    for (size_t i = 1; i < objects.size(); i += 2) {
        EXPECT_EQ(objects[i]->transform().localPosition().x, 10);
        EXPECT_EQ(objects[i]->getComponent<Gauge>()->level, -1);
        EXPECT_FALSE(tween::isTweening(*objects[i]));
    }
}

TEST_F(TweenLifetime, DestroyingTheComponentEndsItsTweens) {
    auto* g = obj->addComponent<Gauge>();
    fill(*g);
    tween::localMoveX(*obj, 10, 1);
    run(0.5f);
    eng.destroy(g);
    run(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(x(), 10);  // the object's own tween is untouched
}

TEST_F(TweenLifetime, ASequenceGoesOnWithoutAGoneMember) {
    auto* other = eng.createObject("other");
    bool after = false;
    tween::sequence()
        .append(fill(*other->addComponent<Gauge>()))
        .append(tween::localMoveX(*obj, 10, 1).ease(Ease::linear))
        .appendCallback([&] { after = true; });
    run(0.5f);
    eng.destroy(other);
    run(1.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(x(), 10);
    EXPECT_TRUE(after);
}

TEST_F(TweenLifetime, ASequenceEndsWithItsTarget) {
    bool called = false;
    tween::sequence().appendInterval(1).appendCallback([&] { called = true; }).target(*obj);
    run(0.5f);
    eng.destroy(obj);
    run(1);
    EXPECT_FALSE(called);
}

TEST_F(TweenLifetime, DestroyingFromTheCompletionCallback) {
    auto* g = obj->addComponent<Gauge>();
    tween::value(
        *g, [g] { return g->level; }, [g, t = token](float v) { g->level = v; }, 1, 0.5f)
        .onComplete([this] { eng.destroy(obj); });
    tween::localMoveX(*obj, 10, 1).onComplete([this] { ++completions; });
    run(1.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
