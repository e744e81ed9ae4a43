// Type look-ups of the scene: components by their own type, a base or an interface; systems by type;
// rectangle transforms. Each answer is worked out once and kept, so the second asking must agree with
// the first, also after what is there changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct Named {
    virtual ~Named() = default;
    std::string name = "named";
};
class Plain : public Component {};
class Base : public Component {};
class Derived : public Base {};
// The interface sits after the component in the object: its pointer is not the component's.
class Both : public Component, public Named {};
class Unrelated : public Component {};

class Late : public System {};

class Lookup : public testing_support::EngineTest {};

TEST_F(Lookup, ComponentsAreFoundByTypeBaseAndInterfaceEveryTime) {
    GameObject* o = eng.createObject("o");
    auto* plain = o->addComponent<Plain>();
    auto* derived = o->addComponent<Derived>();
    auto* both = o->addComponent<Both>();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first look-up" : "kept answer");
        EXPECT_EQ(o->getComponent<Plain>(), plain);
        EXPECT_EQ(o->getComponent<Base>(), derived);
        EXPECT_EQ(o->getComponent<Derived>(), derived);
        EXPECT_EQ(o->getComponent<Named>(), static_cast<Named*>(both));
        EXPECT_EQ(o->getComponent<Named>()->name, "named");
        EXPECT_EQ(o->getComponent<Unrelated>(), nullptr);
        EXPECT_EQ(o->getComponent<Component>(), plain);
        EXPECT_EQ(o->getComponents<Component>().size(), 3u);
        EXPECT_EQ(both->as<Named>(), static_cast<Named*>(both));
        EXPECT_EQ(plain->as<Named>(), nullptr);
    }
    // Another object of the same types shares the answers, at its own address.
    GameObject* p = eng.createObject("p");
    auto* second = p->addComponent<Both>();
    EXPECT_EQ(p->getComponent<Named>(), static_cast<Named*>(second));
    eng.destroy(derived);
    EXPECT_EQ(o->getComponent<Base>(), nullptr);  // on its way out: not found any more
}

TEST_F(Lookup, SystemsAreFoundByTypeAlsoWhenAddedAfterTheFirstAsking) {
    Input* input = eng.system<Input>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(eng.system<Input>(), input);
    EXPECT_EQ(eng.system<Late>(), nullptr);
    EXPECT_EQ(eng.system<Late>(), nullptr);
    Late* late = eng.addSystem(std::make_unique<Late>());
    EXPECT_EQ(eng.system<Late>(), late);
    EXPECT_EQ(eng.system<Input>(), input);
}

TEST_F(Lookup, RectangleTransformsAreFoundOnceTheyReplaceThePlainOne) {
    GameObject* o = eng.createObject("o");
    EXPECT_EQ(o->transformAs<ui::RectTransform>(), nullptr);
    EXPECT_EQ(o->transformAs<Transform>(), &o->transform());
    ui::RectTransform& r = ui::RectTransform::of(*o);
    EXPECT_EQ(o->transformAs<ui::RectTransform>(), &r);
    EXPECT_EQ(eng.createObject("plain")->transformAs<ui::RectTransform>(), nullptr);
}

}  // namespace
