/*
 * Drives an engine frame by frame and checks when objects and components wake, start, update,
 * switch off and go away. Many tests build the Tree template, whose Recorder components write
 * entries such as "left.awake" to one shared journal; a test clears it to look at a single step.
 * Creation and switching act inside the call, while start, update and destruction wait for
 * frames(). Other tests cover activity, lookup, messages, transforms and resource loading.
 */
#include <gtest/gtest.h>

#include "engine/Recorder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public testing_support::EngineTest {
protected:
    // Templates name the Recorder type, so it is registered before one is instantiated. The
    // journal outlives a single test and has to be emptied, or the exact comparisons would see
    // older entries.
    Lifecycle() {
        Recorder::registerType();
        journal().clear();
    }
};

TEST_F(Lifecycle, InstantiatedHierarchyRunsCreationInsideInstantiateAndStartBeforeUpdate) {
    GameObject* root = eng.instantiate("Prefabs/test/Tree");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Tree(Clone)");
    // Each object wakes and is enabled before its child does. Right is missing because the
    // template builds it inactive.
    std::vector<std::string> created = {"root.awake",  "root.enable", "left.awake",
                                        "left.enable", "leaf.awake",  "leaf.enable"};
    EXPECT_EQ(journal(), created);

    frames(1);
    std::vector<std::string> firstFrame = created;
    // All starts run before the first update, so an update may rely on what the start of another
    // component made in the same frame has set up.
    for (auto s : {"root.start", "left.start", "leaf.start", "root.update", "left.update", "leaf.update"})
        firstFrame.push_back(s);
    EXPECT_EQ(journal(), firstFrame);

    // The inactive child wakes when it is first activated, and starts on the next frame.
    journal().clear();
    root->find("Right")->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"right.awake", "right.enable"}));
    frames(1);
    EXPECT_EQ(journal().back(), "right.update");
}

TEST_F(Lifecycle, FieldsAndReferencesComeFromTheTemplate) {
    GameObject* root = eng.instantiate("Prefabs/test/Tree");
    auto* rec = root->getComponent<Recorder>();
    ASSERT_TRUE(rec->peer);
    // The reference leads to the Leaf of this very instance, not to an object of the template.
    EXPECT_EQ(rec->peer.get(), root->find("Left/Leaf"));
    EXPECT_EQ(root->find("Left")->transform().localPosition(), (Vec3{1, 2, 0}));
    // The default search skips the inactive Right and gives three; passing true includes it and
    // gives four.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 3u);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 4u);
    // findDeep takes a bare name at any depth, where find is given the path.
    EXPECT_EQ(root->findDeep("Leaf"), root->find("Left/Leaf"));
    EXPECT_EQ(root->getComponentInChildren<Recorder>()->label, "root");
}

TEST_F(Lifecycle, DestructionIsDeferredAndHandlesReadEmptyAfterwards) {
    GameObject* root = eng.instantiate("Prefabs/test/Tree");
    frames(1);
    // Raw pointers to the tree must not be used once it is destroyed, so the test watches it
    // through Ref handles, which then read as empty.
    Ref<GameObject> handle(root);
    Ref<Recorder> leaf(root->find("Left/Leaf")->getComponent<Recorder>());
    journal().clear();

    eng.destroy(root);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(journal().empty());
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(leaf);
    EXPECT_EQ(handle.get(), nullptr);
    // every active component is disabled and destroyed; the never-woken one is not told anything
    for (auto s : {"root.disable", "root.destroy", "leaf.destroy"})
        EXPECT_NE(std::find(journal().begin(), journal().end(), s), journal().end()) << s;
    EXPECT_EQ(std::find(journal().begin(), journal().end(), "right.destroy"), journal().end());
    EXPECT_EQ(eng.find("Tree(Clone)"), nullptr);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
    GameObject* o = eng.createObject("solo");
    auto* r = o->addComponent<Recorder>();
    r->label = "solo";
    Ref<Recorder> ref(r);
    // Only the component goes. Its object stays alive, but r must not be used after the next
    // frame.
    eng.destroy(r);
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnables) {
    GameObject* root = eng.instantiate("Prefabs/test/Tree");
    frames(1);
    journal().clear();
    root->find("Left")->setActive(false);
    // One switch on the parent reaches the leaf as well, parent first. Switching back on gives
    // enable alone, since awake has already run.
    EXPECT_EQ(journal(), (std::vector<std::string>{"left.disable", "leaf.disable"}));
    EXPECT_FALSE(root->find("Left/Leaf")->activeInHierarchy());
    // The leaf's own switch was not touched; only its effective state changed.
    EXPECT_TRUE(root->find("Left/Leaf")->activeSelf());
    journal().clear();
    root->find("Left")->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"left.enable", "leaf.enable"}));
}

// An object counts as active only while its own switch and those of all its ancestors are on, and
// a component needs its own enabled flag too. No frame runs here, so every switch or change of
// parent must show at once.
TEST_F(Lifecycle, ActivityFollowsSwitchesAndMovesDownTheWholeTree) {
    GameObject* a = eng.createObject("A");
    GameObject* b = eng.createObject("B", a);
    auto* leaf = eng.createObject("C", b)->addComponent<Recorder>();
    GameObject* other = eng.createObject("Other");
    other->setActive(false);
    GameObject* late = eng.createObject("Late", other);  // made below an inactive parent

    a->setActive(false);
    EXPECT_FALSE(leaf->gameObject().activeInHierarchy());
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    b->setActive(false);
    a->setActive(true);  // B is still off itself
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    // As a root B no longer depends on A, but its own switch is still off. Turning it on is enough
    // until it moves below the inactive Other.
    b->setParent(nullptr);
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    b->setActive(true);
    EXPECT_TRUE(leaf->isActiveAndEnabled());
    b->setParent(other);
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    EXPECT_FALSE(late->activeInHierarchy());
    other->setActive(true);
    EXPECT_TRUE(leaf->isActiveAndEnabled());
    EXPECT_TRUE(late->activeInHierarchy());
    leaf->setEnabled(false);
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    // An object built inactive by a template, and its children, read as inactive until switched on.
    GameObject* tree = eng.instantiate("Prefabs/test/Tree");
    EXPECT_FALSE(tree->find("Right")->activeInHierarchy());
    EXPECT_FALSE(tree->find("Right")->getComponent<Recorder>()->isActiveAndEnabled());
    EXPECT_TRUE(tree->find("Left/Leaf")->getComponent<Recorder>()->isActiveAndEnabled());
}

// Counts its updates where the test can read them after the component is gone.
class Counter : public Component {
public:
    // Has to be set before the first frame, because update() uses it without a check. It points to
    // an int of the test, which outlives the component.
    int* updates = nullptr;
    void update() override { ++*updates; }
};

TEST_F(Lifecycle, UpdatesRunOnlyWhileStartedEnabledActiveAndNotOnTheWayOut) {
    int n = 0;
    GameObject* parent = eng.createObject("parent");
    auto* c = eng.createObject("child", parent)->addComponent<Counter>();
    c->updates = &n;
    // A new component starts and gets its first update within the same frame.
    frames(1);
    EXPECT_EQ(n, 1);
    c->setEnabled(false);
    frames(2);
    EXPECT_EQ(n, 1);
    // Frames missed while disabled are not made up: the count goes from 1 to 2, not to 4.
    c->setEnabled(true);
    frames(1);
    EXPECT_EQ(n, 2);
    parent->setActive(false);
    frames(2);
    EXPECT_EQ(n, 2);
    parent->setActive(true);
    frames(1);
    EXPECT_EQ(n, 3);
    eng.destroy(c);  // gone at the end of the next frame, and not updated in it
    frames(2);
    EXPECT_EQ(n, 3);
    auto* d = eng.createObject("other")->addComponent<Counter>();
    d->updates = &n;
    frames(1);
    EXPECT_EQ(n, 4);
    // Destroying the whole object stops its component the same way, so the frame that removes it
    // adds nothing.
    eng.destroy(&d->gameObject());
    frames(1);
    EXPECT_EQ(n, 4);
}

TEST_F(Lifecycle, MessagesReachDescendantsAndNeedNoReceiver) {
    GameObject* root = eng.instantiate("Prefabs/test/Tree");
    journal().clear();
    root->broadcastMessage("ping", int32_t{7});
    // the inactive child is not reached
    EXPECT_EQ(journal(), (std::vector<std::string>{"root.ping:7", "left.ping:7", "leaf.ping:7"}));
    journal().clear();
    // sendMessage stays on the object itself, while broadcastMessage also goes down to the active
    // descendants.
    root->sendMessage("ping", int32_t{1});
    EXPECT_EQ(journal(), (std::vector<std::string>{"root.ping:1"}));
    journal().clear();
    GameObject* bare = eng.createObject("bare");
    bare->sendMessage("nobodyAnswers");
    root->broadcastMessage("nobodyAnswers", std::string("x"));
    EXPECT_TRUE(journal().empty());
}

TEST_F(Lifecycle, ObjectsKeptOnLoadSurviveASceneLoad) {
    GameObject* kept = eng.createObject("clock");
    kept->dontDestroyOnLoad();
    Ref<GameObject> keptRef(kept), gone(eng.createObject("scenery"));
    // loadSceneNow finishes inside the call: without a frame, scenery is gone and the new objects
    // have woken but not started. The loadScene call further down is given a frame to take effect.
    ASSERT_TRUE(eng.loadSceneNow("Scenes/Two"));
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(gone);
    EXPECT_NE(eng.find("First"), nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"first.awake", "first.enable"}));
    eng.loadScene("Scenes/Two");
    frames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(eng.roots().size(), 3u);
}

TEST_F(Lifecycle, FindsByNamePathAndTag) {
    GameObject* a = eng.createObject("A");
    GameObject* b = eng.createObject("B", a);
    b->setTag("Player");
    GameObject* hidden = eng.createObject("Hidden", a);
    hidden->setActive(false);
    EXPECT_EQ(eng.find("B"), b);
    EXPECT_EQ(eng.find("A/B"), b);
    EXPECT_EQ(eng.find("Hidden"), nullptr);  // only active objects
    EXPECT_EQ(a->find("Hidden"), hidden);    // children are found when inactive
    EXPECT_EQ(eng.findWithTag("Player"), b);
    b->setParent(nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    // The path is matched against the present parents, so it stops working once B is a root.
    EXPECT_EQ(eng.find("A/B"), nullptr);
}

TEST_F(Lifecycle, WorldPositionFollowsParentsAndStaysOnReparent) {
    GameObject* parent = eng.createObject("p");
    parent->transform().setLocalPosition({10, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2, 1});
    GameObject* child = eng.createObject("c", parent);
    child->transform().setLocalPosition({1, 0});
    // The parent's scale turns (1, 0) into (2, 0), its rotation by 90 degrees turns that into (0,
    // 2), and its position moves it to (10, 2).
    Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // With true the world pose is kept, so the child takes over the parent's 90 degrees as its own
    // rotation.
    child->setParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4);
}

TEST_F(Lifecycle, AsyncLoadCompletesOnALaterFrame) {
    auto op = eng.resources().loadTemplateAsync("Prefabs/test/Tree");
    EXPECT_FALSE(op->done());
    frames(1);
    ASSERT_TRUE(op->done());
    ASSERT_NE(op->result(), nullptr);
    // Both ways of loading give the same template object, not two copies.
    EXPECT_EQ(op->result(), eng.resources().loadTemplate("Prefabs/test/Tree"));
}

TEST_F(Lifecycle, MissingResourcesGiveEmptyResultsAndALogLine) {
    // The capture has to exist before the failing calls, whose warnings name the path that was
    // asked for.
    log::Capture cap;
    EXPECT_EQ(eng.instantiate("Prefabs/test/Nope"), nullptr);
    EXPECT_EQ(eng.resources().loadText("xmlData/nope"), nullptr);
    EXPECT_TRUE(cap.has(log::Level::warning, {"Prefabs/test/Nope"}));
    EXPECT_TRUE(cap.has(log::Level::warning, {"xmlData/nope"}));
}

}  // namespace
