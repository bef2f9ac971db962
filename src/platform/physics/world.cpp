#include "platform/physics/world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/internal.h"
#include "platform/physics/overlap.h"

namespace physics {

namespace {

// Points closer than this count as touching (Bullet keeps points a little beyond the surface).
constexpr btScalar kContactOffset = 0.01f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

btTransform object_pose(const core::Transform& t) { return btTransform(to_bt(t.rotation()), to_bt(t.position())); }

btTransform collider_pose(const Collider& c) {
    const core::Transform& t = c.transform();
    return object_pose(t) * btTransform(btMatrix3x3::getIdentity(), to_bt(c.center.get().scaled(t.lossy_scale())));
}

btTransform body_pose(const Body& b) {
    return object_pose(b.transform()) * btTransform(btMatrix3x3::getIdentity(), to_bt(b.center_of_mass));
}

// Bullet's damping keeps (1 - d)^dt of the velocity each step; we want 1 / (1 + drag × dt).
btScalar damping_for(float drag) {
    const double dt = core::Time::kFixedStep;
    const double keep = 1.0 / (1.0 + std::max(0.0, double(drag)) * dt);
    return btScalar(1.0 - std::pow(keep, 1.0 / dt));
}

std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

struct Hook {
    void (core::Component::*call)(const core::Collision&);
    std::uint8_t bit;  // its core::Component::ContactHook
};

constexpr Hook kTriggerHooks[] = {{&core::Component::on_trigger_enter, core::Component::kTriggerEnter},
                                  {&core::Component::on_trigger_stay, core::Component::kTriggerStay},
                                  {&core::Component::on_trigger_exit, core::Component::kTriggerExit}};
constexpr Hook kCollisionHooks[] = {{&core::Component::on_collision_enter, core::Component::kCollisionEnter},
                                    {&core::Component::on_collision_stay, core::Component::kCollisionStay},
                                    {&core::Component::on_collision_exit, core::Component::kCollisionExit}};

bool takes(const core::GameObject& o, std::uint8_t hook) {
    for (const auto& c : o.components())
        if (c->contact_hooks() & hook) return true;
    return false;
}

// Whether a component on the collider's object, or on its body's, has the hook at all.
bool heard(const Collider& c, const Body* body, std::uint8_t hook) {
    const core::GameObject& own = c.game_object();
    return takes(own, hook) || (body && &body->game_object() != &own && takes(body->game_object(), hook));
}

}  // namespace

struct World::Event {
    Hook hook;
    core::Ref<Collider> self;
    core::Ref<Body> self_body;
    core::Collision collision;
};

struct World::PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // A body's own colliders and triggers never report one another.
        const Body* l0 = link_of(*static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Body* l1 = link_of(*static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !(l0 && l0 == l1);
    }
};

// Bullet writes through its pools when it makes them (each page a fault at start-up, and resident from
// then on). The levels' autopilot runs, their scenarios and a bus driven into everything in reach keep
// at most 2 manifolds and 28 algorithms (a trigger pair's included) at once; beyond the pools Bullet
// allocates as usual.
btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

// A pair where one side is a trigger only asks whether the two touch, so it skips Bullet's contact
// points and manifolds: its algorithm keeps which of its colliders touch after each step. As with a
// manifold, what it keeps stands while both sides sleep, and goes when Bullet drops the pair.
//
// Touching means what Bullet's own tests of the pair reported (a point within kContactOffset): two
// boxes, or two spheres, touch once they overlap, and go on touching until they are more than
// kContactOffset apart (the points Bullet kept from earlier steps); any other pair touches within
// kContactOffset, a box then having its edges rounded by its margin.
struct World::TriggerOverlap final : btCollisionAlgorithm {
    static constexpr int kMostChildren = 64;  // one bit each; a bigger compound goes through Bullet
    World& world;
    const btCollisionObject* object0;
    const btCollisionObject* object1;
    int compound_side = -1;       // 0 or 1 when that side is a body's compound
    std::uint64_t touching = 0;   // a bit per child of the compound, or bit 0
    std::uint64_t before = 0;

    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, World& w, const btCollisionObjectWrapper& a,
                   const btCollisionObjectWrapper& b)
        : btCollisionAlgorithm(info), world(w), object0(a.getCollisionObject()), object1(b.getCollisionObject()) {
        world.trigger_pairs_.push_back(this);
    }
    ~TriggerOverlap() override { std::erase(world.trigger_pairs_, this); }

    // Whether the shape (or each child of a compound of it) is one shapes_overlap answers for.
    static bool handled(const btCollisionShape& shape) {
        if (!shape.isCompound()) return overlap_handles(shape.getShapeType());
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (compound.getNumChildShapes() > kMostChildren) return false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (!overlap_handles(compound.getChildShape(i)->getShapeType())) return false;
        return true;
    }

    void meet(const btCollisionShape& s0, const btTransform& p0, const btCollisionShape& s1, const btTransform& p1, int bit) {
        const int type = s0.getShapeType();
        const bool kept = type == s1.getShapeType() && type != CAPSULE_SHAPE_PROXYTYPE;
        const bool was = kept && (before >> bit & 1);
        if (shapes_overlap(s0, p0, s1, p1, !kept || was ? kContactOffset : 0)) touching |= std::uint64_t(1) << bit;
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult*) override {
        before = touching;
        touching = 0;
        const btCollisionShape& sa = *a->getCollisionShape();
        const btCollisionShape& sb = *b->getCollisionShape();
        const btTransform& pa = a->getWorldTransform();
        const btTransform& pb = b->getWorldTransform();
        // A trigger is never a compound; the other side may be a body's.
        if (sb.isCompound()) {
            compound_side = 1;
            meet_children(static_cast<const btCompoundShape&>(sb), pb, sa, pa);
        } else if (sa.isCompound()) {
            compound_side = 0;
            meet_children(static_cast<const btCompoundShape&>(sa), pa, sb, pb);
        } else {
            compound_side = -1;
            meet(sa, pa, sb, pb, 0);
        }
    }

    // As in Bullet's compound test, a child is met only while its bounds overlap the other shape's.
    void meet_children(const btCompoundShape& compound, const btTransform& pose, const btCollisionShape& other,
                       const btTransform& other_pose) {
        btVector3 other_lo, other_hi, lo, hi;
        other.getAabb(other_pose, other_lo, other_hi);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btCollisionShape& child = *compound.getChildShape(i);
            const btTransform child_pose = pose * compound.getChildTransform(i);
            child.getAabb(child_pose, lo, hi);
            if (TestAabbAgainstAabb2(lo, hi, other_lo, other_hi)) meet(child, child_pose, other, other_pose, i);
        }
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}
};

// Bullet's algorithm for a pair of shape types, unless one side is a trigger and both sides' shapes are
// ones shapes_overlap answers for. Only whole objects: the children of a compound too big to be handled
// come here one by one from Bullet's compound test, and their manifolds say which child touches.
struct World::TriggerPairs final : btCollisionAlgorithmCreateFunc {
    World* world = nullptr;
    btCollisionAlgorithmCreateFunc* general = nullptr;
    static bool whole(const btCollisionObjectWrapper& w) {
        return w.getCollisionShape() == w.getCollisionObject()->getCollisionShape();
    }
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override {
        const bool trigger = !a->getCollisionObject()->hasContactResponse() || !b->getCollisionObject()->hasContactResponse();
        if (!trigger || !whole(*a) || !whole(*b) || !TriggerOverlap::handled(*a->getCollisionShape()) ||
            !TriggerOverlap::handled(*b->getCollisionShape()))
            return general->CreateCollisionAlgorithm(info, a, b);
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlap));
        return new (memory) TriggerOverlap(info, *world, *a, *b);
    }
};

// Bullet works out each kinematic body's speed from its last two poses every step, most of it the turn
// between the two bases. That turn depends on the bases alone, so a body whose basis is bit for bit the
// one it had the step before, and the one of such a step already worked out, is given that same turn and
// only its move along is worked out again, by Bullet's own expression.
struct World::KinematicWorld final : btDiscreteDynamicsWorld {
    World& owner;
    KinematicWorld(World& w, btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                   btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), owner(w) {}

    static bool same_bits(const btMatrix3x3& a, const btMatrix3x3& b) {
        for (int i = 0; i < 3; ++i)
            if (std::memcmp(&a[i][0], &b[i][0], 3 * sizeof(btScalar)) != 0) return false;
        return true;
    }

    static BoundsPose* bounds_of(const btCollisionObject& o) {
        if (o.getUserIndex() == kBodyObject) return &static_cast<Body*>(o.getUserPointer())->sim_->bounds;
        if (o.getUserIndex() == kColliderObject) return &static_cast<Collider*>(o.getUserPointer())->sim_->bounds;
        return nullptr;
    }

    // An object coming into Bullet is given first bounds without its contact margin: whatever was known
    // of its bounds before is not what the broadphase now holds. (addRigidBody comes through here.)
    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        if (BoundsPose* last = bounds_of(*o)) last->known = false;
    }

    // Bullet works out the bounds of every awake object each step. A static or kinematic one standing
    // bit for bit where its bounds were last worked out (a car at a light, a walker at a stop) has them
    // still, so the broadphase is handed those again, as Bullet would: that keeps its record of who moved.
    void updateAabbs() override {
        if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject& o = *m_collisionObjects[i];
            if (!o.isActive()) continue;
            BoundsPose* last = o.isStaticOrKinematicObject() ? bounds_of(o) : nullptr;
            if (last && last->known && std::memcmp(&last->pose, &o.getWorldTransform(), sizeof(btTransform)) == 0) {
                btBroadphaseProxy* proxy = o.getBroadphaseHandle();
                const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
                m_broadphasePairCache->setAabb(proxy, lo, hi, m_dispatcher1);
                continue;
            }
            updateSingleAabb(&o);
            if (last) {
                last->pose = o.getWorldTransform();
                last->known = true;
            }
        }
    }

    void saveKinematicState(btScalar dt) override {
        if (dt == 0) return;
        for (Body* b : owner.bodies_) {
            Body::Sim& s = *b->sim_;
            btRigidBody& rb = *s.rb;
            if (!s.in_bullet || !rb.isKinematicObject() || rb.getActivationState() == ISLAND_SLEEPING) continue;
            const btTransform& now = rb.getWorldTransform();
            const bool same_basis = same_bits(now.getBasis(), rb.getInterpolationWorldTransform().getBasis());
            if (same_basis && s.still_dt == dt && same_bits(now.getBasis(), s.still_basis)) {
                const btVector3 along = (now.getOrigin() - rb.getInterpolationWorldTransform().getOrigin()) / dt;
                rb.setLinearVelocity(along);
                rb.setAngularVelocity(s.still_turn);
                rb.setInterpolationLinearVelocity(along);
                rb.setInterpolationAngularVelocity(s.still_turn);
                rb.setInterpolationWorldTransform(now);
                continue;
            }
            rb.saveKinematicState(dt);
            if (same_basis) {
                s.still_basis = now.getBasis();
                s.still_turn = rb.getAngularVelocity();
                s.still_dt = dt;
            }
        }
    }
};

struct World::Bullet {
    PairFilter filter;
    btDefaultCollisionConfiguration config{pool_sizes()};
    btCollisionDispatcher dispatcher{&config};
    static constexpr int kShapeTypes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                          COMPOUND_SHAPE_PROXYTYPE};
    TriggerPairs trigger_pairs[4][4];
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    KinematicWorld world;

    explicit Bullet(World& owner) : world(owner, &dispatcher, &broadphase, &solver, &config) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                TriggerPairs& pairs = trigger_pairs[i][j];
                pairs.world = &owner;
                pairs.general = config.getCollisionAlgorithmCreateFunc(kShapeTypes[i], kShapeTypes[j]);
                dispatcher.registerCollisionCreateFunc(kShapeTypes[i], kShapeTypes[j], &pairs);
            }
    }
};

struct World::ActionSlot {
    core::Ref<Body> body;
    btActionInterface* action;
    bool in_bullet = false;
};

World::World() : bullet_(std::make_unique<Bullet>(*this)) {
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(to_bt(gravity_));
    // Static colliders are refreshed by hand when their objects move.
    bullet_->world.setForceUpdateAllAabbs(false);
    // A moving object's bounds reach half its size ahead of it, so that the broadphase files it again
    // only every several steps (refiling it costs more than the few extra pairs it brings); the
    // narrowphase decides what touches.
    bullet_->broadphase.m_prediction = 1.0f;
}

World::~World() {
    for (auto& slot : actions_)
        if (slot->in_bullet) bullet_->world.removeAction(slot->action);
    for (Collider* c : colliders_) {
        detach_standalone(*c);
        c->sim_->world = nullptr;
    }
    for (Body* b : bodies_) {
        detach_body(*b);
        b->transform().unwatch(*b->sim_);
        b->sim_->world = nullptr;
    }
}

btDiscreteDynamicsWorld& World::bullet_world() { return bullet_->world; }

void World::set_gravity(core::Vector3 g) {
    gravity_ = g;
    bullet_->world.setGravity(to_bt(g));
    for (Body* b : bodies_) b->sim_->applied = false;
}

const Body* World::link_of(const btCollisionObject& o) {
    if (o.getUserIndex() == kBodyObject) return static_cast<const Body*>(o.getUserPointer());
    if (o.getUserIndex() == kColliderObject) return static_cast<const Collider*>(o.getUserPointer())->sim_->link;
    return nullptr;
}

Collider* World::collider_at(const btCollisionObject& o, int child_index) {
    if (o.getUserIndex() == kColliderObject) return static_cast<Collider*>(o.getUserPointer());
    if (o.getUserIndex() != kBodyObject) return nullptr;
    const auto& solids = static_cast<const Body*>(o.getUserPointer())->sim_->solids;
    if (child_index >= 0 && std::size_t(child_index) < solids.size()) return solids[std::size_t(child_index)];
    return solids.size() == 1 ? solids.front() : nullptr;
}

// --- joining and leaving -----------------------------------------------------------------------

void Body::Sim::transform_moved() {
    if (world) world->body_moved(*body);
}

void Collider::Sim::transform_moved() {
    if (world) world->collider_moved(*collider);
}

void World::body_moved(Body& b) {
    if (b.sim_->moved) return;
    b.sim_->moved = true;
    moved_bodies_.push_back(&b);
}

void World::collider_moved(Collider& c) {
    if (c.sim_->moved) return;
    c.sim_->moved = true;
    moved_colliders_.push_back(&c);
}

void World::add_body(Body& b) {
    Body::Sim& s = *b.sim_;
    if (s.world) return;
    s.world = this;
    s.joined = false;
    s.needs_rebuild = true;
    s.applied = false;
    bodies_.push_back(&b);
    b.transform().watch(s);
    body_moved(b);
    placing_needed_ = true;
}

void World::remove_body(Body& b) {
    Body::Sim& s = *b.sim_;
    if (s.world != this) return;
    detach_body(b);
    std::erase(bodies_, &b);
    b.transform().unwatch(s);
    std::erase(moved_bodies_, &b);  // placed (or written back) since it moved, it may still be listed
    s.moved = false;
    s.world = nullptr;
    s.solids.clear();
    // Its colliders stay in the world as static ones (or leave too, when their object is going away).
    for (Collider* c : colliders_) {
        Collider::Sim& cs = *c->sim_;
        if (cs.owner == &b) cs.owner = nullptr;
        if (cs.link == &b) {
            detach_standalone(*c);
            cs.link = nullptr;
        }
    }
    placing_needed_ = true;
}

void World::add_collider(Collider& c) {
    Collider::Sim& s = *c.sim_;
    if (s.world) return;
    s.world = this;
    if (s.serial == 0) s.serial = next_serial_++;
    s.owner = s.link = nullptr;
    colliders_.push_back(&c);
    placing_needed_ = true;
    shapes_to_check_ = true;  // its settings may have been written while it was out of the world
}

void World::remove_collider(Collider& c) {
    Collider::Sim& s = *c.sim_;
    if (s.world != this) return;
    if (s.owner) {
        detach_body(*s.owner);
        s.owner->sim_->needs_rebuild = true;
    }
    detach_standalone(c);
    std::erase(colliders_, &c);
    forget_contacts_of(c);
    s.world = nullptr;
    s.owner = s.link = nullptr;
    placing_needed_ = true;
}

void World::forget_contacts_of(const Collider& c) {
    std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
}

Body* World::body_above(const Collider& c) const {
    for (const core::GameObject* o = &c.game_object(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* b = dynamic_cast<Body*>(comp.get()); b && b->sim_->world == this) return b;
    return nullptr;
}

void World::add_action(Body& body, btActionInterface& action) {
    auto slot = std::make_unique<ActionSlot>();
    slot->body = core::Ref<Body>(body);
    slot->action = &action;
    actions_.push_back(std::move(slot));
}

void World::remove_action(btActionInterface& action) {
    std::erase_if(actions_, [&](const std::unique_ptr<ActionSlot>& slot) {
        if (slot->action != &action) return false;
        if (slot->in_bullet) {
            bullet_->world.removeAction(slot->action);
            if (Body* body = slot->body.get()) {
                --body->sim_->actions;
                update_activation(*body);
            }
        }
        return true;
    });
}

void World::sync_actions() {
    for (auto& slot : actions_) {
        const bool want = slot->body && slot->body->sim_->in_bullet;
        if (want == slot->in_bullet) continue;
        if (want) bullet_->world.addAction(slot->action);
        else bullet_->world.removeAction(slot->action);
        slot->in_bullet = want;
        if (Body* body = slot->body.get()) {
            body->sim_->actions += want ? 1 : -1;
            update_activation(*body);
        }
    }
}

void World::set_sleeping(bool allowed) {
    sleeping_ = allowed;
    for (Body* b : bodies_)
        if (b->sim_->in_bullet) update_activation(*b);
}

// Kinematic bodies follow their transforms and vehicles their drivers' input, neither of which Bullet
// sees coming, so they stay awake; every other body may sleep once at rest.
void World::update_activation(Body& b) {
    Body::Sim& s = *b.sim_;
    btRigidBody& rb = *s.rb;
    const bool may_sleep = sleeping_ && !s.kinematic && s.actions == 0;
    if (!may_sleep) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    s.awake = true;
}

// A static object that has just come or moved: Bullet skips pairs of two resting objects, so for one
// step it counts as awake, to meet the sleepers it now overlaps.
void World::wake_static(btCollisionObject& o) {
    o.forceActivationState(ACTIVE_TAG);
    woken_statics_.push_back(&o);
}

// --- Bullet objects ----------------------------------------------------------------------------

void World::detach_body(Body& b) {
    Body::Sim& s = *b.sim_;
    if (!s.in_bullet) return;
    bullet_->world.removeRigidBody(s.rb.get());
    s.in_bullet = false;
}

void World::attach_body(Body& b) {
    Body::Sim& s = *b.sim_;
    if (s.in_bullet) return;
    btRigidBody& rb = *s.rb;
    s.kinematic = b.is_kinematic;
    set_kind(b);
    s.group = s.kinematic ? group::kKinematic : group::kDynamic;
    bullet_->world.addRigidBody(&rb, s.group, group::mask_of(s.group));
    s.in_bullet = true;
    s.applied = false;
    update_activation(b);
    apply_body(b);
    if (!s.joined) {
        // A body that comes (back) into the world starts from rest, or from what was set meanwhile.
        const bool still = s.kinematic;
        rb.setLinearVelocity(still ? btVector3(0, 0, 0) : to_bt(s.pending_velocity));
        rb.setAngularVelocity(still ? btVector3(0, 0, 0) : to_bt(s.pending_angular * kDegToRad));
        s.pending_velocity = s.pending_angular = core::Vector3::zero();
        s.joined = true;
    }
}

void World::rebuild_compound(Body& b) {
    Body::Sim& s = *b.sim_;
    btRigidBody& rb = b.bullet_body();
    detach_body(b);
    s.solids.clear();
    for (Collider* c : colliders_)
        if (c->sim_->owner == &b) s.solids.push_back(c);

    auto compound = std::make_unique<BodyCompound>(true, int(s.solids.size()));
    const btTransform pose = body_pose(b);
    const btTransform to_local = pose.inverse();
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        Collider* c = s.solids[i];
        compound->addChildShape(to_local * collider_pose(*c), c->sim_->shape.get());
        c->sim_->child_index = int(i);
    }
    btVector3 unit(0, 0, 0);  // no collider: it never turns
    if (!s.solids.empty()) compound->calculateLocalInertia(1, unit);
    rb.setCollisionShape(compound.get());
    s.compound = std::move(compound);
    s.unit_inertia = unit;
    s.com = b.center_of_mass;
    rb.setCenterOfMassTransform(pose);
    s.moved = false;
    s.applied = false;  // mass and inertia again
    s.needs_rebuild = false;
}

void World::detach_standalone(Collider& c) {
    Collider::Sim& s = *c.sim_;
    if (!s.in_bullet) return;
    bullet_->world.removeCollisionObject(s.object.get());
    s.in_bullet = false;
    c.transform().unwatch(s);
    if (s.moved) std::erase(moved_colliders_, &c);
    s.moved = false;
}

void World::attach_standalone(Collider& c) {
    Collider::Sim& s = *c.sim_;
    if (s.in_bullet) return;
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&c);
        s.object->setUserIndex(kColliderObject);
    }
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    int flags = s.link ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.built_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Objects that ride on a body stay awake; still ones sleep so Bullet leaves their bounds alone.
    o.forceActivationState(s.link ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    if (!s.link) wake_static(o);
    o.setWorldTransform(collider_pose(c));
    s.group = s.built_trigger ? (s.link ? group::kBodyTrigger : group::kStaticTrigger) : group::kStatic;
    bullet_->world.addCollisionObject(&o, s.group, group::mask_of(s.group));
    s.in_bullet = true;
    // Only a standalone collider follows its transform; one in a compound keeps its place on the body.
    c.transform().watch(s);
}

// --- the step ----------------------------------------------------------------------------------

void World::place() {
    if (shapes_to_check_) {
        shapes_to_check_ = false;
        for (Collider* c : colliders_) {
            Collider::Sim& s = *c->sim_;
            if (s.needs_shape || c->is_trigger != s.built_trigger || c->center != s.built_center ||
                c->dimensions() != s.built_dims) {
                s.needs_shape = true;
                placing_needed_ = true;
            }
        }
    }
    for (Body* b : bodies_)
        if (b->sim_->in_bullet && b->center_of_mass != b->sim_->com) {
            b->sim_->needs_rebuild = true;
            placing_needed_ = true;
        }
    if (!placing_needed_) return;
    placing_needed_ = false;

    for (Collider* c : colliders_) {
        Collider::Sim& s = *c->sim_;
        Body* link = body_above(*c);
        Body* owner = link && !c->is_trigger ? link : nullptr;
        if (owner == s.owner && link == s.link && !s.needs_shape) continue;
        if (s.owner) {
            detach_body(*s.owner);
            s.owner->sim_->needs_rebuild = true;
        }
        if (owner) {
            detach_body(*owner);
            owner->sim_->needs_rebuild = true;
        }
        detach_standalone(*c);
        s.owner = owner;
        s.link = link;
        if (s.needs_shape) {
            const core::Vector3 scale = c->transform().lossy_scale();
            s.shape = c->make_shape(scale);
            s.built_dims = c->dimensions();
            s.built_center = c->center;
            s.built_scale = scale;
            s.built_trigger = c->is_trigger;
            s.needs_shape = false;
        }
    }
    for (Body* b : bodies_)
        if (b->sim_->needs_rebuild || !b->sim_->in_bullet) {
            rebuild_compound(*b);
            attach_body(*b);
        }
    for (Collider* c : colliders_)
        if (!c->sim_->owner && !c->sim_->in_bullet) attach_standalone(*c);
}

void World::set_kind(Body& b) {
    Body::Sim& s = *b.sim_;
    btRigidBody& rb = *s.rb;
    // Bullet wants kinematic bodies massless; a massless body is also flagged static, which must be
    // undone (before the body goes back into the world) when it turns dynamic again.
    if (s.kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        float mass = b.mass;
        if (!(mass > 0)) {
            if (!s.warned_mass) {
                b.engine().log().error(services::cat("physics: ", b.game_object().path(), ": body mass ", b.mass,
                                                     " is not positive; 0.001 kg is used"));
                s.warned_mass = true;
            }
            mass = 0.001f;
        }
        rb.setMassProps(mass, s.unit_inertia * mass);
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rb.updateInertiaTensor();
}

bool World::settings_applied(const Body& b) {
    const Body::Sim& s = *b.sim_;
    return s.applied && b.is_kinematic == s.kinematic && b.mass == s.mass && b.drag == s.drag &&
           b.angular_drag == s.angular_drag && b.use_gravity == s.gravity && b.freeze_rotation == s.freeze;
}

void World::apply_body(Body& b) {
    Body::Sim& s = *b.sim_;
    btRigidBody& rb = *s.rb;
    auto& world = bullet_->world;

    if (b.is_kinematic != s.kinematic) {
        // The group changes with the flag, so the body goes out of the world and back in.
        world.removeRigidBody(&rb);
        s.kinematic = b.is_kinematic;
        set_kind(b);
        if (s.kinematic) rb.setInterpolationWorldTransform(rb.getWorldTransform());  // no speed from the last move
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        rb.clearForces();
        s.group = s.kinematic ? group::kKinematic : group::kDynamic;
        world.addRigidBody(&rb, s.group, group::mask_of(s.group));
        update_activation(b);
        s.applied = false;
    }
    if (settings_applied(b)) return;

    set_kind(b);
    rb.setDamping(damping_for(b.drag), damping_for(b.angular_drag));
    if (b.use_gravity && !s.kinematic) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(to_bt(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setAngularFactor(b.freeze_rotation ? 0 : 1);
    if (b.freeze_rotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.activate();  // new settings, say gravity back on, must be felt

    s.mass = b.mass;
    s.drag = b.drag;
    s.angular_drag = b.angular_drag;
    s.gravity = b.use_gravity;
    s.freeze = b.freeze_rotation;
    s.applied = true;
}

void World::apply_collider(Collider& c) {
    Collider::Sim& s = *c.sim_;
    if (c.transform().lossy_scale() != s.built_scale) {
        s.needs_shape = true;  // placed again before the next step
        placing_needed_ = true;
    }
    // Bullet brings the bounds up to date in its step: a rider is always awake, a static one is woken.
    s.object->setWorldTransform(collider_pose(c));
    if (!s.link) wake_static(*s.object);
}

void World::write_back() {
    for (Body* b : bodies_) {
        Body::Sim& s = *b->sim_;
        if (!s.in_bullet || s.kinematic) continue;
        // One that fell asleep in this step still moved in it; one that slept through it did not.
        const bool awake = s.rb->isActive();
        if (!awake && !s.awake) continue;
        s.awake = awake;
        const btTransform& t = s.rb->getWorldTransform();
        const core::Quaternion q = from_bt(t.getRotation());
        b->transform().set_position_and_rotation(from_bt(t.getOrigin()) - q * s.com, q);
        // Our own move; read back, so that its transform tells us again of a move from above.
        b->transform().position();
        s.moved = false;
    }
}

void World::physics_step(float dt) {
    place();
    for (Body* b : bodies_)
        if (b->sim_->in_bullet && !settings_applied(*b)) apply_body(*b);
    for (Body* b : moved_bodies_) {
        Body::Sim& s = *b->sim_;
        if (!s.moved) continue;  // placed since it moved
        s.moved = false;
        // Moved by hand since our last write: a teleport, or a kinematic body following its transform
        // (Bullet derives its speed from the move).
        if (s.kinematic) {
            s.rb->setWorldTransform(body_pose(*b));
        } else {
            s.rb->setCenterOfMassTransform(body_pose(*b));
            s.rb->activate();
        }
    }
    moved_bodies_.clear();
    for (Collider* c : moved_colliders_) {
        c->sim_->moved = false;
        apply_collider(*c);
    }
    moved_colliders_.clear();
    sync_actions();
    bullet_->world.stepSimulation(dt, 0, dt);
    for (btCollisionObject* o : woken_statics_) o->forceActivationState(ISLAND_SLEEPING);
    woken_statics_.clear();
    write_back();
    diff_and_deliver();
}

void World::diff_and_deliver() {
    scratch_.clear();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    auto touching = [&](const btCollisionObject& o0, int child0, const btCollisionObject& o1, int child1, const btVector3& point) {
        Collider* c0 = collider_at(o0, child0);
        Collider* c1 = collider_at(o1, child1);
        if (!c0 || !c1 || c0 == c1) return;
        if (c1->sim_->serial < c0->sim_->serial) std::swap(c0, c1);
        scratch_.push_back({pair_key(c0->sim_->serial, c1->sim_->serial), c0, c1,
                            c0->sim_->built_trigger || c1->sim_->built_trigger, from_bt(point), std::uint32_t(scratch_.size())});
    };
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() <= kContactOffset)
                touching(*m->getBody0(), pt.m_index0, *m->getBody1(), pt.m_index1, pt.getPositionWorldOnB());
        }
    }
    for (const TriggerOverlap* pair : trigger_pairs_)
        for (std::uint64_t bits = pair->touching; bits; bits &= bits - 1) {
            const int child = std::countr_zero(bits);
            touching(*pair->object0, pair->compound_side == 0 ? child : -1, *pair->object1,
                     pair->compound_side == 1 ? child : -1, btVector3(0, 0, 0));
        }
    // Not stable_sort: that one takes a buffer from the heap every step.
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Contact& x, const Contact& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                               [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                   scratch_.end());

    events_.clear();
    auto add = [&](const Contact& k, bool trigger, int phase) {
        const Hook hook = trigger ? kTriggerHooks[phase] : kCollisionHooks[phase];
        Body* ba = k.a->sim_->link;
        Body* bb = k.b->sim_->link;
        const bool to_a = heard(*k.a, ba, hook.bit), to_b = heard(*k.b, bb, hook.bit);
        if (!to_a && !to_b) return;
        const core::Vector3 va = ba ? ba->velocity() : core::Vector3::zero();
        const core::Vector3 vb = bb ? bb->velocity() : core::Vector3::zero();
        auto event = [&](Collider& self, Body* self_body, Collider& other, Body* other_body, core::Vector3 relative) {
            events_.push_back({hook, core::Ref<Collider>(self), core::Ref<Body>(self_body),
                               core::Collision{core::Ref<core::GameObject>(other.game_object()),
                                               core::Ref<core::Component>(other),
                                               core::Ref<core::Component>(other_body), k.point, relative}});
        };
        if (to_a) event(*k.a, ba, *k.b, bb, va - vb);
        if (to_b) event(*k.b, bb, *k.a, ba, vb - va);
    };
    enum { kEnter, kStay, kExit };
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < scratch_.size()) {
        if (j == scratch_.size() || (i < contacts_.size() && contacts_[i].key < scratch_[j].key)) {
            add(contacts_[i], contacts_[i].trigger, kExit);
            ++i;
        } else if (i == contacts_.size() || scratch_[j].key < contacts_[i].key) {
            add(scratch_[j], scratch_[j].trigger, kEnter);
            ++j;
        } else {
            // A pair that turned from trigger to solid (or back) ends one kind of contact and begins the other.
            if (contacts_[i].trigger != scratch_[j].trigger) {
                add(contacts_[i], contacts_[i].trigger, kExit);
                add(scratch_[j], scratch_[j].trigger, kEnter);
            } else {
                add(scratch_[j], scratch_[j].trigger, kStay);
            }
            ++i;
            ++j;
        }
    }
    contacts_.swap(scratch_);

    // Handlers may hide, move or change anything; what left the world meanwhile is skipped.
    for (Event& e : events_) {
        Collider* self = e.self.get();
        if (!self || !self->sim_->world) continue;
        auto deliver = [&](core::GameObject& target) {
            for (std::size_t n = 0; n < target.components().size(); ++n) {
                core::Component* comp = target.components()[n].get();
                if ((comp->contact_hooks() & e.hook.bit) && comp->is_active_and_enabled())
                    (comp->*e.hook.call)(e.collision);
            }
        };
        core::GameObject& own = self->game_object();
        deliver(own);
        if (Body* body = e.self_body.get(); body && &body->game_object() != &own) deliver(body->game_object());
    }
}

}  // namespace physics
