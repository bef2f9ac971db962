#include "platform/physics/overlap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace physics {

namespace {

struct Segment {
    btVector3 p, q;
};

// A capsule's inner segment, whose points within the radius make up the capsule.
Segment axis_of(const btCapsuleShape& capsule, const btTransform& pose) {
    btVector3 half(0, 0, 0);
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    return {pose(-half), pose(half)};
}

btScalar clamp01(btScalar v) { return std::clamp(v, btScalar(0), btScalar(1)); }

btScalar point_segment_distance2(const btVector3& x, const Segment& s) {
    const btVector3 d = s.q - s.p;
    const btScalar dd = d.length2();
    const btScalar t = dd > 0 ? clamp01((x - s.p).dot(d) / dd) : 0;
    return (s.p + d * t - x).length2();
}

// The closest points of two segments, from their lines' closest points clamped into the segments.
btScalar segment_segment_distance2(const Segment& s1, const Segment& s2) {
    const btVector3 d1 = s1.q - s1.p, d2 = s2.q - s2.p, r = s1.p - s2.p;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a == 0 && e == 0) return r.length2();
    if (a == 0) {
        t = clamp01(f / e);
    } else {
        const btScalar c = d1.dot(r);
        if (e == 0) {
            s = clamp01(-c / a);
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            // Parallel segments: any point of the first will do as a start.
            s = denom > a * e * btScalar(1e-6) ? clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = clamp01((b - c) / a);
            }
        }
    }
    return (s1.p + d1 * s - (s2.p + d2 * t)).length2();
}

// Squared distance from a point to the box of half extents h at the origin (0 inside).
btScalar point_box_distance2(const btVector3& x, const btVector3& h) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::abs(x[i]) - h[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

// Whether the segment meets the box of half extents h at the origin: the slabs' clip of it is not empty.
bool segment_meets_box(const Segment& s, const btVector3& h) {
    const btVector3 d = s.q - s.p;
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (std::abs(s.p[i]) > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - s.p[i]) / d[i], t1 = (h[i] - s.p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

bool box_box(const btBoxShape& a, const btTransform& pa, const btBoxShape& b, const btTransform& pb, btScalar slack) {
    // The separating axis test: the boxes' 3 + 3 face normals and the 9 products of their edges. A slack
    // grows the first box by as much (its corners too, within the slack's reach of the corner).
    const btVector3 ha = a.getHalfExtentsWithMargin() + btVector3(slack, slack, slack), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& A = pa.getBasis();
    const btMatrix3x3& B = pb.getBasis();
    // Keeps edge products of nearly parallel edges from reading as separating axes.
    constexpr btScalar kSlack = 1e-6f;
    btScalar R[3][3], abs_r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = A.getColumn(i).dot(B.getColumn(j));
            abs_r[i][j] = std::abs(R[i][j]) + kSlack;
        }
    const btVector3 d = pb.getOrigin() - pa.getOrigin();
    const btScalar t[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};

    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ha[i] + hb[0] * abs_r[i][0] + hb[1] * abs_r[i][1] + hb[2] * abs_r[i][2]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            ha[0] * abs_r[0][j] + ha[1] * abs_r[1][j] + ha[2] * abs_r[2][j] + hb[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ha[i1] * abs_r[i2][j] + ha[i2] * abs_r[i1][j];
            const btScalar rb = hb[j1] * abs_r[i][j2] + hb[j2] * abs_r[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// Against a sphere or capsule, a box is its inner box (its half extents less its margin) rounded by the
// margin, as Bullet's tests of those pairs see it.
bool box_capsule(const btBoxShape& box, const btTransform& pb, const btCapsuleShape& capsule, const btTransform& pc, btScalar slack) {
    const btVector3 h = box.getHalfExtentsWithoutMargin();
    const Segment s = axis_of(capsule, pb.inverse() * pc);
    if (segment_meets_box(s, h)) return true;
    // Apart from the box, the segment is nearest it at one of its ends or against one of the box's edges.
    const btScalar reach = capsule.getRadius() + box.getMargin() + slack;
    const btScalar reach2 = reach * reach;
    if (point_box_distance2(s.p, h) <= reach2 || point_box_distance2(s.q, h) <= reach2) return true;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            btVector3 end(0, 0, 0);
            end[u] = corner & 1 ? h[u] : -h[u];
            end[v] = corner & 2 ? h[v] : -h[v];
            btVector3 start = end;
            start[axis] = -h[axis];
            end[axis] = h[axis];
            if (segment_segment_distance2(s, {start, end}) <= reach2) return true;
        }
    }
    return false;
}

bool box_sphere(const btBoxShape& box, const btTransform& pb, const btSphereShape& sphere, const btTransform& ps, btScalar slack) {
    const btScalar reach = sphere.getRadius() + box.getMargin() + slack;
    return point_box_distance2(pb.invXform(ps.getOrigin()), box.getHalfExtentsWithoutMargin()) <= reach * reach;
}

bool capsule_capsule(const btCapsuleShape& a, const btTransform& pa, const btCapsuleShape& b, const btTransform& pb, btScalar slack) {
    const btScalar reach = a.getRadius() + b.getRadius() + slack;
    return segment_segment_distance2(axis_of(a, pa), axis_of(b, pb)) <= reach * reach;
}

bool capsule_sphere(const btCapsuleShape& capsule, const btTransform& pc, const btSphereShape& sphere, const btTransform& ps, btScalar slack) {
    const btScalar reach = capsule.getRadius() + sphere.getRadius() + slack;
    return point_segment_distance2(ps.getOrigin(), axis_of(capsule, pc)) <= reach * reach;
}

bool sphere_sphere(const btSphereShape& a, const btTransform& pa, const btSphereShape& b, const btTransform& pb, btScalar slack) {
    const btScalar reach = a.getRadius() + b.getRadius() + slack;
    return (pa.getOrigin() - pb.getOrigin()).length2() <= reach * reach;
}

template <class Shape>
const Shape& as(const btCollisionShape& shape) {
    return static_cast<const Shape&>(shape);
}

// Pairs are met with the box first, then the capsule, then the sphere.
int rank(int shape_type) {
    switch (shape_type) {
        case BOX_SHAPE_PROXYTYPE: return 0;
        case CAPSULE_SHAPE_PROXYTYPE: return 1;
        default: return 2;
    }
}

}  // namespace

bool overlap_handles(int shape_type) {
    return shape_type == BOX_SHAPE_PROXYTYPE || shape_type == SPHERE_SHAPE_PROXYTYPE || shape_type == CAPSULE_SHAPE_PROXYTYPE;
}

bool shapes_overlap(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b, const btTransform& pb, btScalar slack) {
    if (rank(a.getShapeType()) > rank(b.getShapeType())) return shapes_overlap(b, pb, a, pa, slack);
    switch (a.getShapeType() * 256 + b.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE * 256 + BOX_SHAPE_PROXYTYPE:
            return box_box(as<btBoxShape>(a), pa, as<btBoxShape>(b), pb, slack);
        case BOX_SHAPE_PROXYTYPE * 256 + CAPSULE_SHAPE_PROXYTYPE: return box_capsule(as<btBoxShape>(a), pa, as<btCapsuleShape>(b), pb, slack);
        case BOX_SHAPE_PROXYTYPE * 256 + SPHERE_SHAPE_PROXYTYPE: return box_sphere(as<btBoxShape>(a), pa, as<btSphereShape>(b), pb, slack);
        case CAPSULE_SHAPE_PROXYTYPE * 256 + CAPSULE_SHAPE_PROXYTYPE: return capsule_capsule(as<btCapsuleShape>(a), pa, as<btCapsuleShape>(b), pb, slack);
        case CAPSULE_SHAPE_PROXYTYPE * 256 + SPHERE_SHAPE_PROXYTYPE: return capsule_sphere(as<btCapsuleShape>(a), pa, as<btSphereShape>(b), pb, slack);
        default: return sphere_sphere(as<btSphereShape>(a), pa, as<btSphereShape>(b), pb, slack);
    }
}

}  // namespace physics
