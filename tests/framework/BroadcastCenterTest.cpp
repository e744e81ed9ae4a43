/*
 * Drives the broadcast bus through its static calls: a name is registered, listeners are added
 * under it, and a broadcast passes each one the name and a bundle. Scene listeners append text to
 * one shared list, so a single comparison shows who was called, in which order and with what
 * value. The fixture empties that list and registers two names before a test body starts; the body
 * then adds listeners and sends. Other cases change the listeners while a delivery runs, destroy
 * an owner, or follow the bundle back into its pool.
 */
#include "framework/BroadcastCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

using kro::BroadcastCenter;
using kro::DataBundle;

namespace {

// The list is a function-local static, so it outlives each test and has to be emptied by the
// fixture.
std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

// A scene listener: notes who heard which event and the bundle's "type".
class Ear : public engine::Component {
public:
    std::string label;
    void onEvent(const std::string& name, DataBundle* b) {
        // The last part is -2 for a null bundle and -1 for a bundle without "type", so the two
        // cases stay apart: "e:A:-2" against "e:A:-1".
        heard().push_back(label + ":" + name + ":" + std::to_string(b ? b->getValue("type", -1) : -2));
    }
    void other(const std::string& name, DataBundle*) { heard().push_back(label + ".other:" + name); }
};

// A listener that is not a scene object.
struct PlainEar {
    // Counted in the object itself, which keeps these calls out of the heard() list that the scene
    // listeners are compared by.
    int calls = 0;
    void onEvent(const std::string&, DataBundle*) { ++calls; }
};

class BroadcastCenterTest : public testing_support::EngineTest {
protected:
    BroadcastCenterTest() {
        heard().clear();
        BroadcastCenter::registerBroadcast("A");
        BroadcastCenter::registerBroadcast("B");
    }

    Ear* ear(const std::string& label) {
        // The label is set after the component is attached, so it has to be in place before the
        // first broadcast.
        auto* e = eng.createObject(label)->addComponent<Ear>();
        e->label = label;
        return e;
    }
    static void send(const std::string& name, int type) {
        auto b = DataBundle::getDefaultBundle();
        b->setValue("type", type);
        // The bundle is moved into the bus, so the sender must not touch it afterwards.
        BroadcastCenter::BoradCast(name, std::move(b));
    }
};

TEST_F(BroadcastCenterTest, RegisteringTwiceIsRefusedAndKeepsTheListeners) {
    Ear* e = ear("e");
    EXPECT_TRUE(BroadcastCenter::addListener("A", {e, &Ear::onEvent}));
    // Had the second registration replaced the entry, the listener would be lost and heard() would
    // stay empty below.
    EXPECT_FALSE(BroadcastCenter::registerBroadcast("A"));
    send("A", 1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"e:A:1"}));
}

TEST_F(BroadcastCenterTest, UnregisteredNamesTakeNoListenersAndDeliverNothing) {
    Ear* e = ear("e");
    // The refused listener is not remembered: registering the name afterwards does not bring it
    // back, so the broadcast reaches nobody.
    EXPECT_FALSE(BroadcastCenter::addListener("late", {e, &Ear::onEvent}));
    EXPECT_TRUE(BroadcastCenter::registerBroadcast("late"));
    send("late", 1);
    EXPECT_TRUE(heard().empty());

    // The bundle of an unregistered name is dropped, not pooled (the sanitizer build checks it is freed).
    auto bundle = DataBundle::getDefaultBundle();
    bundle->setValue("type", 3);
    // Counted while the bundle is already out of the pool, so a bundle put back by the broadcast
    // would show as one more.
    const size_t pooled = DataBundle::pooledCount();
    BroadcastCenter::BoradCast("nobody", std::move(bundle));
    EXPECT_EQ(DataBundle::pooledCount(), pooled);
}

TEST_F(BroadcastCenterTest, DeliversInSubscriptionOrderAndTwiceAddedListenersTwice) {
    Ear* a = ear("a");
    Ear* b = ear("b");
    BroadcastCenter::addListener("A", {a, &Ear::onEvent});
    BroadcastCenter::addListener("A", {b, &Ear::onEvent});
    BroadcastCenter::addListener("A", {a, &Ear::onEvent});
    send("A", 7);
    EXPECT_EQ(heard(), (std::vector<std::string>{"a:A:7", "b:A:7", "a:A:7"}));

    // One removal with a freshly made callback takes out both entries, and only that method's.
    BroadcastCenter::addListener("A", {a, &Ear::other});
    // The callback is built anew here, so it is matched by its object and method and not by its
    // identity.
    BroadcastCenter::removeListener("A", {a, &Ear::onEvent});
    heard().clear();
    send("A", 8);
    // Of the entries a, b, a, a.other only b and a.other are left, still in the order they were
    // added.
    EXPECT_EQ(heard(), (std::vector<std::string>{"b:A:8", "a.other:A"}));
}

TEST_F(BroadcastCenterTest, RemovingEverywhereAndUnknownRemovalsAreHarmless) {
    Ear* a = ear("a");
    BroadcastCenter::addListener("A", {a, &Ear::onEvent});
    BroadcastCenter::addListener("B", {a, &Ear::onEvent});
    // Neither of these removals has anything to match: "none" was never registered, and "B" holds
    // onEvent, not other.
    BroadcastCenter::removeListener("none", {a, &Ear::onEvent});
    BroadcastCenter::removeListener("B", {a, &Ear::other});
    BroadcastCenter::removeBroadCast("none");
    BroadcastCenter::removeAllListenersByActions({a, &Ear::onEvent});
    send("A", 1);
    send("B", 1);
    EXPECT_TRUE(heard().empty());
}

TEST_F(BroadcastCenterTest, ChangesDuringDeliveryTakeEffectFromTheNextBroadcast) {
    Ear* late = ear("late");
    int calls = 0;
    // The lambda captures self by reference because it names the variable it is initialising; by
    // the time it is called, self is complete. The copy held by the bus must compare equal to self
    // for the removal to find it.
    kro::BroadcastListener self = [&](const std::string&, DataBundle*) {
        ++calls;
        BroadcastCenter::removeListener("A", self);
        BroadcastCenter::addListener("A", {late, &Ear::onEvent});
    };
    BroadcastCenter::addListener("A", self);
    Ear* after = ear("after");
    BroadcastCenter::addListener("A", {after, &Ear::onEvent});

    send("A", 1);
    EXPECT_EQ(calls, 1);
    // Removing self does not make the delivery skip the listener behind it, and the one added
    // meanwhile does not hear this broadcast.
    EXPECT_EQ(heard(), (std::vector<std::string>{"after:A:1"}));
    heard().clear();
    send("A", 2);
    EXPECT_EQ(calls, 1);
    // The listener added during the first delivery stands at the end of the list, behind "after".
    EXPECT_EQ(heard(), (std::vector<std::string>{"after:A:2", "late:A:2"}));
}

TEST_F(BroadcastCenterTest, AListenerMayRemoveTheNameItIsDeliveredFor) {
    Ear* after = ear("after");
    BroadcastCenter::addListener("A", [](const std::string&, DataBundle*) { BroadcastCenter::removeBroadCast("A"); });
    BroadcastCenter::addListener("A", {after, &Ear::onEvent});
    send("A", 4);
    EXPECT_EQ(heard(), (std::vector<std::string>{"after:A:4"}));
    // Registering succeeds only for an unknown name, so this shows that the removal did happen
    // although the delivery ran to its end.
    EXPECT_TRUE(BroadcastCenter::registerBroadcast("A"));
}

TEST_F(BroadcastCenterTest, DestroyedOwnersAreSkippedAndPlainOwnersAlwaysCalled) {
    Ear* gone = ear("gone");
    Ear* kept = ear("kept");
    PlainEar plain;
    BroadcastCenter::addListener("A", {gone, &Ear::onEvent});
    BroadcastCenter::addListener("A", {kept, &Ear::onEvent});
    BroadcastCenter::addListener("A", {&plain, &PlainEar::onEvent});
    eng.destroy(&gone->gameObject());
    // A frame runs between the destruction and the broadcast. The entry is never removed by hand,
    // so the delivery itself has to pass over it.
    frames(1);
    send("A", 5);
    EXPECT_EQ(heard(), (std::vector<std::string>{"kept:A:5"}));
    EXPECT_EQ(plain.calls, 1);
}

TEST_F(BroadcastCenterTest, TheBroadcastBundleIsEmptiedAndHandedOutNext) {
    Ear* e = ear("e");
    BroadcastCenter::addListener("A", {e, &Ear::onEvent});
    auto bundle = DataBundle::getDefaultBundle();
    // Kept only to compare addresses, as the bundle itself is moved away.
    DataBundle* sent = bundle.get();
    bundle->setValue("type", 9).setValue("active", true);
    BroadcastCenter::BoradCast("A", std::move(bundle));

    auto next = DataBundle::getDefaultBundle();
    // The pool hands out the bundle returned last, so the one just broadcast comes back first,
    // without its two keys.
    EXPECT_EQ(next.get(), sent);
    EXPECT_TRUE(next->empty());
    DataBundle::recovery(std::move(next));
}

TEST_F(BroadcastCenterTest, ANullBundleIsDeliveredAndLeavesThePoolAlone) {
    Ear* e = ear("e");
    BroadcastCenter::addListener("A", {e, &Ear::onEvent});
    const size_t pooled = DataBundle::pooledCount();
    BroadcastCenter::BoradCast("A");
    // The -2 shows that the listener was called with a null pointer and not with an empty bundle.
    EXPECT_EQ(heard(), (std::vector<std::string>{"e:A:-2"}));
    EXPECT_EQ(DataBundle::pooledCount(), pooled);
}

TEST_F(BroadcastCenterTest, NestedBroadcastsCompleteInsideTheOuterDelivery) {
    Ear* e = ear("e");
    BroadcastCenter::addListener("A", [](const std::string&, DataBundle* b) {
        EXPECT_EQ(b->getValue("type", -1), 1);
        // The outer bundle is still in use here, so the inner send must draw a different one; with
        // a shared bundle the next check would not read 1.
        send("B", 2);
        EXPECT_EQ(b->getValue("type", -1), 1);  // the inner bundle is another one
    });
    BroadcastCenter::addListener("A", {e, &Ear::onEvent});
    BroadcastCenter::addListener("B", {e, &Ear::onEvent});
    send("A", 1);
    // The inner broadcast is finished before the second listener of "A" gets its turn, so the line
    // for "B" comes first.
    EXPECT_EQ(heard(), (std::vector<std::string>{"e:B:2", "e:A:1"}));
}

}  // namespace
