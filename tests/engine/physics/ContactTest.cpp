#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Writes every contact callback as "<kind> <other object>".
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    std::function<void(const Contact&)> onEnter;  // runs inside the enter callback

    void onTriggerEnter(const Contact& c) override { note("triggerEnter", c); }
    void onTriggerStay(const Contact& c) override { stays += c.trigger ? 1 : 100; }
    void onTriggerExit(const Contact& c) override { note("triggerExit", c); }
    void onCollisionEnter(const Contact& c) override { note("collisionEnter", c); }
    void onCollisionStay(const Contact&) override { ++stays; }
    void onCollisionExit(const Contact& c) override { note("collisionExit", c); }
    int stays = 0;

private:
    void note(const char* kind, const Contact& c) {
        lines.push_back(std::string(kind) + " " + (c.other ? c.other->name() : "?"));
        if (std::string(kind).find("Enter") != std::string::npos && onEnter) onEnter(c);
    }
};

class Contacts : public testing_support::EngineTest {
protected:
    PhysicsWorld& physics() { return *eng.system<PhysicsWorld>(); }

    // A dynamic ball of radius 0.25 moving at the given velocity.
    GameObject* ball(const std::string& name, Vec2 at, Vec2 velocity, int layer = 0) {
        GameObject* o = eng.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<Rigidbody2D>()->setVelocity(velocity);
        o->addComponent<CircleCollider2D>()->m_radius = 0.25f;
        o->addComponent<ContactLog>();
        return o;
    }
    GameObject* box(const std::string& name, Vec2 at, Vec2 size, bool trigger, int layer = 0) {
        GameObject* o = eng.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition({at.x, at.y, 0});
        auto* b = o->addComponent<BoxCollider2D>();
        b->m_size = size;
        b->m_isTrigger = trigger;
        o->addComponent<ContactLog>();
        return o;
    }
    static std::vector<std::string>& log(GameObject* o) { return o->getComponent<ContactLog>()->lines; }
};

using Lines = std::vector<std::string>;

TEST_F(Contacts, BodyPassingThroughTriggerIsToldOneEnterAndOneExitAndKeepsGoing) {
    GameObject* b = ball("ball", {0, 0}, {5, 0});
    GameObject* zone = box("zone", {4, 0}, {2, 2}, true);
    seconds(2);

    EXPECT_EQ(log(b), (Lines{"triggerEnter zone", "triggerExit zone"}));
    EXPECT_EQ(log(zone), (Lines{"triggerEnter ball", "triggerExit ball"}));
    // stays came in between, all flagged as trigger contacts
    EXPECT_GT(b->getComponent<ContactLog>()->stays, 5);
    EXPECT_LT(b->getComponent<ContactLog>()->stays, 100);
    EXPECT_NEAR(b->transform().position().x, 10, 0.15f);
    EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(Contacts, TriggerAndSolidColliderAreToldApart) {
    GameObject* b = ball("ball", {0, 0}, {4, 0});
    box("zone", {2, 0}, {1, 2}, true);
    GameObject* wall = box("wall", {5, 0}, {1, 4}, false);
    Vec2 hit{};
    wall->getComponent<ContactLog>()->onEnter = [&](const Contact& c) {
        EXPECT_FALSE(c.trigger);
        EXPECT_EQ(c.otherCollider.get(), b->getComponent<Collider2D>());
        hit = c.point;
    };
    seconds(3);

    EXPECT_EQ(log(b), (Lines{"triggerEnter zone", "triggerExit zone", "collisionEnter wall"}));
    EXPECT_EQ(log(wall), (Lines{"collisionEnter ball"}));
    EXPECT_NEAR(hit.x, 4.5f, 0.05f);
    // the wall stopped the ball at its face; the trigger did not
    EXPECT_NEAR(b->transform().position().x, 4.25f, 0.05f);
    EXPECT_GT(wall->getComponent<ContactLog>()->stays, 0);
}

struct LayerCase {
    const char* name;
    bool solid;
    bool collide;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerMatrix : public Contacts, public testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrix, LayersThatMustNotCollideNeverTouch) {
    const LayerCase& c = GetParam();
    physics().layers().setName(8, "Monster");
    physics().layers().setName(9, "Projectile");
    ASSERT_EQ(physics().layers().layerOf("Projectile"), 9);
    physics().layers().setCollides(8, 9, c.collide);
    GameObject* a = ball("a", {0, 0}, {3, 0}, 8);
    GameObject* target = box("target", {3, 0}, {1, 1}, !c.solid, 9);
    box("other", {6, 0}, {1, 1}, !c.solid, 0);  // layer 0 still meets layer 8
    seconds(3);

    bool touched = !log(target).empty();
    EXPECT_EQ(touched, c.collide);
    ASSERT_FALSE(log(a).empty());
    EXPECT_EQ(log(a).front(), (c.collide ? std::string(c.solid ? "collisionEnter target" : "triggerEnter target")
                                         : std::string(c.solid ? "collisionEnter other" : "triggerEnter other")));
}

INSTANTIATE_TEST_SUITE_P(, LayerMatrix,
                         testing::Values(LayerCase{"SolidApart", true, false}, LayerCase{"SolidTogether", true, true},
                                         LayerCase{"TriggerApart", false, false},
                                         LayerCase{"TriggerTogether", false, true}),
                         testing_support::caseName);

TEST_F(Contacts, ChangingALayerAtRunTimeEndsTheContact) {
    physics().layers().setCollides(3, 0, false);
    GameObject* b = ball("ball", {0, 0}, {0, 0});
    GameObject* zone = box("zone", {0, 0}, {2, 2}, true);
    frames(3);
    ASSERT_EQ(log(b), (Lines{"triggerEnter zone"}));
    zone->setLayer(3);
    frames(3);
    EXPECT_EQ(log(b), (Lines{"triggerEnter zone", "triggerExit zone"}));
}

TEST_F(Contacts, DestroyingBothSidesInsideTheCallbackIsSafeAndTheSurvivorHearsTheExit) {
    GameObject* b = ball("ball", {0, 0}, {5, 0});
    GameObject* zone = box("zone", {2, 0}, {1, 1}, true);
    GameObject* third = box("third", {2, 0}, {1, 1}, true);
    Ref<GameObject> ballRef(b), zoneRef(zone);
    zone->getComponent<ContactLog>()->onEnter = [&](const Contact& c) {
        eng.destroy(c.other.get());
        eng.destroy(zoneRef.get());
    };
    seconds(1);

    EXPECT_FALSE(ballRef);
    EXPECT_FALSE(zoneRef);
    // The third zone met the ball in the same step and is told it left when it was destroyed.
    EXPECT_EQ(log(third), (Lines{"triggerEnter ball", "triggerExit ball"}));
    EXPECT_EQ(physics().contactCount(), 0u);
    EXPECT_EQ(physics().bodyCount(), 1u);  // the third zone's fixed shape
}

TEST_F(Contacts, SwitchingAColliderOffEndsItsContactsAndOnAgainStartsThem) {
    GameObject* b = ball("ball", {0, 0}, {0, 0});
    GameObject* zone = box("zone", {0, 0}, {2, 2}, true);
    frames(2);
    zone->getComponent<BoxCollider2D>()->setEnabled(false);
    EXPECT_EQ(log(b), (Lines{"triggerEnter zone", "triggerExit zone"}));
    zone->getComponent<BoxCollider2D>()->setEnabled(true);
    frames(2);
    EXPECT_EQ(log(b), (Lines{"triggerEnter zone", "triggerExit zone", "triggerEnter zone"}));
    // deactivating the ball's object: the zone is told, the ball's own (inactive) components are not
    b->setActive(false);
    EXPECT_EQ(log(zone).back(), "triggerExit ball");
    EXPECT_EQ(log(b).size(), 3u);
}

TEST_F(Contacts, ColliderOnAChildMovesWithTheParentBodyAndReportsToBothObjects) {
    GameObject* actor = eng.createObject("actor");
    actor->addComponent<Rigidbody2D>()->setVelocity({4, 0});
    actor->addComponent<ContactLog>();
    GameObject* hitBox = eng.createObject("hitBox", actor);
    hitBox->transform().setLocalPosition({0.5f, 0, 0});
    frames(1);
    // added at run time, below the body
    auto* c = hitBox->addComponent<BoxCollider2D>();
    c->m_size = {0.5f, 0.5f};
    c->m_isTrigger = true;
    hitBox->addComponent<ContactLog>();
    GameObject* target = box("target", {3, 0}, {0.5f, 0.5f}, false);
    seconds(0.6f);

    EXPECT_EQ(c->attachedRigidbody(), actor->getComponent<Rigidbody2D>());
    EXPECT_EQ(log(hitBox), (Lines{"triggerEnter target"}));
    EXPECT_EQ(log(actor), (Lines{"triggerEnter target"}));
    EXPECT_EQ(log(target), (Lines{"triggerEnter hitBox"}));

    // moved under another body it goes with that one; with no body above it stands still
    GameObject* carrier = eng.createObject("carrier");
    auto* carrierBody = carrier->addComponent<Rigidbody2D>();
    hitBox->setParent(carrier, true);
    frames(2);
    EXPECT_EQ(c->attachedRigidbody(), carrierBody);
    EXPECT_EQ(log(target), (Lines{"triggerEnter hitBox"}));  // still touching all along
    carrierBody->setEnabled(false);
    frames(2);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    // two fixed shapes never touch
    EXPECT_EQ(log(target), (Lines{"triggerEnter hitBox", "triggerExit hitBox"}));
}

TEST_F(Contacts, AColliderMovedBetweenExistingBodiesGoesWithItsNewOne) {
    GameObject* first = eng.createObject("first");
    auto* firstBody = first->addComponent<Rigidbody2D>();
    GameObject* second = eng.createObject("second");
    auto* secondBody = second->addComponent<Rigidbody2D>();
    GameObject* arm = eng.createObject("arm", second);  // no body of its own
    GameObject* hand = eng.createObject("hand", first);
    auto* c = hand->addComponent<CircleCollider2D>();
    frames(2);
    ASSERT_EQ(c->attachedRigidbody(), firstBody);
    // No body comes or goes: only the tree changes.
    hand->setParent(arm, true);
    frames(1);
    EXPECT_EQ(c->attachedRigidbody(), secondBody);
    hand->setParent(nullptr, true);
    frames(1);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
}

// An actor's body and its hit box below it both touch a target: the actor's object hears both contacts
// and can tell them apart by its own collider; the target hears the collider that touched it.
TEST_F(Contacts, EachSideIsToldWhichOfItsOwnCollidersTouched) {
    struct SelfLog : Component {
        std::vector<std::pair<std::string, const Component*>> seen;  // other object, own collider
        void onTriggerEnter(const Contact& c) override { seen.emplace_back(c.other->name(), c.selfCollider.get()); }
        void onCollisionEnter(const Contact& c) override { seen.emplace_back(c.other->name(), c.selfCollider.get()); }
    };
    GameObject* actor = eng.createObject("actor");
    actor->addComponent<Rigidbody2D>()->setVelocity({4, 0});
    auto* bodyShape = actor->addComponent<CircleCollider2D>();
    bodyShape->m_radius = 0.25f;
    auto* actorLog = actor->addComponent<SelfLog>();
    GameObject* hitBox = eng.createObject("hitBox", actor);
    hitBox->transform().setLocalPosition({0.6f, 0, 0});
    auto* boxShape = hitBox->addComponent<BoxCollider2D>();
    boxShape->m_size = {0.4f, 0.4f};
    boxShape->m_isTrigger = true;
    auto* boxLog = hitBox->addComponent<SelfLog>();
    GameObject* target = eng.createObject("target");
    target->transform().setPosition({2, 0, 0});
    auto* targetShape = target->addComponent<BoxCollider2D>();
    targetShape->m_size = {0.5f, 0.5f};
    auto* targetLog = target->addComponent<SelfLog>();
    seconds(0.6f);

    using Seen = std::vector<std::pair<std::string, const Component*>>;
    EXPECT_EQ(actorLog->seen, (Seen{{"target", boxShape}, {"target", bodyShape}}))
        << "the hit box first, then the body";
    EXPECT_EQ(boxLog->seen, (Seen{{"target", boxShape}}));
    EXPECT_EQ(targetLog->seen, (Seen{{"hitBox", targetShape}, {"actor", targetShape}}));
}

// Contacts are told only to objects with a listening component, counted as components come and go: a
// listener added later hears the stays from then on, also through the body's object above a collider,
// and components that do not listen change nothing when they leave.
TEST_F(Contacts, ListenersAddedAndRemovedAtRunTimeAreHeardWhileTheyAreThere) {
    struct Quiet : Component {};
    GameObject* actor = eng.createObject("actor");
    actor->addComponent<Rigidbody2D>();
    GameObject* hitBox = eng.createObject("hitBox", actor);
    hitBox->addComponent<CircleCollider2D>()->m_radius = 0.25f;
    GameObject* zone = eng.createObject("zone");
    auto* shape = zone->addComponent<BoxCollider2D>();
    shape->m_size = {2, 2};
    shape->m_isTrigger = true;
    frames(3);  // touching, and nobody listens
    ASSERT_EQ(physics().contactCount(), 1u);

    auto* first = actor->addComponent<ContactLog>();
    seconds(0.1f);
    EXPECT_GT(first->stays, 0) << "heard through the body's object";
    eng.destroy(first);
    auto* second = actor->addComponent<ContactLog>();
    eng.destroy(actor->addComponent<Quiet>());
    frames(3);
    auto* own = hitBox->addComponent<ContactLog>();
    second->stays = 0;
    seconds(0.1f);
    EXPECT_GT(second->stays, 0);
    EXPECT_EQ(own->stays, second->stays);
    EXPECT_TRUE(second->lines.empty()) << "the enter was told before anyone listened";
    shape->setEnabled(false);
    EXPECT_EQ(second->lines, (Lines{"triggerExit zone"}));
}

TEST_F(Contacts, EdgeColliderStopsABodyAsAWall) {
    GameObject* b = ball("ball", {0, 0}, {0, -3});
    GameObject* ground = eng.createObject("ground");
    ground->transform().setPosition({0, -2, 0});
    ground->addComponent<EdgeCollider2D>()->m_points = {{-5, 0}, {0, 0}, {5, 0}};
    seconds(2);
    EXPECT_NEAR(b->transform().position().y, -1.75f, 0.05f);
    EXPECT_EQ(log(b), (Lines{"collisionEnter ground"}));
}

// A shape whose numbers change in count takes a new place in the world's store of built shapes, and the
// store is compacted now and then: through many of those moves every change of shape is still seen.
TEST_F(Contacts, ShapeChangesAreSeenWhileAnotherShapeKeepsGrowing) {
    // The growing shape first, so that compacting moves the others' numbers.
    GameObject* groundB = eng.createObject("groundB");
    groundB->transform().setPosition({20, -2, 0});
    auto* edgeB = groundB->addComponent<EdgeCollider2D>();
    edgeB->m_points = {{-1, 0}, {1, 0}};
    GameObject* groundA = eng.createObject("groundA");
    groundA->transform().setPosition({0, -2, 0});
    auto* edgeA = groundA->addComponent<EdgeCollider2D>();
    edgeA->m_points = {{-5, 0}, {5, 0}};
    GameObject* a = ball("a", {0, 0}, {0, -3});
    GameObject* b = ball("b", {20, 0}, {0, -3});
    for (int i = 0; i < 300; ++i) {
        edgeB->m_points.push_back({1.1f + 0.1f * static_cast<float>(i), 0});
        frames(1);
    }
    EXPECT_NEAR(a->transform().position().y, -1.75f, 0.05f);
    EXPECT_NEAR(b->transform().position().y, -1.75f, 0.05f);

    EXPECT_EQ(log(a), (Lines{"collisionEnter groundA"}));
    EXPECT_EQ(log(b), (Lines{"collisionEnter groundB"}));

    // The same count of numbers with other values, and one number fewer: both grounds are made again
    // lower, and the balls fall onto them.
    for (Vec2& p : edgeA->m_points) p.y -= 1;
    edgeB->m_points.pop_back();
    for (Vec2& p : edgeB->m_points) p.y -= 1;
    frames(1);
    for (GameObject* o : {a, b}) o->getComponent<Rigidbody2D>()->setVelocity({0, -3});
    seconds(1);
    EXPECT_NEAR(a->transform().position().y, -2.75f, 0.05f);
    EXPECT_NEAR(b->transform().position().y, -2.75f, 0.05f);
    EXPECT_EQ(log(a), (Lines{"collisionEnter groundA", "collisionExit groundA", "collisionEnter groundA"}));
    EXPECT_EQ(log(b), (Lines{"collisionEnter groundB", "collisionExit groundB", "collisionEnter groundB"}));
}

// A kinematic body hears nothing from static colliders and other kinematic bodies, unless it asks for
// full kinematic contacts: then it hears them (trigger or collision) and pushes nothing.
struct KinematicCase {
    const char* name;
    bool full;        // the moving kinematic body asks for them
    bool otherMoves;  // the other side is a kinematic body of its own, else a static collider
    bool trigger;     // the other side is a trigger
    Lines expected;
};

class KinematicContacts : public Contacts, public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(KinematicContacts, AreToldOnlyWhenAsked) {
    const KinematicCase& c = GetParam();
    GameObject* k = ball("mover", {0, 0}, {4, 0});
    auto* body = k->getComponent<Rigidbody2D>();
    body->setBodyType(BodyType::Kinematic);
    body->m_useFullKinematicContacts = c.full;
    GameObject* other = box("wall", {2, 0}, {0.5f, 2}, c.trigger);
    if (c.otherMoves) other->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
    seconds(1.5f);
    EXPECT_EQ(log(k), c.expected);
    EXPECT_NEAR(k->transform().position().x, 6, 0.1f) << "nothing pushes it";
    EXPECT_NEAR(other->transform().position().x, 2, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KinematicContacts,
    ::testing::Values(KinematicCase{"NotAsked", false, false, false, {}},
                      KinematicCase{"StaticWall", true, false, false, {"collisionEnter wall", "collisionExit wall"}},
                      KinematicCase{"StaticTrigger", true, false, true, {"triggerEnter wall", "triggerExit wall"}},
                      KinematicCase{"KinematicBody", true, true, false, {"collisionEnter wall", "collisionExit wall"}}),
    testing_support::CaseName());

}  // namespace
