/*
 * Finds the nearest solid object on a ray in two stages: a walk of the broadphase trees lists the
 * objects whose stored bounds overlap the ray's, then each one's shapes are tested in turn. All
 * tests of one cast share the caller's RayHit, whose fraction is the mark a later hit must beat. A
 * gathered list replaces the walk for rays that fit inside its bounds and ignore the same object.
 * It holds copied bounds and raw pointers, so it must be forgotten before objects move or go away.
 */
#include "platform/physics/ray_cast.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace physics {

namespace {

// Where the segment p0 → p1 (box space) enters the box of half extents h about the origin: t along the
// segment and the face's outward normal in box space. A segment that starts inside enters nothing.
bool enter_box(const btVector3& p0, const btVector3& p1, const btVector3& h, btScalar& t, btVector3& normal) {
    // Inclusive, so a start exactly on a face counts as inside.
    if (std::abs(p0.x()) <= h.x() && std::abs(p0.y()) <= h.y() && std::abs(p0.z()) <= h.z()) return false;
    const btVector3 d = p1 - p0;
    btScalar t_in = -BT_LARGE_FLOAT, t_out = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing by zero is avoided, and a start between them
        // leaves the other axes to decide.
        if (d[i] == 0) {
            if (std::abs(p0[i]) > h[i]) return false;
            continue;
        }
        // Where the segment's line crosses the two faces of this axis. With h = 1, p0 = -3 and p1
        // = 1, d is 4, so a = 0.5 and b = 1: it enters halfway along, through the face whose
        // normal is -1.
        const btScalar a = (-h[i] - p0[i]) / d[i], b = (h[i] - p0[i]) / d[i];
        if (std::min(a, b) > t_in) {
            t_in = std::min(a, b);
            axis = i;
        }
        t_out = std::min(t_out, std::max(a, b));
    }
    // The box is missed when one axis is left before another is entered, lies behind the start
    // when t_in is negative, and is out of reach beyond 1.
    if (axis < 0 || t_in > t_out || t_in < 0 || t_in > 1) return false;
    t = t_in;
    normal.setZero();
    normal[axis] = d[axis] < 0 ? 1 : -1;
    return true;
}

struct Ray {
    btVector3 from, to;
    RayHit& best;
    bool hit = false;

    void box(const btCollisionObject& object, const btBoxShape& shape, const btTransform& pose) {
        btScalar t;
        btVector3 local_normal;
        // A rigid pose keeps proportions along the segment, so t found in box space also serves
        // between the world-space ends.
        if (!enter_box(pose.invXform(from), pose.invXform(to), shape.getHalfExtentsWithMargin(), t, local_normal) ||
            !(t < best.fraction))
            return;
        best.fraction = t;
        best.point.setInterpolate3(from, to, t);
        best.normal = (pose.getBasis() * local_normal).normalized();
        best.object = &object;
        hit = true;
    }

    void bullet(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose) {
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        // Starting from the best fraction so far lets Bullet report only a nearer hit, so hasHit
        // here means an improvement.
        callback.m_closestHitFraction = best.fraction;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &object, &shape, pose, callback);
        if (!callback.hasHit()) return;
        best.fraction = callback.m_closestHitFraction;
        best.point = callback.m_hitPointWorld;
        best.normal = callback.m_hitNormalWorld.normalized();
        best.object = &object;
        hit = true;
    }

    void shape(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose) {
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) box(object, static_cast<const btBoxShape&>(shape), pose);
        else bullet(object, shape, pose);
    }

    // Children of a compound are tested one by one at their own world poses, but a hit records the
    // whole object, not the child.
    void object(btCollisionObject& object) {
        const btCollisionShape& s = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (s.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return shape(object, s, pose);
        const auto& compound = static_cast<const btCompoundShape&>(s);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            shape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i));
    }
};

}  // namespace

void SolidRayCaster::collect(const btCollisionWorld& world, const btDbvtVolume& bounds,
                             const btCollisionObject* ignore, std::vector<Candidate>& out) {
    out.clear();
    const auto& broadphase = static_cast<const btDbvtBroadphase&>(*world.getBroadphase());
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root || !Intersect(tree.m_root->volume, bounds)) continue;
        stack_.assign(1, tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (node->isinternal()) {
                // Child 1 is pushed first so that child 0 is popped first; this fixed order
                // decides which of two equally distant hits is kept.
                for (const btDbvtNode* child : {node->childs[1], node->childs[0]})
                    if (Intersect(child->volume, bounds)) stack_.push_back(child);
                continue;
            }
            auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
            // The leaf's bounds are copied along so that cast can sift a gathered list for each
            // ray without another walk.
            if (object != ignore && !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
                out.push_back({node->volume, object});
        }
    }
}

void SolidRayCaster::gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                            const btCollisionObject* ignore) {
    gathered_bounds_ = btDbvtVolume::FromMM(lo, hi);
    gathered_ignore_ = ignore;
    collect(world, gathered_bounds_, ignore, gathered_);
    has_gathered_ = true;
}

bool SolidRayCaster::cast(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                          const btCollisionObject* ignore, RayHit& hit) {
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(lo, hi);
    // The ray's bounds must lie wholly inside, since a part outside could meet objects that were
    // not gathered. The ignored object must match too: the one left out of the list would
    // otherwise be missed by a ray that should meet it.
    const bool inside = has_gathered_ && ignore == gathered_ignore_ && gathered_bounds_.Contain(bounds);
    if (!inside) collect(world, bounds, ignore, own_);
    // Hits must be strictly below this, so a box face met exactly at the ray's end does not count.
    // On a miss the fraction stays 1 and the other fields keep what the caller had in them.
    hit.fraction = 1;
    Ray ray{from, to, hit};
    // The gathered objects come in the order a walk for this ray alone would meet them.
    for (const Candidate& c : inside ? gathered_ : own_)
        if (Intersect(c.volume, bounds)) ray.object(*c.object);
    return ray.hit;
}

}  // namespace physics
