#pragma once
// Whether two convex shapes touch: all a trigger asks of a pair, answered without contact points. Boxes,
// spheres and capsules (the shapes colliders are built as), as Bullet's own tests see them: two boxes
// with their sharp edges, a box against a sphere or capsule with its edges rounded by its margin.
// Private to the physics package.

#include <btBulletCollisionCommon.h>

namespace physics {

// Whether shapes_overlap answers for a shape of this Bullet type.
bool overlap_handles(int shape_type);

// Whether the shapes (of types overlap_handles answers for, at their world poses) come within `slack`
// of each other; at 0, whether they overlap, touching included. Two boxes within a slack are told apart
// only along their faces' and edges' axes, so near corners they may count a little farther.
bool shapes_overlap(const btCollisionShape& a, const btTransform& pose_a, const btCollisionShape& b,
                    const btTransform& pose_b, btScalar slack = 0);

}  // namespace physics
