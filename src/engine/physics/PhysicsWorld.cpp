#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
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
    uint64_t seenAt = 0;     // the last step whose overlap tests found it touching
};

enum class Kind { enter, stay, exit };

struct Event {
    Kind kind;
    uint64_t serial;
    Ref<Collider2D> a, b;
    bool trigger;
    Vec2 point;
};

// What a step needs of a body, kept side by side so that a step touches as little memory as it can.
struct BodySlot {
    Rigidbody2D* rb;
    b2Body* body = nullptr;  // made at the first step after joining
    Transform* t = nullptr;  // the body's transform, and whether it is a root's, as of the last reshape
    bool root = false;
    Vec2 pos{};  // the place last exchanged with the transform
    float rot = 0;
};

// The same for a collider: its transforms, the place of a fixed shape, and what its fixtures were made of.
struct ColliderSlot {
    Collider2D* c;
    Transform* own = nullptr;  // the collider's transform, and whether it is a root's
    bool root = false;
    Transform* bodyT = nullptr;  // its body's, when the body is on another object
    Vec2 pos{};                  // of a fixed shape: the place last given to its body
    float rot = 0;
    uint32_t keyAt = 0, keyLen = 0;  // where the numbers the fixtures were made from lie in the key pool
    int32_t layer = 0;               // the layer the fixtures were filtered by
};

Transform::Pose poseOf(const Transform& t, bool root) {
    return root ? Transform::Pose{t.localPosition(), t.localRotation(), t.localScale()} : t.worldPose();
}

}  // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    explicit Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, 0)) {
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    PhysicsWorld& owner;
    b2World world;
    std::vector<BodySlot> bodies;
    std::vector<ColliderSlot> colliders;
    std::vector<const BodySlot*> kinematic;  // the kinematic bodies the last write-back passed, for the overlap tests
    uint64_t overlapStep = 0;                // counts the steps' overlap tests (Pair::seenAt)
    bool inStep = false;
    uint32_t layersVersion = 0;
    uint64_t membersVersion = 0;  // counts bodies and colliders joining and leaving
    // When the slots last looked at the tree: which body each collider belongs to, the transforms, layers.
    uint64_t checkedScene = ~uint64_t{0}, checkedMembers = ~uint64_t{0};
    std::unordered_map<PairKey, uint64_t, PairKeyHash> pairIndex;
    std::map<uint64_t, Pair> pairs;  // by serial: the order contacts began in
    uint64_t nextSerial = 1;
    std::vector<Event> events;
    std::vector<Event> spareEvents;        // the list the last delivery went through, kept for its room
    std::unordered_set<uint64_t> dropped;  // pairs that left before their enter was told
    static constexpr size_t kHead = 8;     // the numbers every collider has, before its shape's own
    std::vector<float> key = std::vector<float>(2 * kHead);  // scratch, never shrinking, for a collider's numbers
    size_t keyLen = 0;                                       // how many of it are the last collider's
    std::vector<float> keyPool;  // the built keys of all colliders; a changed length moves a key to the end
    size_t keyPoolLive = 0;      // how much of the pool is still somebody's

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

    void createBody(BodySlot& s) {
        Rigidbody2D& rb = *s.rb;
        Transform& t = rb.transform();
        b2BodyDef def;
        def.type = rb.m_bodyType == BodyType::Static      ? b2_staticBody
                   : rb.m_bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                          : b2_dynamicBody;
        s.pos = t.position().xy();
        s.rot = t.rotation();
        def.position.Set(s.pos.x, s.pos.y);
        def.angle = s.rot * kDegToRad;
        def.fixedRotation = rb.m_freezeRotation;
        if (!rb.isStatic()) def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = s.body = world.CreateBody(&def);
    }

    // Which transforms the slots read: looked at again whenever the tree may have changed.
    static void findTransforms(BodySlot& s) {
        s.t = &s.rb->transform();
        s.root = !s.t->parent();
    }
    static void findTransforms(ColliderSlot& s) {
        s.own = &s.c->transform();
        s.root = !s.own->parent();
        Rigidbody2D* body = s.c->body_;
        s.bodyT = body && &body->gameObject() != &s.c->gameObject() ? &body->transform() : nullptr;
    }

    static Rigidbody2D* resolveBody(const Collider2D& c) {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent())
            if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->world_ && rb->body_) return rb;
        return nullptr;
    }

    static Collider2D::Placement placementOf(const ColliderSlot& s, const Transform::Pose& own) {
        Collider2D::Placement at{{0, 0}, 0, {own.scale.x, own.scale.y}};
        if (!s.bodyT) return at;
        Transform::Pose body = s.bodyT->worldPose();
        at.position = rotate(own.position.xy() - body.position.xy(), -body.rotation);
        at.rotation = own.rotation - body.rotation;
        return at;
    }

    // The numbers the fixtures are made from: where, trigger or not, offset, and the shape's own.
    // Written in place over the scratch, which grows only when a shape has more numbers than ever before.
    void shapeKeyOf(const Collider2D& c, const Collider2D::Placement& at) {
        float* k = key.data();
        const size_t room = key.size();
        k[0] = at.position.x;
        k[1] = at.position.y;
        k[2] = at.rotation;
        k[3] = at.scale.x;
        k[4] = at.scale.y;
        k[5] = c.m_isTrigger ? 1.0f : 0.0f;
        k[6] = c.m_offset.x;
        k[7] = c.m_offset.y;
        const size_t own = c.writeShapeKey(k + kHead, room - kHead);
        keyLen = kHead + own;
        if (keyLen > room) {
            key.resize(keyLen);
            c.writeShapeKey(key.data() + kHead, own);
        }
    }

    // Whether the scratch key is the one the slot's fixtures were made from.
    bool sameKey(const ColliderSlot& s) const {
        if (keyLen != s.keyLen) return false;
        const float* built = keyPool.data() + s.keyAt;
        // What most steps see: the same numbers to the bit, the fixed-size part compared in line.
        if (std::memcmp(key.data(), built, kHead * sizeof(float)) == 0 &&
            std::equal(key.data() + kHead, key.data() + keyLen, built + kHead,
                       [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }))
            return true;
        for (size_t i = 0; i < keyLen; ++i)
            if (!near(key[i], built[i])) return false;
        return true;
    }

    void storeKey(ColliderSlot& s) {
        if (keyLen != s.keyLen) {
            keyPoolLive = keyPoolLive - s.keyLen + keyLen;
            if (keyPool.size() + keyLen > 2 * keyPoolLive + 256) compactKeys(s);
            s.keyAt = static_cast<uint32_t>(keyPool.size());
            s.keyLen = static_cast<uint32_t>(keyLen);
            keyPool.resize(keyPool.size() + keyLen);
        }
        std::copy_n(key.begin(), keyLen, keyPool.begin() + s.keyAt);
    }

    // Drops the keys nobody has any more; `skip` is getting a new one.
    void compactKeys(const ColliderSlot& skip) {
        std::vector<float> kept;
        kept.reserve(keyPoolLive + keyLen);
        for (ColliderSlot& s : colliders) {
            if (&s == &skip) continue;
            uint32_t at = static_cast<uint32_t>(kept.size());
            kept.insert(kept.end(), keyPool.begin() + s.keyAt, keyPool.begin() + s.keyAt + s.keyLen);
            s.keyAt = at;
        }
        keyPool = std::move(kept);
    }

    void buildFixtures(ColliderSlot& s) {
        Collider2D& c = *s.c;
        b2Body* target = c.body_ ? c.body_->body_ : c.ownBody_;
        findTransforms(s);
        Collider2D::Placement at = placementOf(s, poseOf(*s.own, s.root));
        shapeKeyOf(c, at);
        storeKey(s);
        s.layer = c.gameObject().layer();
        b2FixtureDef def;
        def.isSensor = c.m_isTrigger;
        def.density = 1;
        def.friction = 0;  // seen from above: bodies slide along walls and each other
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.createFixtures(*target, def, at);
    }

    void attach(ColliderSlot& s) {
        Collider2D& c = *s.c;
        c.body_ = resolveBody(c);
        if (!c.body_) {
            Transform& t = c.transform();
            s.pos = t.position().xy();
            s.rot = t.rotation();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(s.pos.x, s.pos.y);
            def.angle = s.rot * kDegToRad;
            c.ownBody_ = world.CreateBody(&def);
        }
        buildFixtures(s);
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
    void rebuild(ColliderSlot& s) {
        Collider2D& c = *s.c;
        markRecheck(c);
        Rigidbody2D* body = c.body_;
        destroyFixtures(c);
        if (body && body->body_) {
            c.body_ = body;
            buildFixtures(s);
            c.attached_ = true;
        } else {
            attach(s);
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

    // Moves the body to where its transform is, when that is not where it was last put.
    static void follow(b2Body& body, const Transform::Pose& at, Vec2& synced, float& syncedRotation) {
        Vec2 p = at.position.xy();
        if (near(p, synced) && near(at.rotation, syncedRotation)) return;
        body.SetTransform(b2Vec2(p.x, p.y), at.rotation * kDegToRad);
        synced = p;
        syncedRotation = at.rotation;
    }

    void prepare() {
        // Whether the tree may have changed since the slots last looked: a body or collider came or went,
        // an object moved to another parent, changed layer or got another transform.
        Engine* engine = Engine::currentOrNull();
        uint64_t sceneVersion = engine ? engine->sceneVersion() : 0;
        const bool reshaped = !engine || sceneVersion != checkedScene || membersVersion != checkedMembers;
        checkedScene = sceneVersion;
        checkedMembers = membersVersion;

        // A new body starts where its transform is; the others move there when it was moved by hand.
        for (BodySlot& s : bodies) {
            if (reshaped) findTransforms(s);
            if (!s.body) createBody(s);
            follow(*s.body, poseOf(*s.t, s.root), s.pos, s.rot);
        }
        // A collider joins the nearest body now, when that is no longer the one it is on.
        if (reshaped)
            for (ColliderSlot& s : colliders) {
                Collider2D& c = *s.c;
                if (c.attached_ && resolveBody(c) != c.body_) {
                    markRecheck(c);
                    destroyFixtures(c);
                }
                findTransforms(s);
            }

        const bool refilterAll = owner.layers_.version() != layersVersion;
        layersVersion = owner.layers_.version();
        const bool checkLayers = reshaped || refilterAll;
        for (ColliderSlot& s : colliders) {
            Collider2D& c = *s.c;
            if (!c.attached_) {
                attach(s);
                continue;
            }
            Collider2D::Placement at;
            if (c.ownBody_ || s.bodyT) {
                Transform::Pose own = poseOf(*s.own, s.root);
                if (c.ownBody_) follow(*c.ownBody_, own, s.pos, s.rot);
                at = placementOf(s, own);
            } else {
                // On its body's own object only the scale shapes it.
                Vec3 scale = s.root ? s.own->localScale() : s.own->lossyScale();
                at.scale = {scale.x, scale.y};
            }
            shapeKeyOf(c, at);
            if (!sameKey(s)) {
                rebuild(s);
                continue;
            }
            if (checkLayers) {
                int32_t layer = c.gameObject().layer();
                if (refilterAll || layer != s.layer) {
                    s.layer = layer;
                    for (b2Fixture* f : c.fixtures_) f->Refilter();
                }
            }
        }
    }

    void writeBack() {
        kinematic.clear();
        for (BodySlot& s : bodies) {
            b2Body* b = s.body;
            const b2BodyType type = b->GetType();
            if (type == b2_staticBody) continue;
            if (type == b2_kinematicBody) kinematic.push_back(&s);
            const b2Vec2& bp = b->GetPosition();
            Vec2 p{bp.x, bp.y};
            float r = b->GetAngle() * kRadToDeg;
            const bool moved = !near(p, s.pos), turned = !near(r, s.rot);
            if (!moved && !turned) continue;
            Transform& t = *s.t;
            if (s.root) {
                if (moved) {
                    t.setLocalPosition({p.x, p.y, t.localPosition().z});
                    s.pos = p;
                }
                if (turned) {
                    t.setLocalRotation(r);
                    s.rot = r;
                }
                continue;
            }
            if (moved) {
                t.setPosition({p.x, p.y, t.position().z});
                s.pos = t.position().xy();
            }
            if (turned) {
                t.setRotation(r);
                s.rot = t.rotation();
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
    FixtureQuery overlapQuery;  // kept for its room

    // Whether the overlap tests of this step found the pair touching already.
    bool seenNow(const PairKey& k) const {
        auto it = pairIndex.find(k);
        return it != pairIndex.end() && pairs.at(it->second).seenAt == overlapStep;
    }

    void overlapPair(b2Fixture* f, b2Fixture* g) {
        Collider2D* ca = colliderOf(f);
        Collider2D* cb = colliderOf(g);
        PairKey k = keyOf(ca, cb);
        if (seenNow(k) || !ShouldCollide(f, g)) return;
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
                if (auto it = pairIndex.find(k); it != pairIndex.end()) {
                    Pair& p = pairs[it->second];
                    p.touching = 1;
                    p.seenAt = overlapStep;
                    return;
                }
                Pair& p = begin(ca, cb, f->IsSensor() || g->IsSensor(), {out.pointA.x, out.pointA.y});
                p.overlap = true;
                p.seenAt = overlapStep;
                return;
            }
    }

    void kinematicContacts() {
        ++overlapStep;
        FixtureQuery& query = overlapQuery;
        for (const BodySlot* s : kinematic) {
            if (!s->rb->m_useFullKinematicContacts) continue;
            for (b2Fixture* f = s->body->GetFixtureList(); f; f = f->GetNext())
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    query.found.clear();
                    world.QueryAABB(&query, f->GetAABB(child));
                    for (b2Fixture* g : query.found)
                        if (g->GetBody() != s->body && g->GetBody()->GetType() != b2_dynamicBody) overlapPair(f, g);
                }
        }
        for (auto it = pairs.begin(); it != pairs.end();) {
            Pair& p = it->second;
            if (!p.overlap || p.seenAt == overlapStep) {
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
            // A stay is told from the pair itself, which it finds by the serial: no handles are copied here.
            if (!p.fresh) events.push_back({Kind::stay, it->first, {}, {}, p.trigger, p.point});
            p.fresh = false;
            ++it;
        }
    }

    void deliver() {
        // The list is handed on to the next step afterwards, so that steps do not allocate it again.
        std::vector<Event> now = std::move(events);
        events = std::move(spareEvents);
        events.clear();
        for (const Event& e : now) {
            if (!dropped.empty() && dropped.count(e.serial)) continue;
            if (e.kind == Kind::stay) {
                tellStay(e.serial);
                continue;
            }
            if (e.kind == Kind::enter)
                if (auto it = pairs.find(e.serial); it != pairs.end()) it->second.announced = true;
            tellBoth(e.kind, e.a, e.b, e.trigger, e.point);
        }
        dropped.clear();
        now.clear();
        spareEvents = std::move(now);
    }

    // A pair that still touches; it is gone when a handler before it took one of its colliders away.
    void tellStay(uint64_t serial) {
        auto it = pairs.find(serial);
        if (it == pairs.end()) return;
        Pair& p = it->second;
        p.announced = true;
        // A pair's colliders are in the world, so alive, for as long as the pair is in the map.
        if (!heard(*p.key.a) && !heard(*p.key.b)) return;
        Ref<Collider2D> a = p.a, b = p.b;  // handlers may end the pair while it is being told
        tellBoth(Kind::stay, a, b, p.trigger, p.point);
    }

    // Whether the collider's object, or its body's, has a component that hears contacts.
    static bool heard(const Collider2D& c) {
        if (c.gameObject().hearsContacts()) return true;
        const Rigidbody2D* body = c.attachedRigidbody();
        return body && body->gameObject().hearsContacts();
    }

    // The listeners are gathered into a list kept from step to step (a handler that is told of a contact
    // of its own adds after them and takes its part away again), so that telling allocates nothing.
    static void tellObject(GameObject& target, Kind kind, const Contact& contact) {
        if (!target.hearsContacts()) return;
        static std::vector<Ref<Component>> listeners;
        const size_t from = listeners.size();
        for (auto& c : target.components())
            if (c->handlesContacts()) listeners.emplace_back(c.get());
        const size_t to = listeners.size();
        for (size_t i = from; i < to; ++i) {
            Component* c = listeners[i].get();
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
        listeners.resize(from);
    }

    // Tells the collider's object, and its body's object when that is another one, about the other side.
    static void tell(Kind kind, const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool trigger, Vec2 point) {
        Collider2D* s = self.get();
        if (!s || !heard(*s)) return;
        GameObject* bodyOwner = s->attachedRigidbody() ? &s->attachedRigidbody()->gameObject() : nullptr;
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
    for (BodySlot& s : impl_->bodies) {
        s.rb->world_ = nullptr;
        s.rb->body_ = nullptr;
    }
    for (ColliderSlot& s : impl_->colliders) {
        Collider2D* c = s.c;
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
    impl_->bodies.push_back({&body});
    ++impl_->membersVersion;
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
    auto& list = impl_->bodies;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const BodySlot& s) { return s.rb == &body; }), list.end());
    ++impl_->membersVersion;
    if (body.body_) {
        // Its colliders stay in the world: they move to the next body up, or stand still, at the next step.
        for (ColliderSlot& s : impl_->colliders)
            if (s.c->body_ == &body) {
                impl_->markRecheck(*s.c);
                impl_->destroyFixtures(*s.c);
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
    impl_->colliders.push_back({&collider});
    ++impl_->membersVersion;
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
    auto& list = impl_->colliders;
    auto it = std::find_if(list.begin(), list.end(), [&](const ColliderSlot& s) { return s.c == &collider; });
    if (it != list.end()) {
        impl_->keyPoolLive -= it->keyLen;
        list.erase(it);
    }
    ++impl_->membersVersion;
    impl_->leave(collider);
    collider.world_ = nullptr;
}

}  // namespace engine
