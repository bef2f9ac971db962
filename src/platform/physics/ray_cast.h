#pragma once
// Rays against the solid colliders of a physics world, for the wheels of raycast vehicles. Boxes,
// standing alone or in a body's compound, are met exactly by a slab test; other shapes go through
// Bullet's own ray test. Private to the physics and vehicle packages.

#include <vector>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace physics {

struct RayHit {
    btVector3 point;
    btVector3 normal;        // unit, out of the surface that was hit
    btScalar fraction = 1;   // along the ray, 0 at its start
    const btCollisionObject* object = nullptr;
};

class SolidRayCaster {
public:
    // The nearest hit of the ray from→to on a solid collider (no trigger) other than `ignore`. As with
    // Bullet's ray test, a ray meets nothing from a shape it starts inside, and of two hits at the same
    // distance the first found is kept. `world` must use a btDbvtBroadphase, as physics::World does.
    bool cast(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
              const btCollisionObject* ignore, RayHit& hit);

    // Looks the solid colliders whose bounds meet the box lo..hi up once, for several rays cast inside
    // it (a vehicle's wheels) before anything moves again; until forget, those rays test only them.
    void gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                const btCollisionObject* ignore);
    void forget() { has_gathered_ = false; }

private:
    struct Candidate {
        btDbvtVolume volume;  // its bounds in the broadphase
        btCollisionObject* object;
    };
    void collect(const btCollisionWorld& world, const btDbvtVolume& bounds, const btCollisionObject* ignore,
                 std::vector<Candidate>& out);

    // Kept, so that casts allocate nothing once warmed up.
    std::vector<const btDbvtNode*> stack_;
    std::vector<Candidate> gathered_, own_;
    btDbvtVolume gathered_bounds_;
    const btCollisionObject* gathered_ignore_ = nullptr;
    bool has_gathered_ = false;
};

}  // namespace physics
