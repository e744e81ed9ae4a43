#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

constexpr float kPlaceTolerance = 1e-4f;  // world units and degrees: smaller moves are rounding

bool near(float a, float b) { return std::fabs(a - b) <= kPlaceTolerance; }
bool near(Vec2 a, Vec2 b) { return near(a.x, b.x) && near(a.y, b.y); }

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

struct PairKey {
    const Collider2D* a;
    const Collider2D* b;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};
PairKey keyOf(const Collider2D* x, const Collider2D* y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

// Two colliders that touch: several fixture contacts may make up one (edges are one fixture a segment).
struct Pair {
    Ref<Collider2D> a, b;
    PairKey key{};
    int32_t touching = 0;
    bool trigger = false;
    Vec2 point{};
    bool fresh = true;       // began in the current step
    bool announced = false;  // its enter was told
    bool recheck = false;    // its fixtures were rebuilt: it ends unless a contact begins again this step
    bool overlap = false;    // a kinematic body's contact found by an overlap test, not by Box2D
};

enum class Kind { enter, stay, exit };

struct Event {
    Kind kind;
    uint64_t serial;
    Ref<Collider2D> a, b;
    bool trigger;
    Vec2 point;
};

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    explicit Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    PhysicsWorld& owner;
    b2World world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    bool inStep = false;
    uint32_t layersVersion = 0;
    uint64_t bodiesVersion = 0;                                          // counts bodies joining and leaving
    uint64_t checkedScene = ~uint64_t{0}, checkedBodies = ~uint64_t{0};  // when colliders last looked for their body
    std::unordered_map<PairKey, uint64_t, PairKeyHash> pairIndex;
    std::map<uint64_t, Pair> pairs;  // by serial: the order contacts began in
    uint64_t nextSerial = 1;
    std::vector<Event> events;
    std::unordered_set<uint64_t> dropped;  // pairs that left before their enter was told
    std::vector<float> key;

    // --- Box2D callbacks, inside the step ----------------------------------------------------------

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return owner.layers_.collides(colliderOf(fa)->gameObject().layer(), colliderOf(fb)->gameObject().layer());
    }

    void BeginContact(b2Contact* contact) override {
        Collider2D* ca = colliderOf(contact->GetFixtureA());
        Collider2D* cb = colliderOf(contact->GetFixtureB());
        PairKey k = keyOf(ca, cb);
        if (auto it = pairIndex.find(k); it != pairIndex.end()) {
            ++pairs[it->second].touching;
            return;
        }
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        Vec2 point{};
        if (!trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold m;
            contact->GetWorldManifold(&m);
            point = {m.points[0].x, m.points[0].y};
        }
        begin(ca, cb, trigger, point);
    }

    // A contact of two colliders that were not touching: its pair, and its enter to tell.
    Pair& begin(Collider2D* ca, Collider2D* cb, bool trigger, Vec2 point) {
        uint64_t serial = nextSerial++;
        Pair& p = pairs[serial];
        p.a.reset(ca);
        p.b.reset(cb);
        p.key = keyOf(ca, cb);
        p.touching = 1;
        p.trigger = trigger;
        if (!trigger) p.point = point;
        pairIndex[p.key] = serial;
        events.push_back({Kind::enter, serial, p.a, p.b, p.trigger, p.point});
        return p;
    }

    void EndContact(b2Contact* contact) override {
        // Outside the step fixtures are being taken away; whoever takes them settles the pairs.
        if (!inStep) return;
        PairKey k = keyOf(colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()));
        auto it = pairIndex.find(k);
        if (it == pairIndex.end()) return;
        Pair& p = pairs[it->second];
        if (--p.touching > 0 || p.recheck) return;
        events.push_back({Kind::exit, it->second, p.a, p.b, p.trigger, p.point});
        pairs.erase(it->second);
        pairIndex.erase(it);
    }

    // --- bodies and fixtures -----------------------------------------------------------------------

    void createBody(Rigidbody2D& rb) {
        Transform& t = rb.transform();
        b2BodyDef def;
        def.type = rb.m_bodyType == BodyType::Static      ? b2_staticBody
                   : rb.m_bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                          : b2_dynamicBody;
        rb.syncedPosition_ = t.position().xy();
        rb.syncedRotation_ = t.rotation();
        def.position.Set(rb.syncedPosition_.x, rb.syncedPosition_.y);
        def.angle = rb.syncedRotation_ * kDegToRad;
        def.fixedRotation = rb.m_freezeRotation;
        if (!rb.isStatic()) def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = world.CreateBody(&def);
    }

    static Rigidbody2D* resolveBody(const Collider2D& c) {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->world_ && rb->body_) return rb;
        return nullptr;
    }

    static Collider2D::Placement placementOf(const Collider2D& c) {
        const GameObject& co = c.gameObject();
        Transform::Pose own = co.transform().worldPose();
        Collider2D::Placement at{{0, 0}, 0, {own.scale.x, own.scale.y}};
        if (!c.body_ || &c.body_->gameObject() == &co) return at;
        Transform::Pose body = c.body_->transform().worldPose();
        at.position = rotate(own.position.xy() - body.position.xy(), -body.rotation);
        at.rotation = own.rotation - body.rotation;
        return at;
    }

    // The numbers the fixtures are made from: where, trigger or not, offset, and the shape's own.
    void shapeKeyOf(const Collider2D& c, const Collider2D::Placement& at) {
        key.clear();
        key.insert(key.end(), {at.position.x, at.position.y, at.rotation, at.scale.x, at.scale.y,
                               c.m_isTrigger ? 1.0f : 0.0f, c.m_offset.x, c.m_offset.y});
        c.appendShapeKey(key);
    }

    static bool sameKey(const std::vector<float>& a, const std::vector<float>& b) {
        if (a.size() != b.size()) return false;
        if (std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0) return true;  // what most steps see
        for (size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i])) return false;
        return true;
    }

    void buildFixtures(Collider2D& c) {
        b2Body* target = c.body_ ? c.body_->body_ : c.ownBody_;
        Collider2D::Placement at = placementOf(c);
        shapeKeyOf(c, at);
        c.builtKey_ = key;
        c.builtLayer_ = c.gameObject().layer();
        b2FixtureDef def;
        def.isSensor = c.m_isTrigger;
        def.density = 1;
        def.friction = 0;  // seen from above: bodies slide along walls and each other
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.createFixtures(*target, def, at);
    }

    void attach(Collider2D& c) {
        c.body_ = resolveBody(c);
        if (!c.body_) {
            Transform& t = c.transform();
            c.syncedPosition_ = t.position().xy();
            c.syncedRotation_ = t.rotation();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(c.syncedPosition_.x, c.syncedPosition_.y);
            def.angle = c.syncedRotation_ * kDegToRad;
            c.ownBody_ = world.CreateBody(&def);
        }
        buildFixtures(c);
        c.attached_ = true;
    }

    void destroyFixtures(Collider2D& c) {
        b2Body* on = c.body_ ? c.body_->body_ : c.ownBody_;
        if (on)
            for (b2Fixture* f : c.fixtures_) on->DestroyFixture(f);
        c.fixtures_.clear();
        if (c.ownBody_) world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
        c.body_ = nullptr;
        c.attached_ = false;
    }

    // The collider's fixtures go away for a moment: its contacts are checked again after the next step.
    void markRecheck(const Collider2D& c) {
        for (auto& [serial, p] : pairs)
            if (p.key.a == &c || p.key.b == &c) {
                p.touching = 0;
                p.recheck = true;
            }
    }

    // The collider's shape is made again: its contacts carry on if they still touch after the next step.
    void rebuild(Collider2D& c) {
        markRecheck(c);
        Rigidbody2D* body = c.body_;
        destroyFixtures(c);
        if (body && body->body_) {
            c.body_ = body;
            buildFixtures(c);
            c.attached_ = true;
        } else {
            attach(c);
        }
    }

    // The collider leaves the world: every contact it had ends now.
    void leave(Collider2D& c) {
        std::vector<Pair> ended;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.key.a == &c || it->second.key.b == &c) {
                if (it->second.announced)
                    ended.push_back(it->second);
                else
                    dropped.insert(it->first);
                pairIndex.erase(it->second.key);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        destroyFixtures(c);
        for (const Pair& p : ended) tellBoth(Kind::exit, p.a, p.b, p.trigger, p.point);
    }

    // --- the step ----------------------------------------------------------------------------------

    void prepare() {
        for (Rigidbody2D* rb : bodies)
            if (!rb->body_) createBody(*rb);
        // A body came or went, or the collider moved to another parent: it joins the nearest body now.
        // Nothing of that can have happened while no body came or went and the scene kept its shape.
        Engine* engine = Engine::currentOrNull();
        uint64_t sceneVersion = engine ? engine->sceneVersion() : 0;
        if (!engine || sceneVersion != checkedScene || bodiesVersion != checkedBodies) {
            for (Collider2D* c : colliders)
                if (c->attached_ && resolveBody(*c) != c->body_) {
                    markRecheck(*c);
                    destroyFixtures(*c);
                }
            checkedScene = sceneVersion;
            checkedBodies = bodiesVersion;
        }
        for (Collider2D* c : colliders)
            if (!c->attached_) attach(*c);

        for (Rigidbody2D* rb : bodies) {
            Transform::Pose at = rb->transform().worldPose();
            Vec2 p = at.position.xy();
            float r = at.rotation;
            if (!near(p, rb->syncedPosition_) || !near(r, rb->syncedRotation_)) {
                rb->body_->SetTransform(b2Vec2(p.x, p.y), r * kDegToRad);
                rb->syncedPosition_ = p;
                rb->syncedRotation_ = r;
            }
        }
        bool refilterAll = owner.layers_.version() != layersVersion;
        layersVersion = owner.layers_.version();
        for (Collider2D* c : colliders) {
            if (c->ownBody_) {
                Transform::Pose at = c->transform().worldPose();
                Vec2 p = at.position.xy();
                float r = at.rotation;
                if (!near(p, c->syncedPosition_) || !near(r, c->syncedRotation_)) {
                    c->ownBody_->SetTransform(b2Vec2(p.x, p.y), r * kDegToRad);
                    c->syncedPosition_ = p;
                    c->syncedRotation_ = r;
                }
            }
            shapeKeyOf(*c, placementOf(*c));
            if (!sameKey(key, c->builtKey_)) {
                rebuild(*c);
                continue;
            }
            if (refilterAll || c->gameObject().layer() != c->builtLayer_) {
                c->builtLayer_ = c->gameObject().layer();
                for (b2Fixture* f : c->fixtures_) f->Refilter();
            }
        }
    }

    void writeBack() {
        for (Rigidbody2D* rb : bodies) {
            if (rb->isStatic()) continue;
            const b2Vec2& bp = rb->body_->GetPosition();
            Vec2 p{bp.x, bp.y};
            float r = rb->body_->GetAngle() * kRadToDeg;
            Transform& t = rb->transform();
            if (!near(p, rb->syncedPosition_)) {
                t.setPosition({p.x, p.y, t.position().z});
                rb->syncedPosition_ = t.position().xy();
            }
            if (!near(r, rb->syncedRotation_)) {
                t.setRotation(r);
                rb->syncedRotation_ = t.rotation();
            }
        }
    }

    // Box2D makes no contacts between bodies that are not dynamic. A kinematic body that asks for them
    // gets them from overlap tests after each step, told like any other contact and pushing nothing.
    struct FixtureQuery : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };

    void overlapPair(b2Fixture* f, b2Fixture* g, std::unordered_set<PairKey, PairKeyHash>& seen) {
        Collider2D* ca = colliderOf(f);
        Collider2D* cb = colliderOf(g);
        PairKey k = keyOf(ca, cb);
        if (seen.count(k) || !ShouldCollide(f, g)) return;
        for (int32 ia = 0; ia < f->GetShape()->GetChildCount(); ++ia)
            for (int32 ib = 0; ib < g->GetShape()->GetChildCount(); ++ib) {
                b2DistanceInput in;
                in.proxyA.Set(f->GetShape(), ia);
                in.proxyB.Set(g->GetShape(), ib);
                in.transformA = f->GetBody()->GetTransform();
                in.transformB = g->GetBody()->GetTransform();
                in.useRadii = true;
                b2SimplexCache cache;
                cache.count = 0;
                b2DistanceOutput out;
                b2Distance(&out, &cache, &in);
                if (out.distance >= 10.0f * b2_epsilon) continue;
                seen.insert(k);
                if (auto it = pairIndex.find(k); it != pairIndex.end()) {
                    pairs[it->second].touching = 1;
                    return;
                }
                begin(ca, cb, f->IsSensor() || g->IsSensor(), {out.pointA.x, out.pointA.y}).overlap = true;
                return;
            }
    }

    void kinematicContacts() {
        std::unordered_set<PairKey, PairKeyHash> seen;
        FixtureQuery query;
        for (Rigidbody2D* rb : bodies) {
            if (rb->m_bodyType != BodyType::Kinematic || !rb->m_useFullKinematicContacts || !rb->body_) continue;
            for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    query.found.clear();
                    world.QueryAABB(&query, f->GetAABB(child));
                    for (b2Fixture* g : query.found)
                        if (g->GetBody() != rb->body_ && g->GetBody()->GetType() != b2_dynamicBody)
                            overlapPair(f, g, seen);
                }
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (!p.overlap || seen.count(p.key)) {
                ++it;
                continue;
            }
            events.push_back({Kind::exit, it->first, p.a, p.b, p.trigger, p.point});
            pairIndex.erase(p.key);
            it = pairs.erase(it);
        }
    }

    void finishPairs() {
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (p.recheck && p.touching == 0) {
                events.push_back({Kind::exit, it->first, p.a, p.b, p.trigger, p.point});
                pairIndex.erase(p.key);
                it = pairs.erase(it);
                continue;
            }
            p.recheck = false;
            if (!p.fresh) events.push_back({Kind::stay, it->first, p.a, p.b, p.trigger, p.point});
            p.fresh = false;
            ++it;
        }
    }

    void deliver() {
        std::vector<Event> now = std::move(events);
        events.clear();
        for (const Event& e : now) {
            if (dropped.count(e.serial)) continue;
            if (e.kind != Kind::exit) {
                auto it = pairs.find(e.serial);
                if (it == pairs.end() && e.kind == Kind::stay) continue;
                if (it != pairs.end()) it->second.announced = true;
            }
            tellBoth(e.kind, e.a, e.b, e.trigger, e.point);
        }
        dropped.clear();
    }

    // Whether some component of the object has a contact handler of its own; the others ignore contacts.
    static bool listens(const GameObject* o) {
        if (!o) return false;
        for (auto& c : o->components())
            if (c->handlesContacts()) return true;
        return false;
    }

    static void tellObject(GameObject& target, Kind kind, const Contact& contact) {
        std::vector<Ref<Component>> listeners;
        listeners.reserve(target.components().size());
        for (auto& c : target.components()) listeners.emplace_back(c.get());
        for (auto& ref : listeners) {
            Component* c = ref.get();
            if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
            if (contact.trigger) {
                if (kind == Kind::enter)
                    c->onTriggerEnter(contact);
                else if (kind == Kind::stay)
                    c->onTriggerStay(contact);
                else
                    c->onTriggerExit(contact);
            } else {
                if (kind == Kind::enter)
                    c->onCollisionEnter(contact);
                else if (kind == Kind::stay)
                    c->onCollisionStay(contact);
                else
                    c->onCollisionExit(contact);
            }
        }
    }

    // Tells the collider's object, and its body's object when that is another one, about the other side.
    static void tell(Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool trigger, Vec2 point) {
        Collider2D* s = self.get();
        if (!s) return;
        GameObject* bodyOwner = s->attachedRigidbody() ? &s->attachedRigidbody()->gameObject() : nullptr;
        if (!listens(&s->gameObject()) && !listens(bodyOwner)) return;
        Contact contact;
        if (Collider2D* o = other.get()) {
            contact.other.reset(&o->gameObject());
            contact.otherCollider.reset(o);
        }
        contact.selfCollider.reset(s);
        contact.trigger = trigger;
        contact.point = point;
        Ref<GameObject> bodyObject(bodyOwner);
        Ref<GameObject> own(&s->gameObject());
        tellObject(*own, kind, contact);
        if (bodyObject && bodyObject != own.get()) tellObject(*bodyObject, kind, contact);
    }

    static void tellBoth(Kind kind, const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool trigger, Vec2 point) {
        tell(kind, a, b, trigger, point);
        tell(kind, b, a, trigger, point);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
    for (Collider2D* c : impl_->colliders) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->attached_ = false;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<PhysicsWorld>() : nullptr;
}

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }
size_t PhysicsWorld::contactCount() const { return impl_->pairs.size(); }

void PhysicsWorld::fixedStep(float dt) {
    impl_->prepare();
    impl_->inStep = true;
    impl_->world.Step(dt, 8, 3);
    impl_->inStep = false;
    impl_->writeBack();
    impl_->kinematicContacts();
    impl_->finishPairs();
    impl_->deliver();
}

void PhysicsWorld::addBody(Rigidbody2D& body) {
    body.world_ = this;
    impl_->bodies.push_back(&body);
    ++impl_->bodiesVersion;
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
    auto& list = impl_->bodies;
    list.erase(std::remove(list.begin(), list.end(), &body), list.end());
    ++impl_->bodiesVersion;
    if (body.body_) {
        // Its colliders stay in the world: they move to the next body up, or stand still, at the next step.
        for (Collider2D* c : impl_->colliders)
            if (c->body_ == &body) {
                impl_->markRecheck(*c);
                impl_->destroyFixtures(*c);
            }
        const b2Vec2& v = body.body_->GetLinearVelocity();
        body.velocity_ = {v.x, v.y};
        impl_->world.DestroyBody(body.body_);
    }
    body.body_ = nullptr;
    body.world_ = nullptr;
}

void PhysicsWorld::addCollider(Collider2D& collider) {
    collider.world_ = this;
    impl_->colliders.push_back(&collider);
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
    impl_->leave(collider);
    collider.world_ = nullptr;
}

}  // namespace engine
