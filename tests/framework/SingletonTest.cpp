/*
 * Tests the rule that one component of a type is the instance and later ones are refused. The
 * first to awake takes the place and notifies the subscribers; a second has its whole object
 * destroyed, without a notification. Once the holder is destroyed and a frame has passed, the
 * place is free again.
 */
#include "framework/Singleton.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class Controller : public kro::Singleton<Controller> {
public:
    int awakeTail = 0;
    void awake() override {
        Singleton::awake();
        ++awakeTail;  // the rest of a subclass's awake runs even for a refused duplicate
    }
};

class SingletonTest : public testing_support::EngineTest {};

TEST_F(SingletonTest, TheFirstInstanceStaysAndASecondRemovesItsObject) {
    EXPECT_EQ(Controller::s_Instance(), nullptr);
    int told = 0;
    // Kept in a variable because the same callback is needed later to unsubscribe.
    kro::Callback<> tell = [&] { ++told; };
    Controller::addInstanceSet(tell);

    auto* first = eng.createObject("first")->addComponent<Controller>();
    EXPECT_EQ(Controller::s_Instance(), first);
    EXPECT_EQ(told, 1);

    engine::GameObject* dupObject = eng.createObject("second");
    engine::Ref<engine::GameObject> dup(dupObject);
    auto* second = dupObject->addComponent<Controller>();
    EXPECT_EQ(second->awakeTail, 1);
    EXPECT_EQ(told, 1);
    frames(1);
    EXPECT_FALSE(dup);
    EXPECT_EQ(Controller::s_Instance(), first);
    EXPECT_TRUE(Controller::s_InstanceExists());

    eng.destroy(&first->gameObject());
    frames(1);
    EXPECT_EQ(Controller::s_Instance(), nullptr);
    EXPECT_FALSE(Controller::s_InstanceExists());

    // A new one after the first is gone becomes the instance and is announced.
    Controller::removeInstanceSet(tell);
    auto* third = eng.createObject("third")->addComponent<Controller>();
    EXPECT_EQ(Controller::s_Instance(), third);
    // Still 1, since the callback was removed before the third instance appeared.
    EXPECT_EQ(told, 1);
}

TEST_F(SingletonTest, DestroyingARefusedDuplicateKeepsTheInstance) {
    auto* first = eng.createObject("first")->addComponent<Controller>();
    auto* second = eng.createObject("second")->addComponent<Controller>();
    // Destroys the component itself; its removal must not clear an instance that is another
    // object.
    eng.destroy(second);
    frames(1);
    EXPECT_EQ(Controller::s_Instance(), first);
}

}  // namespace
