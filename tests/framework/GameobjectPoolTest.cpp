/*
 * Exercises a pool that keeps inactive game objects in one queue for each prefab name. The pool is
 * a shared instance that outlives a test, so the fixture empties it on teardown and looks straight
 * into its map to see what is waiting. Objects go round a cycle: a queue is topped up, the caller
 * takes an object and activates it, then hands it back to be switched off and queued again.
 * Destroyed objects must drop out of that cycle at whichever point they are met.
 */
#include <gtest/gtest.h>

#include "engine/Recorder.h"
#include "engine/core/Log.h"
#include "framework/GameobjectPool.h"
#include "support/EngineTest.h"

namespace {

using kro::Common::GameobjectPool;

// "test/Tree" is the tests' template "Prefabs/test/Tree".
class GameobjectPoolTest : public testing_support::EngineTest {
  protected:
    GameobjectPool& pool = GameobjectPool::getIntance();
    GameobjectPoolTest() { testing_support::Recorder::registerType(); }
    // Runs before the base fixture is torn down, so the next test starts with no leftover queues.
    ~GameobjectPoolTest() override { pool.clearCall(); }
    size_t queued(const char* name) {
        // Looking the name up first matters, because operator[] would add an empty queue for a
        // name that was only asked about.
        return pool.mPrefabPools.count(name) ? pool.mPrefabPools[name].size() : 0;
    }
};

TEST_F(GameobjectPoolTest, AddPoolsTopsUpToTheSize) {
    pool.addPools("test/Tree", 5);
    pool.addPools("test/Tree", 5);
    // The size is a target and not an amount to add: 5, 5 and 2 leave five objects, not twelve,
    // and a smaller target removes none.
    pool.addPools("test/Tree", 2);
    EXPECT_EQ(queued("test/Tree"), 5u);
    for (auto& o : pool.mPrefabPools["test/Tree"]) {
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->name(), "Tree(Clone)");
    }
    pool.addPools("", 3);
    EXPECT_EQ(pool.mPrefabPools.count(""), 0u);
}

TEST_F(GameobjectPoolTest, TheSameObjectComesBackOldestFirst) {
    pool.addPools("test/Tree", 2);
    engine::GameObject* first = pool.getObject("test/Tree");
    engine::GameObject* second = pool.getObject("test/Tree");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->activeSelf());  // the caller activates it
    first->setActive(true);
    pool.recleObject("test/Tree", first);
    pool.recleObject("test/Tree", first);  // handed back twice, queued once
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(queued("test/Tree"), 1u);
    EXPECT_EQ(pool.getObject("test/Tree"), first);

    engine::GameObject* fresh = pool.getObject("test/Tree");  // empty queue: a new inactive one
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, first);
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_EQ(queued("test/Tree"), 0u);
}

TEST_F(GameobjectPoolTest, ADestroyedObjectIsNeverHandedOut) {
    pool.addPools("test/Tree", 2);
    engine::Ref<engine::GameObject> doomed = pool.mPrefabPools["test/Tree"].front();
    eng.destroy(doomed.get());
    engine::GameObject* got = pool.getObject("test/Tree");  // still there this frame, but on its way out
    EXPECT_NE(got, doomed.get());
    frames(1);
    EXPECT_FALSE(doomed);
    pool.addPools("test/Tree", 2);  // tops up again: the destroyed one does not count
    EXPECT_EQ(queued("test/Tree"), 2u);

    eng.destroy(got);
    // An object already marked for destruction is refused, so the count stays at 2.
    pool.recleObject("test/Tree", got);
    EXPECT_EQ(queued("test/Tree"), 2u);
}

TEST_F(GameobjectPoolTest, NamesWithoutAQueueAndClearing) {
    // A name without a queue gives null, unlike a drained queue, which makes a new object.
    EXPECT_EQ(pool.getObject("test/Tree"), nullptr);
    auto* obj = eng.createObject("drop");
    pool.recleObject("rain/drop", obj);  // a name never added gets its queue
    EXPECT_EQ(queued("rain/drop"), 1u);

    engine::log::Capture quiet;  // the missing template is an error line
    pool.addPools("test/Missing", 3);
    EXPECT_EQ(queued("test/Missing"), 0u);
    EXPECT_EQ(pool.getObject("test/Missing"), nullptr);

    // The Ref shows whether clearing destroyed the queued object; a raw pointer could not tell.
    engine::Ref<engine::GameObject> kept(obj);
    pool.clearCall();
    EXPECT_TRUE(pool.mPrefabPools.empty());
    frames(1);
    EXPECT_FALSE(kept);
}

}  // namespace
